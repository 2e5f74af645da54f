/*
 * Creates UI objects under a given parent and hands back the new object or component for further
 * wiring. MakeImage and MakeText both go through MakeRect, which turns a Placement into anchors,
 * pivot and size.
 */
#include "Scenes/UiBuilder.h"

#include "engine/ui/Canvas.h"

namespace Builders {

eng::Object* MakeCanvas(eng::World& world, const std::string& name, int sortingOrder,
                        eng::Transform* parent) {
  auto* obj = world.CreateObject(name, parent);
  obj->AddComponent<eng::RectTransform>();
  obj->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
  return obj;
}

eng::Object* MakeRect(eng::World& world, const std::string& name, eng::Transform& parent,
                      const Placement& at) {
  auto* obj = world.CreateObject(name, &parent);
  auto* rect = obj->AddComponent<eng::RectTransform>();
  if (at.stretch) {
    rect->Stretch();
    rect->sizeDelta = {0, 0};
  } else {
    // Both anchors sit on one point here, so sizeDelta is the full size; in the stretched case it
    // is the difference from the parent, hence zero.
    rect->SetAnchors(at.anchor, at.anchor);
    rect->anchoredPosition = at.position;
    rect->sizeDelta = at.size;
  }
  rect->pivot = at.pivot;
  return obj;
}

eng::Image* MakeImage(eng::World& world, const std::string& name, eng::Transform& parent,
                      const Placement& at, eng::SpritePtr sprite, eng::Color color) {
  auto* image = MakeRect(world, name, parent, at)->AddComponent<eng::Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  return image;
}

eng::Text* MakeText(eng::World& world, const std::string& name, eng::Transform& parent,
                    const Placement& at, const std::string& text, float fontSize) {
  auto* label = MakeRect(world, name, parent, at)->AddComponent<eng::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->raycastTarget = false;
  label->outlineColor = eng::Color::Hex(0x3a2a55);
  // The outline grows with the text: a fontSize of 64 gives a width of about 5.3.
  label->outlineWidth = fontSize / 12;
  return label;
}

}  // namespace Builders
