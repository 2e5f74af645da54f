/*
 * Keeps one display description for the whole process and turns text into sizes and rectangles.
 * Set overwrites the record behind Current() in place, so a reference taken earlier shows the new
 * values. FromDisplay and the parsers only return their result; readers see no change until it is
 * passed to Set.
 */
#include "engine/render/Screen.h"

#include <SDL.h>

#include <charconv>
#include <vector>

namespace eng {
namespace {

Screen& Mutable() {
  static Screen screen;
  return screen;
}

std::optional<float> ParseNumber(std::string_view text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: from_chars stops at the first character it cannot use and
  // skips no leading space, so "96px" and " 96" both give none.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Goes one step past the last character to push the final part. Empty parts are kept: "1,,3"
  // gives three, and the empty one fails in ParseNumber.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace

const Screen& Screen::Current() {
  return Mutable();
}

void Screen::Set(Screen screen) {
  if (screen.safeArea.width <= 0 || screen.safeArea.height <= 0)
    screen.safeArea = {0, 0, float(screen.width), float(screen.height)};
  Mutable() = screen;
}

Screen Screen::FromDisplay(int width, int height) {
  Screen screen;
  screen.width = width;
  screen.height = height;
  screen.safeArea = {0, 0, float(width), float(height)};
  float ddpi = 0;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
    screen.dpi = ddpi;
  return screen;
}

std::optional<Vec2> Screen::ParseSize(std::string_view text) {
  auto parts = Split(text, 'x');
  if (parts.size() != 2) return std::nullopt;
  auto w = ParseNumber(parts[0]), h = ParseNumber(parts[1]);
  if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
  return Vec2{*w, *h};
}

std::optional<Rect> Screen::ParseRect(std::string_view text) {
  auto parts = Split(text, ',');
  if (parts.size() != 4) return std::nullopt;
  float v[4];
  for (int i = 0; i < 4; ++i) {
    auto n = ParseNumber(parts[i]);
    if (!n) return std::nullopt;
    v[i] = *n;
  }
  return Rect{v[0], v[1], v[2], v[3]};
}

}  // namespace eng
