#include "Scenes/CarResetPopup.h"

#include "Scenes/CarPicture.h"
#include "Scenes/HoldButton.h"
#include "Scenes/MenuScreen.h"
#include "Scenes/PopupPanel.h"
#include "Utils/FollowRect.h"
#include "Utils/LocalizedText.h"
#include "engine/render/Camera.h"

namespace Builders {
namespace {

// Tall enough for the question, the pictures and the held tick's ring under them, each inside
// the panel's frame.
constexpr eng::Vec2 kPanelSize{1040, 860};
constexpr eng::Vec2 kPictureSize{370, 264};  // a car card's shape
constexpr float kPicturesY = 100;
constexpr float kPictureX = 255;
constexpr float kButtonsY = -215;
// Where the pictures' cars stand in the world: far from the carousel, so that only the
// popup's own camera sees them.
constexpr eng::Vec3 kPicturesStage{0, 1000, 0};

// A card-like picture in the world kept over the UI rectangle `spot`.
Car::CarObject* PlacePicture(eng::World& world, const std::string& name, eng::Transform& stage,
                             eng::Camera& camera, eng::Transform& spot) {
  const CarPicture picture = PlaceCarPicture(world, name, stage);
  auto* follow = picture.root->AddComponent<Utils::FollowRect>();
  follow->rect = spot.object().GetComponent<eng::RectTransform>();
  follow->camera = &camera;
  follow->height = kCarPictureSize.y;
  return picture.car;
}

eng::Transform& Spot(eng::World& world, const std::string& name, eng::Transform& panel, float x) {
  return MakeRect(world, name, panel, Placement::Centred({x, kPicturesY}, kPictureSize))
      ->transform();
}

}  // namespace

eng::Ref<CarSelect::DeletePopup> PlaceCarResetPopup(eng::World& world, eng::Transform& canvas,
                                                    CarSelect::CarSelectSceneManager* screen) {
  auto* dim = MakeImage(world, "DeletePopup", canvas, Placement::Stretched(), nullptr,
                        eng::Color{0.1f, 0.05f, 0.2f, 0.55f});
  auto* panel = MakePopupPanel(world, dim->transform(), Placement::Centred({0, 0}, kPanelSize));
  auto* question = MakeText(world, "Question", panel->transform(),
                            Placement::Centred({0, 320}, {900, 110}), "", 48);
  question->wrap = true;
  question->object().AddComponent<Utils::LocalizedText>()->SetEntry("UI", "DeleteCarQuestion");
  eng::Transform& now = Spot(world, "CarAsItIs", panel->transform(), -kPictureX);
  eng::Transform& then = Spot(world, "CarAsItWillBe", panel->transform(), kPictureX);
  auto* arrow =
      MakeImage(world, "Arrow", panel->transform(), Placement::Centred({0, kPicturesY}, {110, 92}),
                Art("art/ui/arrow_next.svg"));
  arrow->preserveAspect = true;
  auto* yes = MakeHoldButton(world, "Yes", panel->transform(),
                             Placement::Centred({-180, kButtonsY}, {200, 200}),
                             "art/ui/button_yes.svg", HoldRing{24, 136, 26});
  yes->onOpen.Add(yes, [screen] { screen->DeletePopup_YES(); });
  MakeRoundButton(world, "No", panel->transform(), Placement::Centred({180, kButtonsY}, {200, 200}),
                  "art/ui/button_no.svg", [screen] { screen->DeletePopup_NO(); });

  auto* stage = world.CreateObject("DeletePopupPictures");
  stage->transform().SetLocalPosition(kPicturesStage);
  auto* camera =
      world.CreateObject("PicturesCamera", &stage->transform())->AddComponent<eng::Camera>();
  camera->drawOverUi = true;
  camera->clearBackground = false;

  // On an object of its own: the popup hides its backdrop on creation and must stay awake.
  auto* control = world.CreateObject("DeletePopupControl", &canvas);
  control->SetActive(false);  // wired first, created on activation
  auto* popup = control->AddComponent<CarSelect::DeletePopup>();
  popup->blackBg = &dim->object();
  popup->popupBg = &panel->object();
  popup->pictures = stage;
  popup->carAsItIs = PlacePicture(world, "CarAsItIs", stage->transform(), *camera, now);
  popup->carAsItWillBe = PlacePicture(world, "CarAsItWillBe", stage->transform(), *camera, then);
  control->SetActive(true);
  return popup;
}

}  // namespace Builders
