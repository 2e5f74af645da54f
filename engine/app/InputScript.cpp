/*
 * Turns the text of an input script into events sorted by time, or into an error that names the
 * file and line. LoadInputScript reads the whole file and passes it to ParseInputScript, which
 * cuts each line into words for ParseLine to check and store. The first bad line ends the parse,
 * so the caller gets the full list or none of it.
 */
#include "engine/app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace eng {
namespace {

const std::map<std::string, Key>& KeyNames() {
  static const std::map<std::string, Key> names = {
      {"left", Key::Left},   {"right", Key::Right},   {"up", Key::Up},         {"down", Key::Down},
      {"space", Key::Space}, {"return", Key::Return}, {"escape", Key::Escape}, {"back", Key::Back},
      {"a", Key::A},         {"d", Key::D},           {"w", Key::W},           {"s", Key::S},
      {"f1", Key::F1}};
  return names;
}

bool ToDouble(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The finite test matters because from_chars reads "nan" too, and a NaN time would break the
  // ordering that the sort by time relies on.
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool ToInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Returns an empty string on success, else what is wrong with the line.
std::string ParseLine(const std::vector<std::string>& w, ScriptEvent& e) {
  // Reading w[0] needs at least one word, which holds because the caller skips empty lines.
  if (!ToDouble(w[0], e.time) || e.time < 0) return "bad time '" + w[0] + "'";
  if (w.size() < 2) return "missing event after the time";
  const std::string& verb = w[1];
  if (verb == "down" || verb == "move" || verb == "up") {
    e.kind = verb == "down" ? ScriptEvent::Kind::Down
                            : (verb == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Up);
    // The counts include the time and the verb: "0.5 down 100 200" is four words, and a finger
    // makes five. Without one, `e.finger` keeps its initial value.
    if (w.size() != 4 && w.size() != 5) return verb + " needs: X Y [finger]";
    double x, y;
    if (!ToDouble(w[2], x) || !ToDouble(w[3], y)) return "bad position";
    e.position = {static_cast<float>(x), static_cast<float>(y)};
    if (w.size() == 5) {
      int f;
      if (!ToInt(w[4], f) || f < 0) return "bad finger '" + w[4] + "'";
      e.finger = f;
    }
    return "";
  }
  if (verb == "key") {
    if (w.size() != 4 || (w[2] != "down" && w[2] != "up")) return "key needs: down|up NAME";
    auto it = KeyNames().find(w[3]);
    if (it == KeyNames().end()) return "unknown key '" + w[3] + "'";
    e.kind = w[2] == "down" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
    e.key = it->second;
    return "";
  }
  if (verb == "screenshot") {
    // Words are cut at white space, so a path containing a space counts as two and is refused.
    if (w.size() != 3) return "screenshot needs one file path";
    e.kind = ScriptEvent::Kind::Screenshot;
    e.path = w[2];
    return "";
  }
  if (verb == "layout") {
    if (w.size() != 2) return "layout takes nothing more";
    e.kind = ScriptEvent::Kind::Layout;
    return "";
  }
  if (verb == "app") {
    static const std::map<std::string, ScriptEvent::AppEvent> apps = {
        {"background", ScriptEvent::AppEvent::Background},
        {"foreground", ScriptEvent::AppEvent::Foreground},
        {"quit", ScriptEvent::AppEvent::Quit}};
    // The size is tested before w[2] is read; a wrong count ends in the same message as an unknown
    // word.
    auto it = w.size() == 3 ? apps.find(w[2]) : apps.end();
    if (it == apps.end()) return "app needs: background|foreground|quit";
    e.kind = ScriptEvent::Kind::App;
    e.app = it->second;
    return "";
  }
  return "unknown event '" + verb + "'";
}

}  // namespace

std::variant<std::vector<ScriptEvent>, ScriptError> ParseInputScript(const std::string& text,
                                                                     const std::string& file) {
  std::vector<ScriptEvent> events;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank and comment lines count too, so the number in an error matches the line in the file.
    ++number;
    std::istringstream words(line);
    std::vector<std::string> w;
    // '#' starts a comment, on a line of its own or after an event.
    for (std::string word; words >> word && word[0] != '#';) w.push_back(word);
    if (w.empty()) continue;
    ScriptEvent e;
    if (auto problem = ParseLine(w, e); !problem.empty())
      return ScriptError{file + ":" + std::to_string(number) + ": " + problem};
    events.push_back(e);
  }
  // Lines may stand in any order of time. The stable sort keeps file order for equal times, so a
  // "down" and an "up" both at 1.0 are not swapped.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return events;
}

std::variant<std::vector<ScriptEvent>, ScriptError> LoadInputScript(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return ScriptError{file + ": cannot open the script"};
  std::stringstream ss;
  // For an empty file this sets the fail bit on `ss`, but str() still returns an empty text, which
  // parses to no events.
  ss << in.rdbuf();
  return ParseInputScript(ss.str(), file);
}

}  // namespace eng
