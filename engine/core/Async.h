// Task: a fire-and-forget asynchronous task (a coroutine returning eng::Task) that may
//   co_await Delay{milliseconds};
// A delay of 0 or less completes at once and the task goes straight on within the call;
// a longer delay resumes the task on the main thread, between frames, once that much
// unscaled time has passed. Tasks still waiting when the World ends are dropped unresumed.
#pragma once

#include <coroutine>
#include <exception>

namespace eng {

struct Task {
  struct promise_type {
    Task get_return_object() { return {}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
};

struct Delay {
  int milliseconds = 0;
  bool await_ready() const noexcept { return milliseconds <= 0; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

}  // namespace eng
