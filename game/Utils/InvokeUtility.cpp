/*
 * Starts a routine on the given component that waits, then calls the function; a null component or
 * empty function does nothing.
 */
#include "Utils/InvokeUtility.h"

namespace Utils {

void InvokeUtility::Invoke(eng::Component* mb, std::function<void()> f, float delay) {
  if (mb) mb->StartCoroutine(InvokeRoutine(std::move(f), delay));
}

eng::Routine InvokeUtility::InvokeRoutine(std::function<void()> f, float delay) {
  co_await eng::WaitSeconds{delay};
  if (f) f();
}

}  // namespace Utils
