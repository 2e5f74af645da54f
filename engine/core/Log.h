// The engine's log output. Lines go to a sink (stderr by default) while the output is
// enabled; switching it off suppresses every line, engine and game alike.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Log {
 public:
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Info(std::string_view line) { Write(Level::Info, line); }
  static void Warning(std::string_view line) { Write(Level::Warning, line); }
  static void Error(std::string_view line) { Write(Level::Error, line); }
  static void Write(Level level, std::string_view line);

  static void SetEnabled(bool enabled);
  static bool Enabled();
  // Pins the output on: later SetEnabled(false) calls are ignored (the --log option).
  static void KeepOn(bool keep);
  // Replaces the sink; an empty sink restores stderr. Tests use this to capture lines.
  static void SetSink(Sink sink);
};

}  // namespace eng
