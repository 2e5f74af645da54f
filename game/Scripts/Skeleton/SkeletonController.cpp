/*
 * Drives one animation track of a skeleton and its drawing order. The component references are
 * looked up in Awake and again on demand while they are empty. Setting and queueing an animation
 * both log an error and change nothing when it is null. The pause cycle leaves the animation in
 * place: ChangeTimeScale flips the track's speed between 0 and 1 and schedules itself again, with
 * timeScale remembering which half of the cycle it is in.
 */
#include "Scripts/Skeleton/SkeletonController.h"

#include <random>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace {
constexpr float kPlayingThreshold = 0.1f;
constexpr float kPauseMin = 4, kPauseMax = 10;
constexpr float kPlayMin = 2, kPlayMax = 3;
const char* const kChangeTimeScale = "ChangeTimeScale";
}  // namespace

float SkeletonController::DefaultRandomRange(float min, float max) {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_real_distribution<float>(min, max)(engine);
}

void SkeletonController::VisitRefs(eng::RefVisitor& visit) {
  visit(skeletonAnimation);
  visit(meshRenderer);
}

void SkeletonController::Awake() {
  skeletonAnimation = object().GetComponent<eng::SkeletonAnimation>();
  meshRenderer = object().GetComponent<eng::SkeletonMeshRenderer>();
}

eng::SkeletonAnimation* SkeletonController::Skeleton() {
  if (!skeletonAnimation) skeletonAnimation = object().GetComponent<eng::SkeletonAnimation>();
  return skeletonAnimation.get();
}

eng::SkeletonMeshRenderer* SkeletonController::MeshRenderer() {
  if (!meshRenderer) meshRenderer = object().GetComponent<eng::SkeletonMeshRenderer>();
  return meshRenderer.get();
}

void SkeletonController::SetSortingOrder(const std::string& layerName, int value) {
  if (auto* renderer = MeshRenderer()) {
    // Keeps the low 16 bits only, so a larger value wraps: 32768 becomes -32768.
    renderer->sortingOrder = static_cast<int16_t>(value);
    renderer->sortingLayerName = layerName;
  }
}

void SkeletonController::SetSortingOrder(int value) {
  if (auto* renderer = MeshRenderer()) renderer->sortingOrder = static_cast<int16_t>(value);
}

void SkeletonController::PlayIdleAnimation(bool isLoop) {
  Skeleton();
  SetAnimation(anim_Idle, isLoop);
}

void SkeletonController::PlayIdleAnimationWithRandomPause() {
  Skeleton();
  // ChangeTimeScale below reads this 1 as playing, so the cycle opens with a pause rather than a
  // stretch of play.
  timeScale = 1;
  AddAnimation(anim_Idle, true, 0);
  ChangeTimeScale();
}

void SkeletonController::SetAnimation(std::shared_ptr<const eng::Animation> animation, bool loop) {
  if (!animation) {
    eng::Log::Error("Error! Animation not found !");
    return;
  }
  if (auto* skeleton = Skeleton()) skeleton->SetAnimation(AnimTrackIndex, animation, loop);
}

void SkeletonController::AddAnimation(std::shared_ptr<const eng::Animation> animation, bool loop,
                                      float delay) {
  if (!animation) {
    eng::Log::Error("Error! Animation not found !");
    return;
  }
  if (auto* skeleton = Skeleton()) skeleton->AddAnimation(AnimTrackIndex, animation, loop, delay);
}

void SkeletonController::SetTimeScale(float tscale) {
  timeScale = tscale;
  ApplyTimeScaleToCurrent();
}

// Reaches only the entry that is current now; without one, the value merely stays in timeScale.
void SkeletonController::ApplyTimeScaleToCurrent() {
  auto* skeleton = Skeleton();
  if (!skeleton) return;
  if (auto entry = skeleton->GetCurrent(AnimTrackIndex)) entry->timeScale = timeScale;
}

void SkeletonController::ChangeTimeScale() {
  // Read before SetTimeScale overwrites it, as the delay depends on the old state: from 1 the
  // speed drops to 0 for 4 to 10 s, from 0 it returns to 1 for 2 to 3 s.
  const bool playing = timeScale > kPlayingThreshold;
  SetTimeScale(playing ? 0.f : 1.f);
  const float delay = playing ? randomRange(kPauseMin, kPauseMax) : randomRange(kPlayMin, kPlayMax);
  Invoke(kChangeTimeScale, delay, [this] { ChangeTimeScale(); });
}
