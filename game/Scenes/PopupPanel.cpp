#include "Scenes/PopupPanel.h"

#include "Scenes/MenuScreen.h"
#include "engine/ui/LayoutFrame.h"

namespace Builders {

eng::Image* MakePopupPanel(eng::World& world, eng::Transform& parent, const Placement& at) {
  auto* panel = MakeImage(world, "Panel", parent, at, Art("art/ui/popup_bg.svg"));
  // The cream inside of the 900 x 600 drawing: 34..866 across, 32..562 down from its top.
  panel->object().AddComponent<eng::LayoutFrame>()->inside = {34.f / 900, 38.f / 600, 832.f / 900,
                                                              530.f / 600};
  return panel;
}

}  // namespace Builders
