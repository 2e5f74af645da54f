/*
 * Turns the program's arguments into an AppOptions, or into the first error met, with one table
 * driving both the parsing and the help text. ParseCommandLine looks each argument up in
 * Options(), settles whether it carries a value and hands that text to the entry's `apply`, which
 * checks it and stores the result. Rules that span several options are checked after the loop, so
 * the order of the arguments does not matter to them.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace eng {
namespace {

// Succeeds only when the whole text is one number in T's range: from_chars skips no leading space
// and takes no plus sign, and the end check refuses leftovers, so "12x" and "" both fail.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::stringstream ss(s);
  for (std::string part; std::getline(ss, part, sep);) parts.push_back(part);
  // getline yields no last part when the text ends in the separator. Without this line "1,2,3,4,"
  // would split into four parts and pass as a rectangle; with it there are five and ParseRect
  // refuses.
  if (!s.empty() && s.back() == sep) parts.push_back("");
  return parts;
}

std::optional<std::pair<int, int>> ParseSize(const std::string& s) {
  auto parts = Split(s, 'x');
  int w, h;
  if (parts.size() != 2 || !ParseNumber(parts[0], w) || !ParseNumber(parts[1], h)) return {};
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return {};
  return std::pair{w, h};
}

std::optional<Rect> ParseRect(const std::string& s) {
  auto parts = Split(s, ',');
  if (parts.size() != 4) return {};
  float v[4];
  // from_chars also reads "inf" and "nan", hence the finite test. Zero passes, for sizes as well
  // as positions.
  for (int i = 0; i < 4; ++i)
    if (!ParseNumber(parts[i], v[i]) || !std::isfinite(v[i]) || v[i] < 0) return {};
  return Rect{v[0], v[1], v[2], v[3]};
}

// `apply` returns whether the value was accepted. A flag's `apply` must return true, because the
// message for a refusal appends `value`, which is null for a flag.
struct Option {
  const char* value;  // name of the value, or nullptr for a flag
  const char* help;
  std::function<bool(AppOptions&, const std::string&)> apply;
};

// Built on the first call and kept until exit, so references into it stay valid. The map's sorting
// by name is also the order of the help text.
const std::map<std::string, Option>& Options() {
  static const std::map<std::string, Option> options = {
      {"--help", {nullptr, "show this help", [](AppOptions& o, auto&) { return o.help = true; }}},
      {"--headless",
       {nullptr, "no window and no audio device; frames advance by a fixed 1/60 s",
        [](AppOptions& o, auto&) { return o.headless = true; }}},
      {"--log",
       {nullptr, "keep the log on (to stderr) for the whole run",
        [](AppOptions& o, auto&) { return o.log = true; }}},
      {"--deliver-reminders",
       {nullptr, "show the reminders that are due, then exit (for a daily timer)",
        [](AppOptions& o, auto&) { return o.deliverReminders = true; }}},
      {"--fps",
       {nullptr, "show the frame-time overlay", [](AppOptions& o, auto&) { return o.fps = true; }}},
      {"--frames",
       {"N", "stop after N frames",
        [](AppOptions& o, const std::string& v) {
          // Zero is accepted, and the optional keeps it apart from no --frames at all.
          long n;
          if (!ParseNumber(v, n) || n < 0) return false;
          o.frames = n;
          return true;
        }}},
      {"--seconds",
       {"S", "stop after S seconds of game time",
        [](AppOptions& o, const std::string& v) {
          double s;
          if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0) return false;
          o.seconds = s;
          return true;
        }}},
      {"--script",
       {"FILE", "play timed input from FILE",
        [](AppOptions& o, const std::string& v) { return !(o.script = v).empty(); }}},
      {"--data-dir",
       {"DIR", "use DIR as the app data folder",
        [](AppOptions& o, const std::string& v) { return !(o.dataDir = v).empty(); }}},
      {"--screen",
       {"WxH", "pose as a screen of W x H pixels",
        [](AppOptions& o, const std::string& v) { return (o.screen = ParseSize(v)).has_value(); }}},
      {"--dpi",
       {"N", "pose as a screen of N dots per inch",
        [](AppOptions& o, const std::string& v) {
          float d;
          if (!ParseNumber(v, d) || !std::isfinite(d) || d < 0) return false;
          o.dpi = d;
          return true;
        }}},
      {"--ads",
       {"KIND", "the rewarded adverts: house (the default), none, fail-load or fail-show",
        [](AppOptions& o, const std::string& v) {
          // The words are matched exactly and the help text repeats them, so a new kind goes in
          // both places.
          if (v != "house" && v != "none" && v != "fail-load" && v != "fail-show") return false;
          o.ads = v;
          return true;
        }}},
      {"--road",
       {"NAME", "start on the road scene NAME, skipping the menus",
        [](AppOptions& o, const std::string& v) { return !(o.road = v).empty(); }}},
      {"--slot",
       {"INDEX", "with --road: drive the car of slot INDEX (default: the stored slot)",
        [](AppOptions& o, const std::string& v) {
          int n;
          if (!ParseNumber(v, n) || n < 0) return false;
          o.slot = n;
          return true;
        }}},
      {"--respawn",
       {"INDEX", "with --road: start as a continue from the road's respawn point INDEX (0 first)",
        [](AppOptions& o, const std::string& v) {
          int n;
          if (!ParseNumber(v, n) || n < 0) return false;
          o.respawn = n;
          return true;
        }}},
      {"--autopilot",
       {nullptr, "the game drives the car itself (holds the gas, tilts against the slope)",
        [](AppOptions& o, auto&) { return o.autopilot = true; }}},
      {"--frame-times",
       {"FILE", "write each frame's scene and the game's processor time in it (microseconds)",
        [](AppOptions& o, const std::string& v) { return !(o.frameTimes = v).empty(); }}},
      {"--no-draw",
       {nullptr, "with --headless: draw only the frames of scripted screenshots",
        [](AppOptions& o, auto&) { return o.noDraw = true; }}},
      {"--monkey",
       {"SEED", "play random taps, drags, swipes, pinches and keys from SEED",
        [](AppOptions& o, const std::string& v) {
          // The unsigned type makes from_chars refuse a minus sign, so no range check is needed.
          std::uint64_t seed;
          if (!ParseNumber(v, seed)) return false;
          o.monkey = seed;
          return true;
        }}},
      {"--safe-area",
       {"X,Y,W,H", "pose with this safe area, in pixels from the bottom left",
        [](AppOptions& o, const std::string& v) {
          return (o.safeArea = ParseRect(v)).has_value();
        }}},
  };
  return options;
}

}  // namespace

std::variant<AppOptions, ParseError> ParseCommandLine(int argc, const char* const* argv) {
  AppOptions out;
  if (argc > 0 && argv[0]) {
    const std::string path = argv[0];
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name; "bin/game" gives "game".
    out.program = path.substr(path.find_last_of('/') + 1);
  }
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i], value;
    bool inlineValue = false;
    // Only the first '=' splits, so "--script=a=b" has the value "a=b". An argument that does not
    // begin with "--" is left whole for the unknown option message.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    auto it = Options().find(arg);
    if (it == Options().end()) return ParseError{"unknown option '" + arg + "' (see --help)"};
    const Option& opt = it->second;
    if (opt.value && !inlineValue) {
      if (i + 1 >= argc) return ParseError{arg + " needs a value: " + opt.value};
      // Advancing `i` here keeps the loop from reading the value as an option. The next argument
      // is taken whatever it looks like, so a leading dash is left for `apply` to judge.
      value = argv[++i];
    } else if (!opt.value && inlineValue) {
      return ParseError{arg + " takes no value"};
    }
    // A refusing `apply` may already have written its field, as --script does with an empty value,
    // but `out` is dropped when the error is returned.
    if (!opt.apply(out, value))
      return ParseError{"bad value '" + value + "' for " + arg + " (expected " + opt.value + ")"};
  }
  if (out.noDraw && !out.headless) return ParseError{"--no-draw needs --headless"};
  if (out.slot && out.road.empty()) return ParseError{"--slot needs --road"};
  if (out.respawn && out.road.empty()) return ParseError{"--respawn needs --road"};
  if (out.safeArea && out.screen) {
    const Rect& r = *out.safeArea;
    // Touching the edge is allowed: on a 1920x1080 screen 0,0,1920,1080 passes, while
    // 100,0,1900,1080 reaches 2000 and is refused.
    if (r.x + r.width > out.screen->first || r.y + r.height > out.screen->second)
      return ParseError{"--safe-area lies outside the --screen size"};
  }
  return out;
}

std::string UsageText(const std::string& program) {
  std::string text = "Usage: " + program + " [options]\n\nOptions:\n";
  for (auto& [name, opt] : Options()) {
    std::string left = "  " + name + (opt.value ? std::string(" ") + opt.value : "");
    // Pads the left column to 24 characters, or to two past a longer name so that the help never
    // runs into it: "  --log" grows from 7 to 24, while 23 characters would become 25.
    left.resize(std::max<size_t>(left.size() + 2, 24), ' ');
    text += left + opt.help + "\n";
  }
  return text;
}

}  // namespace eng
