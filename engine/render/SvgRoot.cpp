#include "engine/render/SvgRoot.h"

#include <cstdio>
#include <cstdlib>
#include <string>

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
  if (v.empty() || v.size() > 9) return std::nullopt;  // an int; callers bound it
  int n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n > 0 ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

std::optional<SvgRoot> SvgRoot::Read(std::string_view text) {
  SvgRoot root;
  root.begin = text.find("<svg");
  if (root.begin == std::string_view::npos) return std::nullopt;
  root.end = text.find('>', root.begin);
  if (root.end == std::string_view::npos) return std::nullopt;
  const std::string_view tag = text.substr(root.begin, root.end - root.begin);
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
      if (next == p) break;
      n = f;
      p = next;
    }
  }
  return root;
}

std::string SvgRoot::Reframed(std::string_view text, int newWidth, int newHeight,
                              const float (&box)[4]) const {
  std::string tag(text.substr(begin, end - begin));
  for (const Span& s : attributes)
    if (s.end > s.begin) tag.replace(s.begin, s.end - s.begin, s.end - s.begin, ' ');
  char frame[200];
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
  out.append(text.substr(end));
  return out;
}

}  // namespace eng
