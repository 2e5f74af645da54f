#include "Scenes/GarageScene.h"

#include <algorithm>
#include <cmath>

#include "Content/GameContent.h"
#include "Content/PartTemplates.h"
#include "Scenes/CarRig.h"
#include "Scenes/GarageCameras.h"
#include "Scenes/GarageSceneData.h"
#include "Scenes/GarageTable.h"
#include "Scenes/MenuScreen.h"
#include "Scenes/Services.h"
#include "Scripts/Car/Items/CarItem.h"
#include "Scripts/Car/Items/Screw.h"
#include "Scripts/Garage/Camera/GarageCamera.h"
#include "Scripts/Garage/FinishButtonHint.h"
#include "Scripts/Garage/ItemsDeleter.h"
#include "Scripts/Garage/ItemsScrewer.h"
#include "Scripts/Garage/ObjectDragger.h"
#include "Scripts/Scenes/GarageSceneManager.h"
#include "Utils/ScreenUtil.h"
#include "Utils/UISafeAreaRect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace Builders {
namespace {

using Content::CarLayers;
using Scenes::GarageSceneManager;

// Car parts lie on the default layer; the table's cards and the screw probe do not.
constexpr uint32_t kPartsMask = eng::LayerMask::Of(0);
constexpr int kProbeLayer = 2;      // "Ignore Raycast"
constexpr float kPanelBleed = 600;  // canvas units the table's wood reaches past the safe area

struct View {
  float halfWidth, halfHeight;  // the widest view the camera can reach, pan included
};

View WidestView(const Garage::GarageCamera& c) {
  const auto& screen = eng::Screen::Current();
  const float aspect = float(screen.width) / float(std::max(1, screen.height));
  const float maxSize = std::max(
      {c.maxView_mobile, c.maxView_tablet, c.starCameraview_mobile, c.starCameraview_tablet});
  const float panX = std::max(std::abs(c.minPosX), std::abs(c.maxPosX));
  const float panY = std::max(std::abs(c.minPosY), std::abs(c.maxPosY));
  return {panX + maxSize * aspect, panY + maxSize};
}

eng::SpriteRenderer* Backdrop(eng::World& world, eng::Transform& under, const std::string& art,
                              int16_t order) {
  auto* r = world.CreateObject("Backdrop", &under)->AddComponent<eng::SpriteRenderer>();
  const GameContent* content = GameContent::Current();
  r->sprite = content ? content->Sprite(art) : nullptr;
  r->sortingLayerName = CarLayers::kBackground;
  r->sortingOrder = order;
  return r;
}

// The wall stands on the floor line, copies side by side wide enough for the widest view; the
// floor lies below it and a plain floor fill reaches the bottom of that view. Above the wall
// the camera's clear colour is the wall's own top colour, so no view ever shows an edge.
void PlaceBackdrop(eng::World& world, const GarageSceneData& d, const Garage::GarageCamera& c) {
  auto& scenery = world.CreateObject("Scenery")->transform();
  const View view = WidestView(c);
  auto tile = [&](const std::string& art, int16_t order, float top, float stretchDown) {
    auto probe = Backdrop(world, scenery, art, order);
    if (!probe->sprite) return;
    const eng::Vec2 size = probe->sprite->size();
    const int copies = 1 + 2 * static_cast<int>(std::ceil((view.halfWidth - size.x / 2) / size.x));
    world.Destroy(&probe->object());
    for (int i = 0; i < copies; ++i) {
      auto* r = Backdrop(world, scenery, art, order);
      const float sy = stretchDown > 0 ? stretchDown / size.y : 1;
      r->transform().SetLocalScale({1.002f, sy, 1});  // a hair wide, so copies never gap
      const float x = (i - copies / 2) * size.x;
      r->transform().SetLocalPosition({x, top - size.y * sy / 2, 0});
    }
  };
  const float floorArtHeight = 2.8f;  // the floor picture's own height, world units
  const float wallArtDip = 0.6f;      // how far the wall picture reaches below its floor line
  tile(d.floorFillArt, -1002, d.floorY - floorArtHeight + 0.2f,
       std::max(1.f, view.halfHeight + d.floorY - floorArtHeight + 2));
  tile(d.floorArt, -1001, d.floorY, 0);
  tile(d.wallArt, -1000, d.floorY + 8.6f - wallArtDip, 0);
}

std::shared_ptr<CarItemSO> ProbeRecord() {
  static const auto record = [] {
    auto r = std::make_shared<CarItemSO>();
    r->id = "screw_probe";
    r->type = CarItemType::Dummy;  // never picked, never placed into a container
    return r;
  }();
  return record;
}

// The screw tool's probe: a part-like speck with screw points that the garage tests like a
// dropped part and then removes. Built once per world.
eng::Ref<eng::Object> ScrewProbeTemplate(eng::World& world, const GarageSceneData& d) {
  static eng::Ref<eng::Object> cached;
  if (cached && &cached->world() == &world) return cached;
  const GameContent* content = GameContent::Current();
  auto* root = world.CreateTemplate("ScrewProbe");
  root->SetLayer(kProbeLayer);
  root->AddComponent<eng::BoxCollider2D>()->size = d.probeBox;
  auto* item = root->AddComponent<Car::Items::CarItem>();
  item->itemData = ProbeRecord();
  auto* group = world.CreateObject("Screws", &root->transform());
  auto* sorting = group->AddComponent<eng::SortingGroup>();
  sorting->sortingLayerName = CarLayers::kEffects;
  for (size_t i = 0; i < d.probeScrews.size(); ++i) {
    auto* point = world.CreateObject("Screw" + std::to_string(i + 1), &group->transform());
    point->SetLayer(kProbeLayer);
    point->transform().SetLocalPosition(d.probeScrews[i]);
    auto* image = world.CreateObject("ScrewImage", &point->transform());
    auto* head = image->AddComponent<eng::SpriteRenderer>();
    head->sprite = content ? content->Sprite("art/parts/screw.svg") : nullptr;
    head->sortingLayerName = CarLayers::kEffects;
    image->SetActive(false);
    point->AddComponent<Car::Items::Screw>()->screwImage = image;
  }
  item->screwsTransform = &group->transform();
  cached = root;
  return cached;
}

GarageButtonData ButtonData(const GarageSceneData& d, const std::string& name) {
  auto it = d.buttons.find(name);
  return it != d.buttons.end() ? it->second : GarageButtonData{};
}

// A button of side `side` in its place in its corner's column.
Placement InColumn(const GarageSceneData& d, const std::string& name, float side) {
  const GarageButtonData b = ButtonData(d, name);
  return Placement::At(b.anchor, d.ButtonOffset(b, side), {side, side});
}

UIButtonScale* Button(eng::World& world, eng::Transform& parent, const GarageSceneData& d,
                      const std::string& name, const Placement& at, std::function<void()> onClick) {
  const GarageButtonData b = ButtonData(d, name);
  auto* button = MakeRoundButton(world, name + "Button", parent, at, b.art, std::move(onClick));
  if (!b.toggledArt.empty()) {
    button->isToogle = true;
    button->isOneWay = false;  // the tools switch off again with a second press
    button->normalSprite = Art(b.art);
    button->toogledSprite = Art(b.toggledArt);
  }
  return button;
}

void PlaceTools(eng::World& world, eng::Transform& dragParent, const GarageSceneData& d) {
  const GameContent* content = GameContent::Current();
  auto deleteClip = content ? content->Clip(d.deleteSound) : nullptr;
  auto* tools = world.CreateObject("GarageTools");
  auto* dragger = tools->AddComponent<Garage::ObjectDragger>();
  dragger->draggingLayerMask = kPartsMask;
  dragger->dragParent = &dragParent;
  dragger->audioItemDelete = deleteClip;
  auto* deleter = tools->AddComponent<Garage::ItemsDeleter>();
  deleter->deletingLayerMask = kPartsMask;
  deleter->audioItemDelete = deleteClip;
  tools->AddComponent<Garage::ItemsScrewer>();
}

// The controls over the world: the table first, so that the buttons draw above it.
void PlaceControls(eng::World& world, GarageSceneManager* garage, Garage::GarageCamera* camera,
                   Garage::FinishButtonHint* hint, const GarageSceneData& d) {
  auto* canvas = MakeCanvas(world, "Canvas", 0);
  auto* safe = MakeRect(world, "SafeArea", canvas->transform(), Placement::Stretched());
  safe->AddComponent<UISafeAreaRect>();
  auto& area = safe->transform();
  const PartsTable table = BuildPartsTable(world, area);
  garage->tableControl = table.controller;
  if (table.controller) {
    // The panel lies in the safe area; its wood reaches on to the screen's edges behind it.
    eng::Object& panel = table.controller->object();
    if (auto* wood = panel.GetComponent<eng::Image>()) {
      Placement bleed = Placement::Stretched();
      auto* edge = MakeImage(world, "PanelBleed", panel.transform(), bleed, wood->sprite);
      edge->object().GetComponent<eng::RectTransform>()->sizeDelta = {kPanelBleed, 0};
      edge->transform().SetSiblingIndex(0);
    }
  }

  // Millimetres, not canvas units: on a dense phone a canvas unit is smaller on the glass.
  const float side = ControlSizeFor(area, d.buttonMinMm, d.buttonMinUnits);
  auto place = [&](const char* name, std::function<void()> onClick) {
    return Button(world, area, d, name, InColumn(d, name, side), std::move(onClick));
  };
  place("back", [garage] { garage->OnBackClick(); });
  place("zoomIn", [camera] { camera->OnZoomPlus(); });
  place("zoomOut", [camera] { camera->OnZoomMinus(); });
  garage->buttonDelete = place("delete", [garage] { garage->OnDeleteButtonClick(); });
  garage->buttonScrew = place("screw", [garage] { garage->OnScrewButtonClick(); });

  // The finish button breathes inside a holder of its own, apart from its press scale.
  auto* holder = MakeRect(world, "FinishHolder", area, InColumn(d, "finish", side));
  Button(world, holder->transform(), d, "finish", Placement::Centred({0, 0}, {side, side}),
         [garage] { garage->OnFinishClick(); });
  hint->target = holder;
}

}  // namespace

void BuildGarageScene(eng::World& world) {
  PlaceServices(world);
  const GameContent* content = GameContent::Current();
  const GarageSceneData d = content
                                ? GarageSceneData::Load(content->contentDir / "scenes/garage.json")
                                : GarageSceneData{};
  const GarageCameras cameras = BuildGarageCameras(world);
  cameras.camera->backgroundColor = eng::Color::Hex(d.skyColor);
  PlaceBackdrop(world, d, *cameras.garageCamera);

  // The car at scale 1, so a part dropped here keeps its size when the car is loaded again.
  auto* holder = world.CreateObject("CarHolder");
  holder->transform().SetLocalPosition({d.carPosition.x, d.carPosition.y, 0});
  Car::CarObject* car = PlaceCarRig(world, "Car", &holder->transform());
  auto* dragParent = world.CreateObject("DragParent");
  PlaceTools(world, dragParent->transform(), d);

  auto* root = world.CreateObject("GarageSceneManager");
  root->SetActive(false);  // wired first, created on activation
  auto* garage = root->AddComponent<GarageSceneManager>();
  garage->carObject = car;
  if (content) {
    garage->backgroundMusic = content->Clip(d.music);
    garage->audioScrewAnimation = content->Clip(d.screwSound);
    garage->animateScrewTemplate = content->screwAnimatedTemplate;
  }
  garage->ScrewerTemplate = ScrewProbeTemplate(world, d);
  auto* hint = root->AddComponent<Garage::FinishButtonHint>();
  hint->carObject = car;
  hint->minBodies = d.hintBodies;
  hint->minWheels = d.hintWheels;
  hint->maxScale = d.hintMaxScale;
  hint->upSeconds = d.hintUpSeconds;
  hint->downSeconds = d.hintDownSeconds;
  PlaceControls(world, garage, cameras.garageCamera, hint, d);
  root->SetActive(true);
}

}  // namespace Builders
