// LocalizationOperation<T>: the answer of an asynchronous localization request. It is a
// shared handle: copies see the same answer, and the answer outlives the requester.
// IsDone() turns true in a later frame than the request, on the main thread, between
// frames; Result() is the answer then (a value-initialised T before). Completed(callback)
// calls back once on completion, or at once when already done.
//
// It can be awaited from a timed routine (co_await op; it goes on in the routine phase of
// a frame after it is done, never in the frame it awaited in) and from a Task (it goes on
// right after completion). A request pending when its World ends never completes.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace eng {

template <class T>
class LocalizationOperation {
 public:
  using Callback = std::function<void(const T&)>;

  LocalizationOperation() : state_(std::make_shared<State>()) {}

  bool IsDone() const { return state_->done; }
  const T& Result() const { return state_->result; }

  void Completed(Callback callback) const {
    if (state_->done)
      callback(state_->result);
    else
      state_->callbacks.push_back(std::move(callback));
  }

  // The service's side: delivers the answer; later calls are ignored, an answer never changes.
  void Complete(T result) const {
    if (state_->done) return;
    state_->result = std::move(result);
    state_->done = true;
    auto callbacks = std::move(state_->callbacks);
    for (auto& c : callbacks) c(state_->result);
  }

  struct Awaiter {
    LocalizationOperation op;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
      detail::BeginWait(h.promise().wait, RoutineWait::Kind::Until, 0,
                        [watched = op] { return watched.IsDone(); });
    }
    bool await_suspend(std::coroutine_handle<> h) const {
      if (op.IsDone()) return false;
      op.Completed([h](const T&) { h.resume(); });
      return true;
    }
    const T& await_resume() const { return op.Result(); }
  };
  Awaiter operator co_await() const { return {*this}; }

 private:
  struct State {
    bool done = false;
    T result{};
    std::vector<Callback> callbacks;
  };
  std::shared_ptr<State> state_;
};

// Resumes the awaiting coroutine between frames, at the start of the next frame of the
// current World; with no World it goes straight on.
struct NextFrameResume {
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

}  // namespace eng
