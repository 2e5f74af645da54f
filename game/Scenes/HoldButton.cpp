/*
 * Builds a round button with no click handler and, while it is still inactive, gives it the hold
 * gate, its refusal sound and the list of ring dots, so that the gate first wakes with its wiring
 * complete.
 */
#include "Scenes/HoldButton.h"

#include <cmath>

#include "Content/GameContent.h"
#include "Scenes/MenuScreen.h"

namespace Builders {

Tools::GrownUpsGate* MakeHoldButton(eng::World& world, const std::string& name,
                                    eng::Transform& parent, const Placement& at,
                                    const std::string& art, const HoldRing& ring) {
  auto* button = MakeRoundButton(world, name, parent, at, art, nullptr);
  button->object().SetActive(false);  // wired first, created on activation
  auto* gate = button->object().AddComponent<Tools::GrownUpsGate>();
  if (const GameContent* content = GameContent::Current()) gate->audioNo = content->Clip("knock");
  for (int i = 0; i < ring.dots; ++i) {
    // Clockwise from the top, as a clock's hand fills its face.
    const float a = float(i) * 2 * 3.14159265f / float(ring.dots);
    // With 16 dots and a radius of 58, dot 0 lies at (0, 58) above the button's centre and dot 4,
    // a quarter turn on, at (58, 0).
    const eng::Vec2 dotAt = at.position + eng::Vec2{std::sin(a), std::cos(a)} * ring.radius;
    auto* dot = MakeImage(world, "HoldDot", parent,
                          Placement::At(at.anchor, dotAt, {ring.dotSize, ring.dotSize}),
                          Art("art/ui/hold_dot.svg"));
    dot->raycastTarget = false;
    gate->ringDots.push_back(&dot->object());
  }
  button->object().SetActive(true);
  return gate;
}

}  // namespace Builders
