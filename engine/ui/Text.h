// Text: a line (or, with wrap, lines) of UTF-8 text drawn with the game's font inside its
// RectTransform, placed by `alignment` (wrapped lines are set along it too). fontSize and
// outlineWidth are canvas units, so text scales with the canvas; an outline of 0 draws none. The
// rendered text is kept as a texture and made again only when the text, its look or the screen
// scale changes.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public ComponentT<Text, Graphic> {
 public:
  std::string text;
  float fontSize = 48;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;
  bool wrap = false;  // break lines at the rectangle's width

  Text() = default;
  Text(const Text& other);
  Text& operator=(const Text&) = delete;
  ~Text() override;

  // The rendered size in canvas units at the current screen scale; zero when nothing renders.
  Vec2 preferredSize();
  // Where the text last drawn lies in its rectangle's own space: past the rectangle when it
  // is too long for it; the whole rectangle before it is first drawn.
  Rect drawnRect() const;
  void DrawGraphic(UiDrawContext& context) override;

 private:
  struct Baked {
    std::string text;
    int pixelSize = 0, outline = 0, wrapWidth = 0, lineAlign = 0;
    Color color, outlineColor;
    bool operator==(const Baked&) const = default;
  };
  Baked Wanted(float scaleFactor) const;
  bool Bake(const Baked& wanted, UiDrawContext& context);
  void Release();

  Baked baked_;
  SDL_Texture* texture_ = nullptr;
  uint64_t rendererSerial_ = 0;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  float bakedScale_ = 1;
};

}  // namespace eng
