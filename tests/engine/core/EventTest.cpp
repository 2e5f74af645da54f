/*
 * Subscribes listeners that write to a shared log, raises an event and compares the log, which
 * shows both who was called and in what order. The second test changes the subscriptions from
 * inside handlers while a raise is running.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace {
struct Listener {
  std::vector<int>* log;
  int id;
  eng::Event<int>* ev = nullptr;
  Listener* removeOther = nullptr;
  void OnValue(int v) {
    // Listener 2 given the value 5 logs 205, so an entry names both the listener and the value.
    log->push_back(id * 100 + v);
    if (removeOther) ev->Remove(removeOther, &Listener::OnValue);
  }
};
}  // namespace

TEST(Event, RaisesInSubscriptionOrderAndRemovesByIdentity) {
  eng::Event<int> ev;
  std::vector<int> log;
  Listener a{&log, 1}, b{&log, 2};
  ev.Add(&a, &Listener::OnValue);
  ev.Add(&b, &Listener::OnValue);
  ev.Raise(5);
  EXPECT_EQ(log, (std::vector<int>{105, 205}));
  ev.Remove(&a, &Listener::OnValue);
  ev.Remove(&a, &Listener::OnValue);  // removing twice is harmless
  log.clear();
  ev.Raise(6);
  EXPECT_EQ(log, (std::vector<int>{206}));
}

TEST(Event, RemovalDuringARaiseIsSafeAndTakesEffectAtOnce) {
  eng::Event<int> ev;
  std::vector<int> log;
  Listener b{&log, 2};
  Listener a{&log, 1, &ev, &b};
  ev.Add(&a, &Listener::OnValue);
  ev.Add(&b, &Listener::OnValue);
  ev.Add(&log, [&](int v) {
    ev.Add(&log, [&](int) { log.push_back(-1); });
    log.push_back(v);
  });
  ev.Raise(1);
  EXPECT_EQ(log, (std::vector<int>{101, 1})) << "b was removed before its turn; new handler waits";
  // Left are the first listener, the lambda and the handler it added under the same owner; b is
  // gone.
  EXPECT_EQ(ev.SubscriberCount(), 3u);
}
