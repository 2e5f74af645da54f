// SkeletonController: one part's skeletal animation. It plays the idle animation on track 1,
// keeps the skeleton's drawing order in step with the part, and can alternate the idle
// animation between paused (4-10 s) and playing (2-3 s) at random.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonMeshRenderer.h"

class SkeletonController : public eng::ComponentT<SkeletonController> {
 public:
  static constexpr int AnimTrackIndex = 1;

  std::shared_ptr<const eng::Animation> anim_Idle;
  eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
  eng::Ref<eng::SkeletonMeshRenderer> meshRenderer;
  float timeScale = 1;
  // Draws uniformly from [min, max]; replace it to make the pause cycle repeatable.
  std::function<float(float min, float max)> randomRange = DefaultRandomRange;

  void SetSortingOrder(const std::string& layerName, int value);
  void SetSortingOrder(int value);
  void PlayIdleAnimation(bool isLoop);
  void PlayIdleAnimationWithRandomPause();
  void SetAnimation(std::shared_ptr<const eng::Animation> animation, bool loop);
  void AddAnimation(std::shared_ptr<const eng::Animation> animation, bool loop, float delay);
  void SetTimeScale(float tscale);
  void ChangeTimeScale();

  void VisitRefs(eng::RefVisitor& visit) override;

  static float DefaultRandomRange(float min, float max);

 protected:
  void Awake() override;

 private:
  eng::SkeletonAnimation* Skeleton();
  eng::SkeletonMeshRenderer* MeshRenderer();
  void ApplyTimeScaleToCurrent();
};
