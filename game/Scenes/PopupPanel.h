// The framed panel every popup is drawn on (art/ui/popup_bg.svg): a yellow frame around a
// cream inside, marked with the frame's inner edge so that the layout log can show that
// what the popup draws stays inside it.
#pragma once

#include "Scenes/UiBuilder.h"

namespace Builders {

eng::Image* MakePopupPanel(eng::World& world, eng::Transform& parent, const Placement& at);

}  // namespace Builders
