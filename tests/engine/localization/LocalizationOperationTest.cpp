/*
 * Checks a result that arrives later and can be had by callback or by co_await. Copies of an
 * operation share one result: completing a copy serves the callbacks and waiters of the others. A
 * task goes on inside the completing call, a routine not before a later frame.
 */
#include "engine/services/LocalizationOperation.h"

#include <gtest/gtest.h>

#include "engine/core/Async.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace {

using StringOperation = eng::LocalizationOperation<std::string>;

// Takes the operation by value, so the task has its own copy to complete after the caller has
// moved on.
eng::Task DeliverNextFrame(StringOperation op, std::string text) {
  co_await eng::NextFrameResume{};
  op.Complete(std::move(text));
}

TEST(LocalizationOperation, CallsBackOnceWhenDoneAndAtOnceAfterwards) {
  eng::World world;
  StringOperation op;
  std::vector<std::string> calls;
  op.Completed([&](const std::string& s) { calls.push_back("early " + s); });
  DeliverNextFrame(op, "Hola");
  EXPECT_TRUE(calls.empty());

  world.Step();
  // The first result stands: this neither calls the early callback again nor changes what the late
  // one gets.
  op.Complete("ignored");
  op.Completed([&](const std::string& s) { calls.push_back("late " + s); });
  EXPECT_EQ(calls, (std::vector<std::string>{"early Hola", "late Hola"}));
}

struct Waiter : eng::ComponentT<Waiter> {
  StringOperation op;
  std::string got;
  uint64_t frame = 0;
  eng::Routine Wait() {
    got = co_await op;
    frame = eng::World::Current()->frameCount();
  }
};

eng::Task AwaitInTask(StringOperation op, std::string& got) {
  got = co_await op;
}

TEST(LocalizationOperation, ARoutineGoesOnInALaterFrameATaskRightAway) {
  eng::World world;
  auto* waiter = world.CreateObject("waiter")->AddComponent<Waiter>();
  waiter->op.Complete("done before");
  waiter->StartCoroutine(waiter->Wait());
  // The result was there before the wait began, and still the routine pauses until the next step.
  EXPECT_EQ(waiter->got, "") << "a routine never goes on in the frame it awaited in";
  world.Step();
  EXPECT_EQ(waiter->got, "done before");

  StringOperation pending;
  std::string got;
  AwaitInTask(pending, got);
  pending.Complete("now");
  EXPECT_EQ(got, "now");
}

}  // namespace
