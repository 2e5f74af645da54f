// InvokeUtility: run a callback once after a delay in game time, as a timed routine of the
// given component, so it dies with that component's object.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Utils {

class InvokeUtility {
 public:
  static void Invoke(eng::Component* mb, std::function<void()> f, float delay);
  static eng::Routine InvokeRoutine(std::function<void()> f, float delay);
};

}  // namespace Utils
