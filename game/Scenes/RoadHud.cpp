#include "Scenes/RoadHud.h"

#include <algorithm>

#include "Content/GameContent.h"
#include "Scenes/MenuScreen.h"
#include "Scenes/UiBuilder.h"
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
constexpr float kPopupButton = 210, kContinueButton = 250;
constexpr float kPanelRest = 30, kPanelHidden = -1200;

eng::Image* Picture(eng::World& world, const char* name, eng::Transform& parent,
                    const Placement& at, const char* art) {
  auto* image = MakeImage(world, name, parent, at, Art(art));
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

void PlaceGauge(eng::World& world, eng::Transform& area, RoadUI& ui) {
  const eng::Vec2 gaugeAt{-kGaugeWidth / 2 - kTopMargin, -kGaugeHeight / 2 - kTopMargin};
  auto* gauge =
      Picture(world, "FuelGauge", area, Placement::At({1, 1}, gaugeAt, {kGaugeWidth, kGaugeHeight}),
              "art/ui/road_fuel_gauge.svg");
  // The needle turns about the dial's hub, near the gauge's bottom middle.
  auto* hub =
      MakeRect(world, "NeedleHub", gauge->transform(), Placement::At({0.5f, 0}, {0, 52}, {0, 0}));
  auto* needle =
      Picture(world, "Needle", hub->transform(), Placement::At({0.5f, 0.5f}, {0, 0}, {34, 150}),
              "art/ui/road_fuel_needle.svg");
  needle->rectTransform()->pivot = {0.5f, 0.12f};
  ui.benzoArrow = &hub->transform();
  auto* lamp =
      Picture(world, "LowFuelLamp", area,
              Placement::At({1, 1}, {gaugeAt.x, gaugeAt.y - kGaugeHeight / 2 - kLampSize / 2},
                            {kLampSize, kLampSize}),
              "art/ui/road_low_fuel_lamp.svg");
  ui.LowBenzLight = &lamp->object();
  lamp->object().AddComponent<Utils::Buttons::BreathAnimation>()->AnimMaxScale = 1.12f;
  lamp->object().SetActive(false);
  auto* warning = world.CreateObject("LowFuelSound", &area)->AddComponent<eng::AudioSource>();
  warning->clip = GameContent::Current()->Clip("low_fuel");
  warning->loop = true;
  warning->playOnAwake = true;
  warning->mute = true;
  ui.LowFuelAudioSource = warning;
}

Progressbar* PlaceBar(eng::World& world, eng::Transform& area, const RoadHudMarkers& markers) {
  const float barWidth = kBarTrack + 160;
  auto* bar = Picture(world, "Progressbar", area,
                      Placement::At({0.5f, 1}, {-50, -kTopMargin - 80}, {barWidth, 90}),
                      "art/ui/road_progress_track.svg");
  auto* progress = bar->object().AddComponent<Progressbar>();
  progress->startTransform = markers.start;
  progress->endTransform = markers.end;
  progress->targetTransform = markers.car;
  progress->trackWidth = kBarTrack;
  progress->trackOffset = -kBarTrack / 2;
  Picture(world, "FinishFlag", bar->transform(),
          Placement::At({0.5f, 0.5f}, {kBarTrack / 2 + 30, 30}, {90, 110}),
          "roads/art/finish_flag.svg");
  auto* car = Picture(world, "CarPicture", bar->transform(),
                      Placement::At({0.5f, 0.5f}, {-kBarTrack / 2, 30}, {230, 162}),
                      "art/ui/road_progress_car.svg");
  progress->_avaImage = car;
  return progress;
}

// Full-screen shade, then the panel (below the screen until the popup opens).
struct PopupFrame {
  eng::Object* root;
  eng::Transform* panel;
};

PopupFrame PopupContent(eng::World& world, eng::Transform& canvas, const char* name) {
  auto* root = MakeImage(world, name, canvas, Placement::Stretched(), nullptr,
                         eng::Color{0.12f, 0.08f, 0.16f, 0.55f});
  auto* panel =
      MakeImage(world, "Panel", root->transform(),
                Placement::Centred({0, kPanelHidden}, {1000, 660}), Art("art/ui/popup_bg.svg"));
  panel->raycastTarget = false;
  return {&root->object(), &panel->transform()};
}

eng::Transform* PopupButton(eng::World& world, eng::Transform& panel, const char* name, float x,
                            float size, const char* art, std::function<void()> onClick) {
  return &MakeRoundButton(world, name, panel, Placement::Centred({x, -175}, {size, size}), art,
                          std::move(onClick))
              ->transform();
}

template <class P>
void WireButtons(eng::World& world, P& popup, eng::Transform& panel) {
  eng::Ref<P> ref = &popup;
  popup.buttonBack =
      PopupButton(world, panel, "BackButton", -300, kPopupButton, "art/ui/button_back.svg", [ref] {
        if (ref) ref->OnBackClick();
      });
  popup.buttonRestart = PopupButton(world, panel, "RestartButton", 300, kPopupButton,
                                    "art/ui/button_restart.svg", [ref] {
                                      if (ref) ref->OnRestartClick();
                                    });
  popup.bg = &panel;
}

PopupRoadWin* PlaceWinPopup(eng::World& world, eng::Transform& canvas) {
  auto* holder = world.CreateObject("PopupRoadWin", &canvas);
  holder->SetActive(false);
  holder->AddComponent<eng::RectTransform>()->Stretch();
  auto* popup = holder->AddComponent<PopupRoadWin>();
  PopupFrame frame = PopupContent(world, holder->transform(), "Content");
  popup->content = frame.root;
  auto* lights = Picture(world, "Lights", *frame.panel, Placement::Centred({0, 120}, {700, 700}),
                         "art/ui/popup_lights.svg");
  popup->lights = &lights->transform();
  Picture(world, "WinPicture", *frame.panel, Placement::Centred({0, 120}, {340, 340}),
          "art/ui/popup_win.svg");
  WireButtons(world, *popup, *frame.panel);
  popup->audioWin = GameContent::Current()->Clip("win");
  holder->SetActive(true);
  return popup;
}

PopupRoadLose* PlaceLosePopup(eng::World& world, eng::Transform& canvas) {
  auto* holder = world.CreateObject("PopupRoadLose", &canvas);
  holder->SetActive(false);
  holder->AddComponent<eng::RectTransform>()->Stretch();
  auto* popup = holder->AddComponent<PopupRoadLose>();
  PopupFrame frame = PopupContent(world, holder->transform(), "Content");
  popup->content = frame.root;
  popup->crashImage = &Picture(world, "CrashPicture", *frame.panel,
                               Placement::Centred({0, 130}, {420, 320}), "art/ui/popup_crash.svg")
                           ->transform();
  popup->benzoImage =
      &Picture(world, "EmptyTankPicture", *frame.panel, Placement::Centred({0, 130}, {420, 320}),
               "art/ui/popup_empty_tank.svg")
           ->transform();
  WireButtons(world, *popup, *frame.panel);
  eng::Ref<PopupRoadLose> ref = popup;
  auto* watch = PopupButton(world, *frame.panel, "ContinueButton", 0, kContinueButton,
                            "art/ui/button_continue_ad.svg", [ref] {
                              if (ref) ref->OnWatchAdsClick();
                            });
  watch->object().AddComponent<Utils::Buttons::BreathAnimation>()->AnimMaxScale = 1.08f;
  popup->audioLose = GameContent::Current()->Clip("lose");
  holder->SetActive(true);
  return popup;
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
  uiObject->SetActive(true);
  ui->OnFuelUpdate(-75);  // a full tank until the first physics step
  return bar;
}

eng::Object* PlaceBarIcon(eng::World& world, Progressbar& bar, float worldX) {
  float p = 0;
  const float start = bar.startTransform ? bar.startTransform->position().x : 0;
  const float end = bar.endTransform ? bar.endTransform->position().x : 1;
  if (end > start) p = std::clamp((worldX - start) / (end - start), 0.f, 1.f);
  auto* icon =
      Picture(world, "FuelIcon", bar.transform(),
              Placement::At({0.5f, 0.5f}, {p * bar.trackWidth + bar.trackOffset, 0}, {60, 70}),
              "art/ui/road_progress_fuel.svg");
  return &icon->object();
}

}  // namespace Builders
