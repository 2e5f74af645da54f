// Routine: a timed routine, written as a C++20 coroutine returning eng::Routine and started
// with Component::StartCoroutine. It suspends with
//   co_await WaitSeconds{s};          // s seconds of scaled game time, at least one frame
//   co_await WaitSecondsRealtime{s};  // unscaled time
//   co_await NextFrame{};
//   co_await WaitUntil{[] { return done; }};
// and is resumed by the World in the routine phase of a later frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace eng {

struct RoutineWait {
  enum class Kind { NextFrame, Scaled, Unscaled, Until };
  Kind kind = Kind::NextFrame;
  double until = 0;
  std::function<bool()> predicate;
  uint64_t frame = 0;  // the frame in which the routine suspended
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_;
};

namespace detail {
// Records a wait in the routine's promise; the World decides when it is over.
void BeginWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds,
               std::function<bool()> predicate);
}  // namespace detail

template <RoutineWait::Kind K>
struct TimedWait {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::BeginWait(h.promise().wait, K, seconds, nullptr);
  }
  void await_resume() const noexcept {}
};
using WaitSeconds = TimedWait<RoutineWait::Kind::Scaled>;
using WaitSecondsRealtime = TimedWait<RoutineWait::Kind::Unscaled>;
using NextFrame = TimedWait<RoutineWait::Kind::NextFrame>;

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Routine::Handle h) const {
    detail::BeginWait(h.promise().wait, RoutineWait::Kind::Until, 0, predicate);
  }
  void await_resume() const noexcept {}
};

}  // namespace eng
