/*
 * Lays out the four driving buttons and the back button inside the safe area and ties them to
 * member functions of the RoadSceneManager. Each driving button takes a pair of them, one for the
 * press and one for the release, so the manager hears both ends of a hold. The handlers keep the
 * manager in a Ref and do nothing once it is gone. When easy driving is given, the two tilt
 * buttons are also handed to the hint that points at them.
 */
#include "Scenes/RoadControls.h"

#include "Scenes/MenuScreen.h"
#include "Scenes/UiBuilder.h"
#include "Scripts/Road/UI/RoadHoldButton.h"
#include "Scripts/Road/UI/TiltHint.h"
#include "Utils/UISafeAreaRect.h"
#include "engine/ui/Canvas.h"

namespace Builders {
namespace {

constexpr float kMargin = 40, kGap = 50;
constexpr eng::Vec2 kHintHandSize{160, 200};
constexpr eng::Vec2 kHintFingertip{61.0f / 160, 14.0f / 200};  // in the hand's picture

using Handler = void (Scenes::RoadSceneManager::*)();

Road::UI::RoadHoldButton* HoldButton(eng::World& world, eng::Transform& parent, const char* name,
                                     const char* art, eng::Vec2 anchor, eng::Vec2 position,
                                     Scenes::RoadSceneManager& road, Handler on, Handler off) {
  auto* image =
      MakeImage(world, name, parent,
                Placement::At(anchor, position, {kRoadButtonSize, kRoadButtonSize}), Art(art));
  image->preserveAspect = true;
  auto* button = image->object().AddComponent<Road::UI::RoadHoldButton>();
  // The button may outlive the manager while the scene is taken down, so both handlers test the
  // Ref before calling through the member pointer.
  eng::Ref<Scenes::RoadSceneManager> ref = &road;
  button->onPress = [ref, on] {
    if (ref) (ref.get()->*on)();
  };
  button->onRelease = [ref, off] {
    if (ref) (ref.get()->*off)();
  };
  return button;
}

// The hand of the tilt hint, over the buttons, its pivot at the fingertip.
void PlaceTiltHint(eng::World& world, eng::Transform& area, Road::UI::RoadHoldButton* left,
                   Road::UI::RoadHoldButton* right, Road::EasyDriving& easy) {
  auto* hand = MakeImage(world, "TiltHintHand", area, Placement::At({0, 0}, {0, 0}, kHintHandSize),
                         Art("art/ui/hint_hand.svg"));
  hand->preserveAspect = true;
  hand->raycastTarget = false;  // the finger under it presses the button
  auto* rect = hand->object().GetComponent<eng::RectTransform>();
  // With the pivot at the fingertip, the hand's position is the spot it points at, and placing it
  // needs no allowance for the picture's size.
  rect->pivot = kHintFingertip;
  hand->object().SetActive(false);
  // The hint has an object of its own because the hand starts hidden: a component on the hand
  // would be inactive together with it and could not bring it up.
  auto* holder = world.CreateObject("TiltHint", &area);
  holder->SetActive(false);  // wired first, subscribed on activation
  auto* hint = holder->AddComponent<Road::UI::TiltHint>();
  hint->easyDriving = &easy;
  hint->leftButton = left;
  hint->rightButton = right;
  hint->hand = rect;
  holder->SetActive(true);
}

}  // namespace

void PlaceRoadControls(eng::World& world, Scenes::RoadSceneManager& road, Road::EasyDriving* easy) {
  auto* canvas = MakeCanvas(world, "RoadCanvas", 0);
  canvas->GetComponent<eng::Canvas>()->matchWidthOrHeight = 0;
  auto* safe = MakeRect(world, "SafeArea", canvas->transform(), Placement::Stretched());
  safe->AddComponent<UISafeAreaRect>();
  eng::Transform& area = safe->transform();
  // centre is 40 + 100 = 140 and step is 250, so the tilt buttons stand at 140 and 390 from the
  // left, the brake and gas at 390 and 140 from the right, with 50 free between neighbours.
  const float centre = kMargin + kRoadButtonSize / 2, step = kRoadButtonSize + kGap;
  using M = Scenes::RoadSceneManager;
  auto* left = HoldButton(world, area, "TiltLeftButton", "roads/art/button_tilt_left.svg", {0, 0},
                          {centre, centre}, road, &M::LeftButtonOn, &M::LeftButtonOff);
  auto* right =
      HoldButton(world, area, "TiltRightButton", "roads/art/button_tilt_right.svg", {0, 0},
                 {centre + step, centre}, road, &M::RightButtonOn, &M::RightButtonOff);
  HoldButton(world, area, "BrakeButton", "roads/art/button_brake.svg", {1, 0},
             {-centre - step, centre}, road, &M::BreakButtonOn, &M::BreakButtonOff);
  HoldButton(world, area, "GasButton", "roads/art/button_gas.svg", {1, 0}, {-centre, centre}, road,
             &M::GazButtonOn, &M::GazButtonOff);
  // Comes after the tilt buttons because the hint needs both of them.
  if (easy) PlaceTiltHint(world, area, left, right, *easy);
  eng::Ref<Scenes::RoadSceneManager> ref = &road;
  MakeRoundButton(world, "BackButton", area,
                  Placement::At({0, 1}, {kMargin + 90, -kMargin - 90}, {180, 180}),
                  "art/ui/button_back.svg", [ref] {
                    if (ref) ref->OnBackClick();
                  });
}

}  // namespace Builders
