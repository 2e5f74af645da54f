// Parts of every kind laid over the driver figure of a default car (container-local cell
// centres): each covers the face and most cover the figure's screws too. And the points a
// child must always see: the face's middle and the figure's screws.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FrameProbe.h"
#include "Scripts/Car/Dummy.h"
#include "Scripts/Car/Items/Screw.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

struct PartOverTheDriver {
  const char* id;
  eng::Vec2 local;
};

inline const PartOverTheDriver kPartsOverTheDriver[] = {
    {"body_buggy", {0.75f, 0.25f}}, {"body_jeep", {0.25f, 0.75f}}, {"engine_v8", {0.25f, 0.25f}},
    {"wheel_big", {0.25f, 0.25f}},  {"acc_crate", {0.25f, 0.25f}},
};

constexpr float kFaceRadius = 0.12f;  // world units around the face's middle: eyes, nose, cheeks

inline eng::Vec2 FaceOf(const Car::Dummy& figure) {
  const eng::Rect r = figure.HeadSpriteRenderer->bounds();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// How many of `parts` lie over the world point.
inline int Covering(const std::vector<Car::Items::CarItem*>& parts, eng::Vec2 at) {
  int n = 0;
  for (auto* part : parts) {
    auto* collider = part->object().GetComponent<eng::Collider2D>();
    n += collider && collider->OverlapPoint(at);
  }
  return n;
}

// The face and each of the figure's screws (hole and, when fastened, its head) are seen through
// the camera although `later`, drawn after the figure, lie over every one of them.
inline void ExpectTheDriverSeen(FrameProbe& probe, const eng::Camera& camera, Car::Dummy& figure,
                                const std::vector<Car::Items::CarItem*>& later) {
  eng::SpriteRenderer& head = *figure.HeadSpriteRenderer;
  const eng::Vec2 face = FaceOf(figure);
  EXPECT_GE(Covering(later, face), 4) << "the parts lie over the face";
  EXPECT_TRUE(probe.Shows(camera, face, kFaceRadius, [&](bool on) { head.SetEnabled(on); }))
      << "the face is hidden";
  int index = 0;
  for (const auto& screw : figure.carItem->screwsList) {
    const eng::Vec2 at = screw->Position();
    EXPECT_GE(Covering(later, at), 2) << "the parts lie over screw " << index;
    eng::Object& point = screw->object();
    const eng::Rect hole = point.GetComponent<eng::SpriteRenderer>()->bounds();
    const float radius = std::min(hole.width, hole.height) / 2;
    EXPECT_TRUE(probe.Shows(camera, at, radius, [&](bool on) { point.SetActive(on); }))
        << "screw " << index << " is hidden";
    ++index;
  }
  EXPECT_EQ(index, 2) << "the figure's two screws";
}
