// Pieces used only while a road is being built, gone when it runs: direction arrows of flying
// objects (FlyObjectArrow, on creation) and object palettes (ObjectsPallete, on their first
// frame). RoadVisualObject picks one of its data's sprite variants while a road is built;
// nothing changes it at run time.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Road::RoadObjects {

class FlyObjectArrow : public eng::ComponentT<FlyObjectArrow> {
 protected:
  void Awake() override;
};

class ObjectsPallete : public eng::ComponentT<ObjectsPallete> {
 protected:
  void Start() override;
};

struct RoadVisualObjectData {
  std::vector<eng::SpritePtr> spriteVariants;
};

class RoadVisualObject : public eng::ComponentT<RoadVisualObject> {
 public:
  const RoadVisualObjectData* rvoData = nullptr;  // catalogue data, outlives every scene
  eng::Ref<eng::SpriteRenderer> spriteRenderer;

  void ChangeSprite(eng::SpritePtr sprite);
  void VisitRefs(eng::RefVisitor& v) override { v(spriteRenderer); }
};

}  // namespace Road::RoadObjects
