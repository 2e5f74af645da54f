/*
 * Polls the arrow keys once a frame and turns each press and release into a call on the road's
 * scene manager; a key merely held adds no further calls. Without a manager the keys do nothing.
 */
#include "Scripts/Car/Road/CarKeyboardControl.h"

#include "Scripts/Road/RoadSceneManager.h"
#include "engine/input/Input.h"

namespace Car::Road {

void CarKeyboardControl::Update() {
  Scenes::RoadSceneManager* road = roadSceneManager.get();
  if (!road) return;
  using K = eng::Key;
  using M = Scenes::RoadSceneManager;
  // Pairs a key with the member functions for its press and release, so another key needs only
  // another row.
  struct Binding {
    K key;
    void (M::*on)();
    void (M::*off)();
  };
  static constexpr Binding kBindings[] = {{K::Up, &M::GazButtonOn, &M::GazButtonOff},
                                          {K::Down, &M::BreakButtonOn, &M::BreakButtonOff},
                                          {K::Left, &M::LeftButtonOn, &M::LeftButtonOff},
                                          {K::Right, &M::RightButtonOn, &M::RightButtonOff}};
  for (const Binding& b : kBindings) {
    if (eng::Input::GetKeyDown(b.key))
      (road->*b.on)();
    else if (eng::Input::GetKeyUp(b.key))
      (road->*b.off)();
  }
}

}  // namespace Car::Road
