// The game binary's options. Parse returns the options or an error message meant for the
// user (the caller prints it and exits with code 2).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Math.h"

namespace eng {

struct AppOptions {
  std::string program = "app";  // the binary's name, for messages
  bool headless = false;
  bool log = false;
  bool fps = false;
  bool help = false;
  bool deliverReminders = false;  // deliver the due notifications and exit
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string script;
  std::string dataDir;
  std::optional<std::pair<int, int>> screen;  // width, height in pixels
  std::optional<float> dpi;
  std::optional<Rect> safeArea;         // pixels, origin bottom left
  std::optional<std::uint64_t> monkey;  // seed of random play (MonkeyInput.h)
  // Handed to the game as they are: the engine gives them no meaning.
  std::string road;            // --road NAME: start on this road scene; empty for the menus
  std::optional<int> slot;     // --slot INDEX: the car slot to drive; none for the stored one
  std::optional<int> respawn;  // --respawn INDEX: start as a continue from that respawn point
  bool autopilot = false;      // --autopilot: the game drives the car itself
  std::string ads = "house";   // --ads: house, none, fail-load or fail-show
  // --no-draw (with --headless only): frames are not drawn, except those that end in a
  // scripted screenshot.
  bool noDraw = false;
  // --frame-times FILE: each frame's scene and the game's own processor time in it (update,
  // physics, draw submission; not the driver's present), one line a frame.
  std::string frameTimes;
};

struct ParseError {
  std::string message;
};

std::variant<AppOptions, ParseError> ParseCommandLine(int argc, const char* const* argv);
std::string UsageText(const std::string& program);

}  // namespace eng
