// The road's two popups on their own canvas (over the driving buttons), for RoadHud. Both are
// a panel rising over a shade with a row of round buttons, back on the left and play again in
// the middle. The win popup adds turning rays (kept inside the panel's frame), confetti, the
// slot's coin jar with its sticker row, and on the right the largest button, the next road.
// The lose popup shows what ended the run; play again is its largest button and the advert's
// continue, smaller, sits on the right.
#pragma once

#include "Scripts/Road/UI/PopupRoadLose.h"
#include "Scripts/Road/UI/PopupRoadWin.h"
#include "engine/core/World.h"

namespace Builders {

struct RoadPopupLayout {
  static constexpr float kRowY = -175;  // the buttons' middles, panel units
  static constexpr float kBackX = -340, kRestartX = 0, kNextX = 310, kContinueX = 330;
  static constexpr float kBack = 180, kRestartWin = 220, kNext = 290;
  static constexpr float kRestartLose = 290, kContinue = 200;
};

Road::UI::PopupRoadWin* PlaceWinPopup(eng::World& world, eng::Transform& canvas);
Road::UI::PopupRoadLose* PlaceLosePopup(eng::World& world, eng::Transform& canvas);

}  // namespace Builders
