#include "Scenes/RoadControls.h"

#include "Scenes/MenuScreen.h"
#include "Scenes/UiBuilder.h"
#include "Scripts/Road/UI/RoadHoldButton.h"
#include "Utils/UISafeAreaRect.h"
#include "engine/ui/Canvas.h"

namespace Builders {
namespace {

constexpr float kMargin = 40, kGap = 50;

using Handler = void (Scenes::RoadSceneManager::*)();

void HoldButton(eng::World& world, eng::Transform& parent, const char* name, const char* art,
                eng::Vec2 anchor, eng::Vec2 position, Scenes::RoadSceneManager& road, Handler on,
                Handler off) {
  auto* image =
      MakeImage(world, name, parent,
                Placement::At(anchor, position, {kRoadButtonSize, kRoadButtonSize}), Art(art));
  image->preserveAspect = true;
  auto* button = image->object().AddComponent<Road::UI::RoadHoldButton>();
  eng::Ref<Scenes::RoadSceneManager> ref = &road;
  button->onPress = [ref, on] {
    if (ref) (ref.get()->*on)();
  };
  button->onRelease = [ref, off] {
    if (ref) (ref.get()->*off)();
  };
}

}  // namespace

void PlaceRoadControls(eng::World& world, Scenes::RoadSceneManager& road) {
  auto* canvas = MakeCanvas(world, "RoadCanvas", 0);
  canvas->GetComponent<eng::Canvas>()->matchWidthOrHeight = 0;
  auto* safe = MakeRect(world, "SafeArea", canvas->transform(), Placement::Stretched());
  safe->AddComponent<UISafeAreaRect>();
  eng::Transform& area = safe->transform();
  const float centre = kMargin + kRoadButtonSize / 2, step = kRoadButtonSize + kGap;
  using M = Scenes::RoadSceneManager;
  HoldButton(world, area, "TiltLeftButton", "roads/art/button_tilt_left.svg", {0, 0},
             {centre, centre}, road, &M::LeftButtonOn, &M::LeftButtonOff);
  HoldButton(world, area, "TiltRightButton", "roads/art/button_tilt_right.svg", {0, 0},
             {centre + step, centre}, road, &M::RightButtonOn, &M::RightButtonOff);
  HoldButton(world, area, "BrakeButton", "roads/art/button_brake.svg", {1, 0},
             {-centre - step, centre}, road, &M::BreakButtonOn, &M::BreakButtonOff);
  HoldButton(world, area, "GasButton", "roads/art/button_gas.svg", {1, 0}, {-centre, centre}, road,
             &M::GazButtonOn, &M::GazButtonOff);
  eng::Ref<Scenes::RoadSceneManager> ref = &road;
  MakeRoundButton(world, "BackButton", area,
                  Placement::At({0, 1}, {kMargin + 90, -kMargin - 90}, {180, 180}),
                  "art/ui/button_back.svg", [ref] {
                    if (ref) ref->OnBackClick();
                  });
}

}  // namespace Builders
