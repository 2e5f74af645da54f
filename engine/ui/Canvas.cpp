/*
 * Flattens the object tree under a canvas into a list of graphics, back to front, and paints it.
 * Graphics() rebuilds the list on each call, and pointer raycasts walk the same list backwards, so
 * drawing and hit testing share one order. Scale and size are worked out from the current screen
 * on each call.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace eng {
namespace {

void Collect(Object& obj, std::optional<Rect> clip, std::vector<Canvas::Entry>& out, bool root) {
  if (!obj.activeSelf()) return;
  // `root` lets the walk enter its own canvas; a canvas further down ends that branch, since it
  // draws itself.
  if (!root && obj.GetComponent<Canvas>()) return;
  if (auto* mask = obj.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled()) {
    Rect r = mask->screenRect();
    // Nested masks can only narrow the clip, which also applies to graphics on the mask's own
    // object.
    clip = clip ? Intersect(*clip, r) : r;
  }
  for (const auto& c : obj.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
      out.push_back({g, clip});
  for (Transform* child : obj.transform().children()) Collect(child->object(), clip, out, false);
}

}  // namespace

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float logWidth = std::log2(screen.x / reference.x);
  float logHeight = std::log2(screen.y / reference.y);
  // Blending logarithms makes opposite ratios cancel: at match 0.5, ratios 2 and 0.5 give 1, where
  // a plain average gives 1.25.
  return std::exp2(Lerp(logWidth, logHeight, Clamp01(match)));
}

float Canvas::scaleFactor() const {
  const Screen& s = Screen::Current();
  return ScaleFactorFor({float(s.width), float(s.height)}, referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::size() const {
  const Screen& s = Screen::Current();
  float f = scaleFactor();
  return {s.width / f, s.height / f};
}

std::vector<Canvas::Entry> Canvas::Graphics() const {
  std::vector<Entry> out;
  Collect(object(), std::nullopt, out, true);
  return out;
}

void Canvas::DrawOverlay(Painter& painter) {
  RenderSystem* render = RenderSystem::Current();
  if (!render) return;
  UiDrawContext context{painter, render->textures(), scaleFactor(), render->serial()};
  for (const Entry& e : Graphics()) {
    painter.SetClip(e.clip);
    e.graphic->DrawGraphic(context);
  }
  // Keeps the last graphic's clip from applying to whatever is painted next.
  painter.SetClip(std::nullopt);
}

}  // namespace eng
