// SvgRoot: what an SVG document's root element says of its size, read off the text without
// parsing the drawing: its width and height when they are whole pixels, and its viewBox.
// Anything else (units, percentages, no root) reads as none, for SDL_image to work out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct SvgRoot {
  size_t begin = 0, end = 0;  // the root tag in the text: "<svg" up to its '>'
  int width = 0, height = 0;  // pixels
  std::optional<float> viewBox[4];

  static std::optional<SvgRoot> Read(std::string_view text);
  // The larger side, in pixels, the root asks to be drawn at when it states its size in any
  // unit (96 pixels an inch) or by its viewBox alone; none when it states neither.
  static std::optional<float> DrawnSide(std::string_view text);
  // `text` with this root's width, height and viewBox replaced (and the aspect left free, as
  // the caller keeps it): the same drawing framed anew.
  std::string Reframed(std::string_view text, int newWidth, int newHeight,
                       const float (&newViewBox)[4]) const;

 private:
  struct Span {
    size_t begin = 0, end = 0;
  };
  Span attributes[3];  // width, height, viewBox: where each sits in the tag, for Reframed()
};

}  // namespace eng
