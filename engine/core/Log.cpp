/*
 * Drops lines while one process-wide switch is off, and otherwise hands them to the sink or prints
 * them to stderr.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace eng {
namespace {
bool g_enabled = true;
bool g_keepOn = false;
Log::Sink g_sink;
}  // namespace

void Log::Write(Level level, std::string_view line) {
  if (!g_enabled) return;
  if (g_sink) {
    g_sink(level, line);
    return;
  }
  const char* tag =
      level == Level::Error ? "error: " : (level == Level::Warning ? "warning: " : "");
  // A string_view need not end in a zero byte, so the precision bounds the read.
  std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
}

void Log::SetEnabled(bool enabled) {
  g_enabled = enabled || g_keepOn;
}
// Unpinning leaves the output on until SetEnabled(false).
void Log::KeepOn(bool keep) {
  g_keepOn = keep;
  if (keep) g_enabled = true;
}
bool Log::Enabled() {
  return g_enabled;
}
void Log::SetSink(Sink sink) {
  g_sink = std::move(sink);
}

}  // namespace eng
