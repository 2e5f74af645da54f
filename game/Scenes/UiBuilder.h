// Small helpers for scene builders that lay out UI: a canvas, and images and texts placed by
// anchors in canvas units (1920 x 1080 reference).
#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Builders {

struct Placement {
  eng::Vec2 anchor{0.5f, 0.5f};  // the same point for min and max unless stretched
  eng::Vec2 position;            // of the pivot from the anchor, canvas units
  eng::Vec2 size{100, 100};
  eng::Vec2 pivot{0.5f, 0.5f};
  bool stretch = false;  // cover the whole parent instead

  static Placement Stretched() {
    Placement p;
    p.stretch = true;
    return p;
  }
  static Placement At(eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size) {
    Placement p;
    p.anchor = anchor;
    p.position = position;
    p.size = size;
    return p;
  }
  static Placement Centred(eng::Vec2 position, eng::Vec2 size) {
    return At({0.5f, 0.5f}, position, size);
  }
};

eng::Object* MakeCanvas(eng::World& world, const std::string& name, int sortingOrder,
                        eng::Transform* parent = nullptr);
eng::Object* MakeRect(eng::World& world, const std::string& name, eng::Transform& parent,
                      const Placement& at);
eng::Image* MakeImage(eng::World& world, const std::string& name, eng::Transform& parent,
                      const Placement& at, eng::SpritePtr sprite,
                      eng::Color color = eng::Color::White());
eng::Text* MakeText(eng::World& world, const std::string& name, eng::Transform& parent,
                    const Placement& at, const std::string& text, float fontSize);

}  // namespace Builders
