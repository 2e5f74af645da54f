/*
 * Drives a SkeletonAnimation over time and checks the bone poses, track entries and handles that
 * come out. A fixture builds one world with one skeleton that has the arm data loaded but nothing
 * playing. Tests start or queue animations on numbered tracks, then move time either through
 * world.Step, which applies the world's and skeleton's time scales, or through Advance directly.
 * They then read the pose of the arm bone. The swing animation turns the arm from 0 to 90 degrees
 * in one second, so an expected angle is usually 90 times the track time.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <optional>

#include "SkeletonFiles.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using eng::SkeletonAnimation;
using eng::TrackEntryRef;

// Gives each test its own world and a skeleton on the setup pose. No animation is set here, so
// track 0 stays empty until a test fills it.
class SkeletonAnimationTest : public ::testing::Test {
 protected:
  SkeletonAnimationTest() {
    data = eng::SkeletonData::Load(skeleton_test::WriteArmSkeleton());
    skeleton = world.CreateObject("engine")->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonData(data);
  }

  // Dereferences the lookup result directly, so call it only while the loaded data has a bone
  // named "arm".
  float ArmRotation() const { return skeleton->FindBonePose("arm")->rotation; }
  // An empty track gives an empty string, so callers can compare names without first testing the
  // entry.
  std::string CurrentName(int track = 0) {
    TrackEntryRef entry = skeleton->GetCurrent(track);
    return entry ? entry->animation->name : "";
  }

  eng::World world;
  std::shared_ptr<const eng::SkeletonData> data;
  // The world owns the component. The pointer is valid only until its object is destroyed.
  SkeletonAnimation* skeleton;
};

TEST_F(SkeletonAnimationTest, PlaysAKeyedRotationAsFramesGoBy) {
  ASSERT_TRUE(data);
  TrackEntryRef entry = skeleton->SetAnimation(0, "swing", true);
  ASSERT_TRUE(entry);

  // Ten frames of 0.05 s make 0.5 s, half of the swing, hence 45 degrees.
  for (int frame = 0; frame < 10; ++frame) world.Step(0.05f);

  EXPECT_NEAR(ArmRotation(), 45, 1e-3);
  EXPECT_NEAR(entry->trackTime, 0.5, 1e-5);
}

// One sample: play the animation from its start, move to time "at" and expect this arm rotation in
// degrees.
struct SampleCase {
  const char* animation;
  bool loop;
  float at;
  float rotation;
};

TEST_F(SkeletonAnimationTest, SamplesKeysByTheirCurveAndWrapsOrHoldsAtTheEnd) {
  // Looping swing at 1.25 s wraps to 0.25 s and gives 22.5, and at exactly 2.0 s it wraps to 0
  // rather than showing 90. Without looping it holds 90 after its last key. A stepped curve keeps
  // the first key's value up to the next key, so flick is still 0 at 0.99 s. The eased rows are
  // quadratic: easeIn at 0.5 gives 90 * 0.25 = 22.5, and easeInOut at 0.25 gives 90 * 2 * 0.0625 =
  // 11.25.
  const SampleCase cases[] = {
      {"swing", true, 0.5f, 45},     {"swing", true, 1.25f, 22.5f}, {"swing", true, 2.0f, 0},
      {"swing", false, 1.25f, 90},   {"swing", false, 9.0f, 90},    {"flick", true, 0.99f, 0},
      {"ease", true, 0.25f, 11.25f}, {"in", true, 0.5f, 22.5f},     {"out", true, 0.5f, 67.5f},
      {"ease", true, 0.75f, 78.75f},
  };
  for (const SampleCase& c : cases) {
    // Setting the animation again restarts the track at time 0, so each "at" is counted from zero
    // and not added to the case before.
    skeleton->SetAnimation(0, c.animation, c.loop);
    skeleton->Advance(c.at);
    EXPECT_NEAR(ArmRotation(), c.rotation, 1e-3) << c.animation << " at " << c.at;
  }
}

TEST_F(SkeletonAnimationTest, KeysMoveBonesFromTheirSetupPose) {
  // Rotation and translation keys add to the setup pose, while scale keys multiply it: 30 + 10 =
  // 40 degrees, x 1 + 1 = 2, scale 2 * 0.5 = 1 and 2 * 3 = 6. The only keys sit at time 0, so the
  // looping animation also has no length to wrap by.
  auto posed = eng::SkeletonData::Parse(R"({
    "bones": [ { "name": "piston", "x": 1, "rotation": 30, "scaleX": 2, "scaleY": 2 } ],
    "animations": { "pump": { "bones": { "piston": {
      "rotate": [ { "time": 0, "value": 10 } ],
      "translate": [ { "time": 0, "x": 1, "y": 0.5 } ],
      "scale": [ { "time": 0, "x": 0.5, "y": 3 } ] } } } } })",
                                        "piston.json", ".");
  ASSERT_TRUE(posed);
  skeleton->SetSkeletonData(posed);
  skeleton->SetAnimation(0, "pump", true);

  // No time has passed since SetAnimation, so the keys at time 0 must already show in the pose.
  const eng::BonePose* piston = skeleton->FindBonePose("piston");
  EXPECT_FLOAT_EQ(piston->rotation, 40);
  EXPECT_EQ(piston->position, (eng::Vec2{2, 0.5f}));
  EXPECT_EQ(piston->scale, (eng::Vec2{1, 6}));
}

TEST_F(SkeletonAnimationTest, FrameTimeIsScaledByTheWorldAndTheSkeleton) {
  skeleton->SetAnimation(0, "swing", true);
  world.SetTimeScale(0.5f);
  skeleton->timeScale = 2;
  // Five frames of 0.1 s, halved by the world and doubled by the skeleton, come to 0.5 s of
  // animation.
  for (int frame = 0; frame < 5; ++frame) world.Step(0.1f);
  EXPECT_NEAR(ArmRotation(), 45, 1e-3);

  skeleton->timeScale = 0;
  world.Step(0.1f);
  EXPECT_NEAR(ArmRotation(), 45, 1e-3);
}

TEST_F(SkeletonAnimationTest, SetAnimationReplacesTheEntryAndDropsTheQueue) {
  TrackEntryRef swing = skeleton->SetAnimation(0, "swing", false);
  TrackEntryRef queued = skeleton->AddAnimation(0, "flick", false, 0);
  skeleton->Advance(0.5f);

  TrackEntryRef lift = skeleton->SetAnimation(0, "lift", true);

  // Handles to the replaced entry and to the one waiting behind it both turn false, so callers can
  // keep them without tracking replacements.
  EXPECT_FALSE(swing);
  EXPECT_FALSE(queued);
  ASSERT_TRUE(lift);
  EXPECT_EQ(lift->trackTime, 0);
  // The arm stood at 45 degrees when lift took over. Lift has only translate keys, so the rotation
  // must not be left over from swing.
  EXPECT_EQ(ArmRotation(), 0) << "bones the new animation does not key go back to setup";
  skeleton->Advance(5);
  EXPECT_EQ(CurrentName(), "lift");
}

// Times are in seconds from the moment the track was cleared. "delay" is the value given to
// AddAnimation, whose meaning depends on what is already on the track.
struct QueueCase {
  const char* name;
  std::optional<bool> firstLoops;  // none: the track is empty
  float delay;
  float queuedAt;
  float startsAt;
};

TEST_F(SkeletonAnimationTest, AddAnimationStartsAfterTheEntryBeforeAsDocumented) {
  // With no delay the new entry waits for an end: 1.0 s for a single play, or the end of the
  // running cycle for a loop, so queueing at 1.3 s starts it at 2.0 s. A positive delay counts
  // from the end of a single play (1 + 0.5), but from the moment of queueing after a loop or on an
  // empty track (0.3 + 0.5).
  const QueueCase cases[] = {
      {"after a single play, at its end", false, 0, 0.3f, 1.0f},
      {"after a single play, delay after its end", false, 0.5f, 0.3f, 1.5f},
      {"after a loop, at the end of the cycle", true, 0, 1.3f, 2.0f},
      {"after a loop, delay after getting in line", true, 0.5f, 0.3f, 0.8f},
      {"on an empty track, after the delay", std::nullopt, 0.5f, 0.3f, 0.8f},
  };
  for (const QueueCase& c : cases) {
    skeleton->ClearTracks();
    TrackEntryRef first;
    if (c.firstLoops) first = skeleton->SetAnimation(0, "swing", *c.firstLoops);
    skeleton->Advance(c.queuedAt);
    TrackEntryRef lift = skeleton->AddAnimation(0, "lift", false, c.delay);
    ASSERT_TRUE(lift) << c.name;

    // Stops 0.05 s before the expected start, then steps 0.1 s across it. The entry must then
    // stand at 0.05 s, which shows that the time left over in the step is carried into it.
    skeleton->Advance(c.startsAt - c.queuedAt - 0.05f);
    // A waiting entry may already be the current one as long as its time has not begun to run, so
    // both conditions are tested together.
    EXPECT_FALSE(CurrentName() == "lift" && lift->trackTime > 0) << c.name;
    skeleton->Advance(0.1f);
    EXPECT_EQ(CurrentName(), "lift") << c.name;
    EXPECT_NEAR(lift->trackTime, 0.05f, 1e-4) << c.name;
    EXPECT_FALSE(first) << c.name << ": the entry that gave way reads as none";
  }
}

// Swing ended four seconds before lift was queued. That surplus must not count, or lift would
// begin at about 4.1 s instead of 0.1 s.
TEST_F(SkeletonAnimationTest, QueueingLateAfterAFinishedEntryStartsFresh) {
  skeleton->SetAnimation(0, "swing", false);
  skeleton->Advance(5);
  TrackEntryRef lift = skeleton->AddAnimation(0, "lift", false, 0);
  skeleton->Advance(0.1f);
  EXPECT_NEAR(lift->trackTime, 0.1f, 1e-5);
}

TEST_F(SkeletonAnimationTest, TimeScaleZeroFreezesTheEntryAndOneResumesIt) {
  TrackEntryRef entry = skeleton->SetAnimation(0, "swing", true);
  skeleton->Advance(0.25f);

  entry->timeScale = 0;
  // Had the frozen 0.4 s counted, the last check would find 0.9 s and 81 degrees instead of 45.
  skeleton->Advance(0.4f);
  EXPECT_NEAR(ArmRotation(), 22.5f, 1e-3);

  entry->timeScale = 1;
  skeleton->Advance(0.25f);
  EXPECT_NEAR(ArmRotation(), 45, 1e-3);
}

TEST_F(SkeletonAnimationTest, HigherTracksOverrideTheBonesTheyKey) {
  skeleton->SetAnimation(0, "swing", true);
  skeleton->SetAnimation(1, "flick", true);
  skeleton->Advance(0.5f);
  // At 0.5 s swing alone gives 45, but the stepped flick on track 1 still holds 0 and wins.
  // Clearing track 1 must bring back 45 without another Advance.
  EXPECT_EQ(ArmRotation(), 0);
  EXPECT_EQ(CurrentName(0), "swing");

  skeleton->ClearTrack(1);
  EXPECT_NEAR(ArmRotation(), 45, 1e-3);
}

TEST_F(SkeletonAnimationTest, RefusedCallsLeaveTheTrackAsItWas) {
  std::vector<std::string> errors;
  eng::Log::SetSink([&](eng::Log::Level, std::string_view line) { errors.emplace_back(line); });
  skeleton->SetAnimation(0, "swing", true);

  EXPECT_FALSE(skeleton->SetAnimation(0, "dance", true));
  EXPECT_FALSE(skeleton->SetAnimation(0, std::shared_ptr<const eng::Animation>(), true));
  EXPECT_FALSE(skeleton->SetAnimation(-1, "swing", true));
  // Track indices run from 0 to kMaxTracks - 1, so kMaxTracks is the first one refused.
  EXPECT_FALSE(skeleton->AddAnimation(eng::AnimationState::kMaxTracks, "swing", true, 0));

  // The sink writes to a local vector, so it is removed before ASSERT_GE can leave the test early.
  eng::Log::SetSink({});
  EXPECT_EQ(CurrentName(), "swing");
  ASSERT_GE(errors.size(), 2u);
  EXPECT_NE(errors[0].find("'dance'"), std::string::npos) << errors[0];
}

// A handle does not keep its entry alive: destroying the object that carries the skeleton turns it
// false.
TEST_F(SkeletonAnimationTest, HandlesReadAsNoneOnceTheSkeletonIsGone) {
  TrackEntryRef entry = skeleton->SetAnimation(0, "swing", true);
  world.DestroyImmediate(&skeleton->object());
  EXPECT_FALSE(entry);
}

TEST_F(SkeletonAnimationTest, TemplateCopiesShareTheDataAndAnimateOnTheirOwn) {
  eng::Object* prefab = world.CreateTemplate("engine part");
  auto* original = prefab->AddComponent<SkeletonAnimation>();
  original->SetSkeletonData(data);
  original->startingAnimation = "swing";

  auto* a = world.Instantiate(*prefab)->GetComponent<SkeletonAnimation>();
  auto* b = world.Instantiate(*prefab)->GetComponent<SkeletonAnimation>();
  b->timeScale = 0;
  for (int frame = 0; frame < 5; ++frame) world.Step(0.1f);

  // Comparing the shared pointers proves that both copies use the very same data object, not equal
  // copies of it.
  EXPECT_EQ(a->skeletonData(), data);
  EXPECT_EQ(b->skeletonData(), data);
  EXPECT_NEAR(a->FindBonePose("arm")->rotation, 45, 1e-3);
  // Stopping one copy must not stop the other: a reaches 45 after 0.5 s while b stays at the setup
  // angle.
  EXPECT_EQ(b->FindBonePose("arm")->rotation, 0);
  EXPECT_FALSE(original->GetCurrent(0)) << "the template itself never plays";
}

}  // namespace
