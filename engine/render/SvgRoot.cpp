/*
 * Finds the root tag of an SVG by plain text search and reads its size attributes. Read takes
 * whole pixels only and records where each attribute sits, which Reframed later uses to blank them
 * and write new ones. DrawnSide works on its own and accepts more units, falling back on the
 * viewBox for a side that is not stated.
 */
#include "engine/render/SvgRoot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

namespace eng {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// The value of attribute `name` in the tag; a name that only ends so (stroke-width) is not it.
// `span` gets where the whole attribute sits in the tag.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name,
                                          size_t* spanBegin = nullptr, size_t* spanEnd = nullptr) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    size_t v = at + name.size();
    // A match counts only after white space and with '=' and a quote directly behind it; otherwise
    // the search goes on one character later.
    if (at == 0 || !IsSpace(tag[at - 1]) || v + 1 >= tag.size() || tag[v] != '=') continue;
    const char quote = tag[v + 1];
    if (quote != '"' && quote != '\'') continue;
    const size_t end = tag.find(quote, v + 2);
    if (end == std::string_view::npos) return std::nullopt;
    if (spanBegin) *spanBegin = at;
    if (spanEnd) *spanEnd = end + 1;
    return tag.substr(v + 2, end - v - 2);
  }
  return std::nullopt;
}

// "600" or "600px"; none for units, percentages and fractions.
std::optional<int> WholePixels(std::optional<std::string_view> value) {
  if (!value) return std::nullopt;
  std::string_view v = *value;
  if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  // Nine digits reach at most 999999999, so the sum below cannot overflow an int.
  if (v.empty() || v.size() > 9) return std::nullopt;  // an int; callers bound it
  int n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n > 0 ? std::optional<int>(n) : std::nullopt;
}

// A length in any unit, in pixels at the 96 a inch SDL_image draws at; none for a percentage
// (of a frame the root does not have) and for what is not a number.
std::optional<float> LengthInPixels(std::optional<std::string_view> value) {
  if (!value) return std::nullopt;
  const std::string v(*value);
  char* unit = nullptr;
  // strtof leaves `unit` at the first character after the number, so the rest of the text must
  // equal a unit exactly: "72pt" gives 72 * 96 / 72 = 96, while "50%" matches none.
  const float n = std::strtof(v.c_str(), &unit);
  if (unit == v.c_str()) return std::nullopt;
  const std::string_view u(unit);
  const std::pair<std::string_view, float> units[] = {
      {"", 1},    {"px", 1},          {"pt", 96.f / 72},    {"pc", 16},
      {"in", 96}, {"cm", 96 / 2.54f}, {"mm", 9.6f / 2.54f}, {"em", 16},
      {"ex", 8}};
  for (const auto& [name, scale] : units)
    if (u == name) return n * scale;
  return std::nullopt;
}

}  // namespace

std::optional<SvgRoot> SvgRoot::Read(std::string_view text) {
  SvgRoot root;
  root.begin = text.find("<svg");
  if (root.begin == std::string_view::npos) return std::nullopt;
  root.end = text.find('>', root.begin);
  if (root.end == std::string_view::npos) return std::nullopt;
  const std::string_view tag = text.substr(root.begin, root.end - root.begin);
  // The spans count from the start of the tag, not of the text. One whose attribute is not found
  // stays 0 to 0.
  Span* s = root.attributes;
  const auto w = WholePixels(Attribute(tag, "width", &s[0].begin, &s[0].end));
  const auto h = WholePixels(Attribute(tag, "height", &s[1].begin, &s[1].end));
  if (!w || !h) return std::nullopt;
  root.width = *w;
  root.height = *h;
  if (auto box = Attribute(tag, "viewBox", &s[2].begin, &s[2].end)) {
    std::string numbers(*box);
    for (char& c : numbers)
      if (c == ',') c = ' ';
    const char* p = numbers.c_str();
    for (auto& n : root.viewBox) {
      char* next = nullptr;
      const float f = std::strtof(p, &next);
      // Stops at the first thing that is not a number, so a short viewBox leaves its remaining
      // values unset.
      if (next == p) break;
      n = f;
      p = next;
    }
  }
  return root;
}

std::optional<float> SvgRoot::DrawnSide(std::string_view text) {
  const size_t begin = text.find("<svg");
  const size_t end = begin == std::string_view::npos ? begin : text.find('>', begin);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view tag = text.substr(begin, end - begin);
  std::optional<float> sides[2] = {LengthInPixels(Attribute(tag, "width")),
                                   LengthInPixels(Attribute(tag, "height"))};
  // The viewBox fills in only the sides still unknown: width="200" with viewBox="0 0 50 300" gives
  // 200 and 300, so the answer is 300.
  if (auto box = Attribute(tag, "viewBox")) {
    std::string numbers(*box);
    for (char& c : numbers)
      if (c == ',') c = ' ';
    float n[4] = {};
    if (std::sscanf(numbers.c_str(), "%f %f %f %f", &n[0], &n[1], &n[2], &n[3]) == 4)
      for (int i = 0; i < 2; ++i)
        if (!sides[i]) sides[i] = n[2 + i];
  }
  if (!sides[0] && !sides[1]) return std::nullopt;
  const float w = sides[0].value_or(0), h = sides[1].value_or(0);
  // Not a number is as far past any bound as it gets.
  if (std::isnan(w) || std::isnan(h)) return std::numeric_limits<float>::infinity();
  return std::max(std::fabs(w), std::fabs(h));
}

// `text` must be the one this root was read from, because begin, end and the spans are positions
// in it.
std::string SvgRoot::Reframed(std::string_view text, int newWidth, int newHeight,
                              const float (&box)[4]) const {
  std::string tag(text.substr(begin, end - begin));
  for (const Span& s : attributes)
    if (s.end > s.begin) tag.replace(s.begin, s.end - s.begin, s.end - s.begin, ' ');
  char frame[200];
  // Nine significant digits carry a float through text unchanged. The longest numbers still leave
  // the line well under 200 characters.
  std::snprintf(frame, sizeof frame,
                " width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\" "
                "preserveAspectRatio=\"none\"",
                newWidth, newHeight, box[0], box[1], box[2], box[3]);
  std::string out;
  out.reserve(text.size() + sizeof frame);
  out.append(text.substr(0, begin)).append(tag);
  // A self-closing root keeps its slash last.
  if (!out.empty() && out.back() == '/')
    out.insert(out.size() - 1, frame);
  else
    out.append(frame);
  // Continues from the root's own '>', which the tag copy leaves out.
  out.append(text.substr(end));
  return out;
}

}  // namespace eng
