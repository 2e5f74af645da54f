#include "Scenes/RoadSelectScene.h"

#include <algorithm>

#include "Content/GameContent.h"
#include "Scenes/DrawnRoadCards.h"
#include "Scenes/MenuScreen.h"
#include "Scenes/Services.h"
#include "Scripts/LevelSelect/LevelSelectSceneManager.h"
#include "Utils/LocalizedText.h"
#include "Utils/SwipeDetector.h"
#include "engine/render/Screen.h"

namespace Builders {
namespace {

constexpr eng::Vec2 kCardSize{600, 400};

std::string PictureOf(const LevelInfo& road) {
  static const std::map<std::string, std::string> pictures = {{"RoadMeadow", "meadow"},
                                                              {"RoadDesert", "desert"},
                                                              {"RoadSnow", "snow"},
                                                              {"RoadJungle", "jungle"},
                                                              {"RoadMoon", "moon"}};
  auto it = pictures.find(road.levelScene);
  return it == pictures.end() ? "art/ui/road_card_placeholder.svg"
                              : "art/roads/" + it->second + ".svg";
}

// An inactive card that the controller copies into the carousel.
eng::Ref<LevelSelect::LevelSelectItem> MakeRoadCardTemplate(
    eng::World& world, eng::Transform& under, const std::shared_ptr<LevelInfo>& road) {
  auto* card =
      MakeRect(world, "Road " + road->levelScene, under, Placement::Centred({0, 0}, kCardSize));
  card->SetActive(false);
  // The press grows the picture inside the card, never the card itself, whose size is the
  // carousel's: a press that ends off the card (a swipe, a slide away) leaves that size alone.
  auto* picture =
      MakeImage(world, "Picture", card->transform(), Placement::Stretched(), Art(PictureOf(*road)));
  if (!picture->sprite) picture->sprite = Art("art/ui/road_card_placeholder.svg");
  picture->preserveAspect = true;
  auto* press = card->AddComponent<UIButtonScale>();
  press->IsMe = false;
  press->objectTransform = &picture->transform();
  press->scale = 1.08f;
  auto* title =
      MakeText(world, "Title", picture->transform(),
               Placement::At({0.5f, 0}, {0, -60}, {kCardSize.x + 200, 90}), road->levelName, 64);
  auto* localized = title->object().AddComponent<Utils::LocalizedText>();
  localized->SetEntry("Roads", road->levelScene);
  auto* item = card->AddComponent<LevelSelect::LevelSelectItem>();
  item->levelData = road;
  return item;
}

}  // namespace

void BuildRoadSelectScene(eng::World& world) {
  PlaceServices(world);
  // Laid out against the width on tablets, so the neighbouring roads still peek in, and
  // against the height beyond 21:9, where the cards would otherwise fill the height and the side
  // card come up under the music button in the corner.
  const auto& shape = eng::Screen::Current();
  const float aspect = float(shape.width) / float(std::max(1, shape.height));
  const float match = aspect < 2.0f ? 0.f : aspect > 21.f / 9 ? 1.f : 0.5f;
  MenuScreen screen = BuildMenuScreen(world, "art/backgrounds/menu_bg.svg", match);
  auto* root = world.CreateObject("LevelSelectSceneManager");
  root->SetActive(false);  // wired first, created on activation
  auto* controller = root->AddComponent<LevelSelect::LevelSelectSceneManager>();
  const GameContent* content = GameContent::Current();
  if (content) {
    controller->backgroundMusic = content->Clip("menu_loop");
    controller->audioLevelSwipe = content->Clip("whoosh");
  }
  auto* levels =
      MakeRect(world, "Levels", screen.canvas->transform(), Placement::Centred({0, 60}, {0, 0}));
  controller->levelsParent = &levels->transform();
  auto* templates =
      MakeRect(world, "CardTemplates", screen.canvas->transform(), Placement::Stretched());
  if (content)
    for (const auto& road : content->catalogue.levels)
      controller->levels.push_back(MakeRoadCardTemplate(world, templates->transform(), road));
  PlaceDrawnRoadCards(world, screen.canvas->transform(), templates->transform(), *controller);

  auto* back = MakeRoundButton(world, "BackButton", *screen.safeArea,
                               Placement::At({0, 0}, {150, 150}, {220, 220}),
                               "art/ui/button_back.svg", nullptr);
  back->onClick.Add(controller, [controller](UIButtonScale&) { controller->OnBackClick(); });
  PlaceMusicButton(world, *screen.safeArea);

  // The carousel follows the finger: a swipe to the left brings the next road in.
  auto* swipe = root->AddComponent<Utils::SwipeDetector>();
  swipe->OnSwLeft.Add(controller, [controller] { controller->LevelsToLeft(); });
  swipe->OnSwRight.Add(controller, [controller] { controller->LevelsToRight(); });
  root->SetActive(true);
}

}  // namespace Builders
