// InputScript: timed input read from a text file, one event a line at a game time in
// seconds, screen pixels with the origin bottom left:
//   1.50 down 640 360 [finger]    1.60 move 700 360 [finger]    1.70 up 700 360 [finger]
//   2.00 key down right           2.50 key up right             3.00 screenshot shots/a.png
//   4.00 app background           4.50 app foreground           5.00 app quit
//   6.00 layout                   (logs where every control that takes a press is on screen)
// '#' starts a comment (a line of its own, or the rest of an event's line); blank lines are
// ignored. Without a finger number the pointer
// is the mouse's left button (which drives touch 0).
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace eng {

struct ScriptEvent {
  enum class Kind { Down, Move, Up, KeyDown, KeyUp, Screenshot, App, Layout };
  enum class AppEvent { Background, Foreground, Quit };
  double time = 0;
  Kind kind = Kind::Down;
  Vec2 position;
  std::optional<int> finger;
  Key key = Key::Left;
  std::string path;
  AppEvent app = AppEvent::Background;
};

struct ScriptError {
  std::string message;  // "FILE:LINE: what is wrong"
};

std::variant<std::vector<ScriptEvent>, ScriptError> ParseInputScript(const std::string& text,
                                                                     const std::string& file);
std::variant<std::vector<ScriptEvent>, ScriptError> LoadInputScript(const std::string& file);

}  // namespace eng
