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
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string script;
  std::string dataDir;
  std::optional<std::pair<int, int>> screen;  // width, height in pixels
  std::optional<float> dpi;
  std::optional<Rect> safeArea;         // pixels, origin bottom left
  std::optional<std::uint64_t> monkey;  // seed of random play (MonkeyInput.h)
};

struct ParseError {
  std::string message;
};

std::variant<AppOptions, ParseError> ParseCommandLine(int argc, const char* const* argv);
std::string UsageText(const std::string& program);

}  // namespace eng
