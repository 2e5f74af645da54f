// SceneryTap: the road's scenery answers a finger: a touch that begins on a tappable picture
// (a tree, a flower, the sun, a cloud, the blimp..., listed in `targets`) and on no control
// wiggles that picture with its sound. The topmost picture under the finger answers; a
// picture already wiggling answers again from the start.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Road::Utils {

class SceneryTap : public eng::ComponentT<SceneryTap> {
 public:
  struct Target {
    eng::Ref<eng::SpriteRenderer> picture;
    eng::AudioClipPtr sound;
    std::string name;  // for the log
    eng::Vec3 restScale{1, 1, 1};
  };
  std::vector<Target> targets;
  float wiggleDegrees = 10;

  // The picture at a world point, topmost first; none when no target is there.
  const Target* TargetAt(eng::Vec2 world) const;
  void Answer(const Target& target);

 protected:
  void Update() override;
};

}  // namespace Road::Utils
