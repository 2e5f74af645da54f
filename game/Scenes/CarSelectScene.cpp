#include "Scenes/CarSelectScene.h"

#include <algorithm>

#include "Content/GameContent.h"
#include "Content/PartTemplates.h"
#include "Scenes/CarPicture.h"
#include "Scenes/CarResetPopup.h"
#include "Scenes/HoldButton.h"
#include "Scenes/MenuScreen.h"
#include "Scenes/Services.h"
#include "Scripts/CarSelect/CarSelectSceneManager.h"
#include "Scripts/Rewards/CoinJar.h"
#include "Scripts/Road/EasyDriving.h"
#include "Scripts/Tools/ChangeLocaleDropDown.h"
#include "Utils/Managers/LevelManager.h"
#include "Utils/Managers/SoundManager.h"
#include "Utils/ScreenFit.h"
#include "Utils/SwipeDetector.h"
#include "Utils/UIButtonScale.h"
#include "Utils/UISafeAreaRect.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Physics2DRaycaster.h"

namespace Builders {
namespace {

using CarSelect::CarSelectItem;
using CarSelect::CarSelectSceneManager;
using Content::CarLayers;

// The carousel lives in the world (the cards show real cars), laid out in the same units as
// the UI: its parent is scaled so that one local unit is one pixel at 1080 lines.
constexpr float kCameraSize = 5.4f;
constexpr float kMinViewWidth = 19.2f;  // narrower screens see more height instead
constexpr float kLayoutUnit = 0.01f;

constexpr float kWidestLayout = 21.f / 9;  // wider windows see more of the world around it

// Half the view height: 5.4 units on wide screens, more on tablets so that the carousel's
// neighbours still peek in from the sides, and more beyond 21:9 (with the square of the
// excess: the side cards come in from the sides as fast as the view widens), where the side
// card's trash would otherwise come from under the music button, laid out by height.
float CameraSize() {
  const auto& screen = eng::Screen::Current();
  const float aspect = float(screen.width) / float(std::max(1, screen.height));
  const float beyond = std::max(1.f, aspect / kWidestLayout);
  return std::max({kCameraSize, kMinViewWidth / 2 / aspect, kCameraSize * beyond * beyond});
}

// Scaled to cover the camera's view, again whenever the window changes shape.
void PlaceBackdrop(eng::World& world) {
  const GameContent* content = GameContent::Current();
  auto* r = PlaceSprite(world, "Backdrop", world.CreateObject("Scenery")->transform(),
                        content ? content->Sprite("art/backgrounds/menu_bg.svg") : nullptr,
                        CarLayers::kBackground, -1000);
  if (!r->sprite) return;
  r->density = kBackdropDensity;
  auto cover = [r] {
    const auto& screen = eng::Screen::Current();
    const float viewH = 2 * CameraSize();
    const float viewW = viewH * float(screen.width) / float(std::max(1, screen.height));
    const eng::Vec2 size = r->sprite->size();
    const float s = std::max(viewW / size.x, viewH / size.y);
    r->transform().SetLocalScale({s, s, 1});
  };
  cover();
  r->object().AddComponent<Utils::ScreenFit>()->refit = cover;
}

// The coin jar's stickers, along the card's bottom edge over the car, each a little askew as a
// child would stick it.
void PlaceStickers(eng::World& world, eng::Object& card, CarSelectItem& item) {
  constexpr float kStep = 96, kScale = 0.8f;
  for (int i = 0; i < Rewards::CoinJar::kMaxStickers; ++i) {
    auto* sticker = PlaceSprite(world, "Sticker", card.transform(), CardArt(Rewards::StickerArt(i)),
                                CarLayers::kEffects, 90);
    sticker->transform().SetLocalPosition(
        {-kCarPictureSize.x / 2 + 85 + float(i) * kStep, -kCarPictureSize.y / 2 + 80, 0});
    sticker->transform().SetLocalScale({kScale, kScale, 1});
    sticker->transform().SetLocalEulerZ(i % 2 ? -9.f : 7.f);
    sticker->object().SetActive(false);
    item.stickers.emplace_back(&sticker->object());
  }
}

eng::Ref<CarSelectItem> MakeCardTemplate(eng::World& world, eng::Transform& under) {
  auto* card = world.CreateObject("CarCard", &under);
  card->SetActive(false);
  card->AddComponent<eng::BoxCollider2D>()->size = kCarPictureSize;
  const CarPicture visual = PlaceCarPicture(world, "Visual", card->transform());

  auto* press = card->AddComponent<UIButtonScale>();
  press->IsMe = false;
  press->objectTransform = &visual.root->transform();
  press->scale = 1.05f;

  auto* del = PlaceSprite(world, "DeleteButton", card->transform(),
                          CardArt("art/ui/delete_button.svg"), CarLayers::kEffects, 100);
  del->transform().SetLocalPosition({kCarPictureSize.x / 2 - 40, kCarPictureSize.y / 2 - 40, 0});
  // Big enough for a child's finger (12 mm) on a phone even on the smaller side cards; the
  // touch area reaches a little past the picture.
  del->transform().SetLocalScale({1.2f, 1.2f, 1});
  del->object().AddComponent<eng::CircleCollider2D>()->radius = 100;
  del->object().AddComponent<UIButtonScale>();

  auto* item = card->AddComponent<CarSelectItem>();
  item->carObject = visual.car;
  item->deleteButton = &del->object();
  PlaceStickers(world, *card, *item);
  return item;
}

// The easy driving switch beside the language list, hidden until the gate opens; it shows and
// keeps the preference.
eng::Object* PlaceEasyDrivingSwitch(eng::World& world, eng::Transform& safeArea) {
  auto* image = MakeImage(world, "EasyDrivingSwitch", safeArea,
                          Placement::At({0, 1}, {630, -90}, {180, 90}), nullptr);
  image->preserveAspect = true;
  eng::Object& obj = image->object();
  auto* button = obj.AddComponent<UIButtonScale>();
  button->isToogle = true;
  button->normalSprite = Art("art/ui/easy_driving_on.svg");
  button->toogledSprite = Art("art/ui/easy_driving_off.svg");
  button->SetToogleState(!Road::EasyDriving::IsOn());
  button->onClick.Add(button, [](UIButtonScale& b) {
    SoundManager::Click();
    Road::EasyDriving::SetOn(!b.toogleState);
    eng::Log::Info(b.toogleState ? "Easy driving switched off" : "Easy driving switched on");
  });
  obj.SetActive(false);
  return &obj;
}

// Out of a child's way in a corner: a small gear that opens the language list and the easy
// driving switch only when held for two seconds (a ring of dots fills meanwhile); a tap wiggles
// it, or closes them.
void PlaceGrownUpsCorner(eng::World& world, eng::Transform& safeArea) {
  // Drawn with the game's own panels, each language with its flag; a pick closes the corner.
  auto* list = MakeImage(world, "LanguageDropdown", safeArea,
                         Placement::At({0, 1}, {320, -90}, {400, 96}), Art("art/ui/card_bg.svg"));
  auto* caption = MakeText(world, "Caption", list->transform(), Placement::Stretched(), "", 40);
  caption->outlineWidth = 0;
  caption->color = eng::Color::Hex(0x3d2a3a);
  auto* dropdown = list->object().AddComponent<eng::Dropdown>();
  dropdown->captionText = caption;
  dropdown->listSprite = Art("art/ui/card_bg.svg");
  dropdown->selectedItemSprite = Art("art/ui/list_row_chosen.svg");
  dropdown->listPadding = 24;
  dropdown->itemHeight = 84;
  dropdown->itemTextColor = eng::Color::Hex(0x3d2a3a);
  auto* locales = list->object().AddComponent<Tools::ChangeLocaleDropDown>();
  locales->dropdown = dropdown;
  locales->flagFor = [](const std::string& code) { return Art("art/flags/" + code + ".svg"); };
  list->object().SetActive(false);
  eng::Ref<eng::Object> listRef = &list->object();
  eng::Ref<eng::Object> easyRef = PlaceEasyDrivingSwitch(world, safeArea);
  dropdown->onItemChosen.Add(dropdown, [listRef, easyRef](int) {
    if (listRef) listRef->SetActive(false);
    if (easyRef) easyRef->SetActive(false);
  });

  auto* gate =
      MakeHoldButton(world, "GrownUps", safeArea, Placement::At({0, 1}, {70, -70}, {100, 100}),
                     "art/ui/grownups_gear.svg", HoldRing{16, 58, 20});
  gate->onOpen.Add(gate, [listRef, easyRef] {
    if (listRef) listRef->SetActive(true);
    if (easyRef) easyRef->SetActive(true);
  });
  gate->onTap.Add(gate, [listRef, easyRef] {
    if (listRef) listRef->SetActive(false);
    if (easyRef) easyRef->SetActive(false);
  });
}

}  // namespace

void BuildCarSelectScene(eng::World& world) {
  PlaceServices(world);
  auto* cameraObj = world.CreateObject("Main Camera");
  auto* camera = cameraObj->AddComponent<eng::Camera>();
  camera->orthographicSize = CameraSize();
  camera->isMainCamera = true;
  cameraObj->AddComponent<Utils::ScreenFit>()->refit = [camera] {
    camera->orthographicSize = CameraSize();
  };
  cameraObj->AddComponent<eng::Physics2DRaycaster>();
  PlaceBackdrop(world);

  auto* canvas = MakeCanvas(world, "Canvas", 0);
  auto* safe = MakeRect(world, "SafeArea", canvas->transform(), Placement::Stretched());
  safe->AddComponent<UISafeAreaRect>();

  auto* root = world.CreateObject("CarSelectSceneManager");
  root->SetActive(false);  // wired first, created on activation
  auto* screen = root->AddComponent<CarSelectSceneManager>();
  const GameContent* content = GameContent::Current();
  if (content) {
    screen->backgroundMusic = content->Clip("menu_loop");
    screen->audioLevelSwipe = content->Clip("whoosh");
    screen->audioResetCar = content->Clip("pop");
    screen->levelsInfo = content->catalogue.defaultCars;
  }
  if (LevelManager::Instance) screen->loadingCanvas = LevelManager::Instance->_loaderCanvas;

  auto* levels = world.CreateObject("Levels");
  levels->transform().SetLocalPosition({0, 0.3f, 0});
  levels->transform().SetLocalScale({kLayoutUnit, kLayoutUnit, 1});
  screen->levelsParent = &levels->transform();
  auto* templates = world.CreateObject("CardTemplates", &levels->transform());
  screen->itemTemplate = MakeCardTemplate(world, templates->transform());

  PlaceMusicButton(world, safe->transform());
  PlaceGrownUpsCorner(world, safe->transform());
  screen->deletePopup = PlaceCarResetPopup(world, canvas->transform(), screen);

  // The carousel follows the finger: a swipe to the left brings the next car in.
  auto* swipe = root->AddComponent<Utils::SwipeDetector>();
  swipe->OnSwLeft.Add(screen, [screen] { screen->LevelsToLeft(); });
  swipe->OnSwRight.Add(screen, [screen] { screen->LevelsToRight(); });
  root->SetActive(true);
}

}  // namespace Builders
