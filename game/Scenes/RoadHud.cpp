/*
 * Builds the driving display on one canvas and the win and lose popups on a higher one. A RoadUI
 * is created inactive, given the needle's hub, the lamp, the warning sound and the popups, and
 * then switched on. The progress bar is wired to the road markers instead and handed back to the
 * caller. PlaceBarIcon later reads the markers and track values stored on that bar, so
 * PlaceRoadHud has to run before any icon is placed.
 */
#include "Scenes/RoadHud.h"

#include <algorithm>

#include "Content/GameContent.h"
#include "Scenes/MenuScreen.h"
#include "Scenes/RoadPopups.h"
#include "Scenes/UiBuilder.h"
#include "Scripts/Road/UI/CarMiniature.h"
#include "Scripts/Road/UI/Progressbar.h"
#include "Scripts/Road/UI/RoadUI.h"
#include "Utils/Buttons/BreathAnimation.h"
#include "Utils/UISafeAreaRect.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"

namespace Builders {
namespace {

using namespace Road::UI;

constexpr float kTopMargin = 40;
constexpr float kBarTrack = 1000;  // canvas units between the car picture's two end places
constexpr float kGaugeWidth = 300, kGaugeHeight = 220, kLampSize = 170;

void PlaceGauge(eng::World& world, eng::Transform& area, RoadUI& ui) {
  // Centre of the gauge from the top right corner: (-190, -150), which keeps its edges 40 clear.
  // The lamp below reuses it: -150 - 110 - 85 = -345 sets the lamp's top edge against the gauge's
  // bottom edge.
  const eng::Vec2 gaugeAt{-kGaugeWidth / 2 - kTopMargin, -kGaugeHeight / 2 - kTopMargin};
  auto* gauge = MakeArtPicture(world, "FuelGauge", area,
                               Placement::At({1, 1}, gaugeAt, {kGaugeWidth, kGaugeHeight}),
                               "art/ui/road_fuel_gauge.svg");
  // The needle turns about the dial's hub, near the gauge's bottom middle.
  auto* hub =
      MakeRect(world, "NeedleHub", gauge->transform(), Placement::At({0.5f, 0}, {0, 52}, {0, 0}));
  auto* needle =
      MakeArtPicture(world, "Needle", hub->transform(),
                     Placement::At({0.5f, 0.5f}, {0, 0}, {34, 150}), "art/ui/road_fuel_needle.svg");
  // The needle hangs on the hub by a point 0.12 of its 150 length from its end, so a tail of 18
  // units sticks out behind the hub.
  needle->rectTransform()->pivot = {0.5f, 0.12f};
  // RoadUI gets the hub, not the needle: turning the hub swings the needle round the dial's
  // centre.
  ui.benzoArrow = &hub->transform();
  auto* lamp = MakeArtPicture(
      world, "LowFuelLamp", area,
      Placement::At({1, 1}, {gaugeAt.x, gaugeAt.y - kGaugeHeight / 2 - kLampSize / 2},
                    {kLampSize, kLampSize}),
      "art/ui/road_low_fuel_lamp.svg");
  ui.LowBenzLight = &lamp->object();
  lamp->object().AddComponent<Utils::Buttons::BreathAnimation>()->AnimMaxScale = 1.12f;
  lamp->object().SetActive(false);
  // The loop starts playing at once but muted, so unmuting is enough to make the warning heard.
  auto* warning = world.CreateObject("LowFuelSound", &area)->AddComponent<eng::AudioSource>();
  warning->clip = GameContent::Current()->Clip("low_fuel");
  warning->loop = true;
  warning->playOnAwake = true;
  warning->mute = true;
  ui.LowFuelAudioSource = warning;
}

Progressbar* PlaceBar(eng::World& world, eng::Transform& area, const RoadHudMarkers& markers) {
  const float barWidth = kBarTrack + 160;
  auto* bar = MakeArtPicture(world, "Progressbar", area,
                             Placement::At({0.5f, 1}, {-50, -kTopMargin - 80}, {barWidth, 90}),
                             "art/ui/road_progress_track.svg");
  auto* progress = bar->object().AddComponent<Progressbar>();
  progress->startTransform = markers.start;
  progress->endTransform = markers.end;
  progress->targetTransform = markers.car;
  progress->trackWidth = kBarTrack;
  // A progress of 0 falls at -500 and 1 at 500, measured from the bar's middle; the picture is 160
  // wider than the track, 80 spare at each end.
  progress->trackOffset = -kBarTrack / 2;
  MakeArtPicture(world, "FinishFlag", bar->transform(),
                 Placement::At({0.5f, 0.5f}, {kBarTrack / 2 + 30, 30}, {90, 110}),
                 "roads/art/finish_flag.svg");
  // Made before the car picture, so that icons added later go into this layer and stay beneath the
  // car instead of landing on top of it.
  auto* icons = MakeRect(world, "FuelIcons", bar->transform(), Placement::Stretched());
  progress->iconLayer = &icons->transform();
  const Placement carAt = Placement::At({0.5f, 0.5f}, {-kBarTrack / 2, 30}, {230, 162});
  if (!markers.carRoot) {
    progress->_avaImage = MakeArtPicture(world, "CarPicture", bar->transform(), carAt,
                                         "art/ui/road_progress_car.svg");
    return progress;
  }
  // The child's own car, as it stands at the start.
  auto* car = MakeImage(world, "CarPicture", bar->transform(), carAt, nullptr, {1, 1, 1, 0});
  car->raycastTarget = false;
  car->object().AddComponent<CarMiniature>()->car = markers.carRoot;
  progress->_avaImage = car;
  return progress;
}

}  // namespace

Progressbar* PlaceRoadHud(eng::World& world, const RoadHudMarkers& markers) {
  auto* canvas = MakeCanvas(world, "RoadHudCanvas", 1);
  canvas->GetComponent<eng::Canvas>()->matchWidthOrHeight = 0;
  auto* safe = MakeRect(world, "SafeArea", canvas->transform(), Placement::Stretched());
  safe->AddComponent<UISafeAreaRect>();
  auto* uiObject = world.CreateObject("RoadUI", &canvas->transform());
  uiObject->SetActive(false);
  auto* ui = uiObject->AddComponent<RoadUI>();
  PlaceGauge(world, safe->transform(), *ui);
  Progressbar* bar = PlaceBar(world, safe->transform(), markers);
  // The popups cover the driving buttons too.
  auto* popups = MakeCanvas(world, "RoadPopupCanvas", 10);
  popups->GetComponent<eng::Canvas>()->matchWidthOrHeight = 0;
  ui->popupRoadWin = PlaceWinPopup(world, popups->transform());
  ui->popupRoadLose = PlaceLosePopup(world, popups->transform());
  // Switched on once the gauge, lamp, sound and popups are set, so that RoadUI does not wake with
  // empty fields.
  uiObject->SetActive(true);
  ui->OnFuelUpdate(-75);  // a full tank until the first physics step
  return bar;
}

eng::Object* PlaceBarIcon(eng::World& world, Progressbar& bar, float worldX) {
  float p = 0;
  const float start = bar.startTransform ? bar.startTransform->position().x : 0;
  const float end = bar.endTransform ? bar.endTransform->position().x : 1;
  // From a start at 10 to an end at 210, a can at 60 gives p = 0.25 and the icon's x is 0.25 *
  // 1000 - 500 = -250. Cans beyond either end are held at that end, and if the end is not to the
  // right of the start p stays 0, which also avoids a division by zero.
  if (end > start) p = std::clamp((worldX - start) / (end - start), 0.f, 1.f);
  auto* icon = MakeArtPicture(
      world, "FuelIcon", bar.iconLayer ? *bar.iconLayer.get() : bar.transform(),
      Placement::At({0.5f, 0.5f}, {p * bar.trackWidth + bar.trackOffset, 0}, {60, 70}),
      "art/ui/road_progress_fuel.svg");
  return &icon->object();
}

}  // namespace Builders
