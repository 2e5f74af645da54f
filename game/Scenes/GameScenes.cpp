#include "Scenes/GameScenes.h"

#include "Content/GameContent.h"
#include "Scenes/CarSelectScene.h"
#include "Scenes/CarShowcaseScene.h"
#include "Scenes/GarageScene.h"
#include "Scenes/MenuScreen.h"
#include "Scenes/RoadSelectScene.h"
#include "Scenes/SceneNames.h"
#include "Scenes/Services.h"
#include "Scripts/Scenes/FirstScene.h"
#include "Scripts/Scenes/PlaceholderSceneManager.h"
#include "Utils/Managers/LevelManager.h"

namespace Builders {
namespace {

void BuildStartScene(eng::World& world) {
  PlaceServices(world);
  world.CreateObject("FirstScene")->AddComponent<Scenes::FirstScene>();
}

struct Exit {
  const char* art;
  eng::Vec2 anchor, position;
  const char* scene;
};

// Stands in for a screen whose own builder has not landed yet: its backdrop, the music
// toggle and big buttons to the screens it leads to.
void BuildPlaceholderScene(eng::World& world, const char* name, std::vector<Exit> exits) {
  PlaceServices(world);
  auto* controller = world.CreateObject(name)->AddComponent<Scenes::PlaceholderSceneManager>();
  if (const GameContent* content = GameContent::Current())
    controller->backgroundMusic = content->Clip("menu_loop");
  MenuScreen screen = BuildMenuScreen(world, "art/backgrounds/menu_bg.svg");
  PlaceMusicButton(world, *screen.safeArea);
  for (const Exit& exit : exits) {
    std::string target = exit.scene;
    MakeRoundButton(world, std::string("To") + exit.scene, *screen.safeArea,
                    Placement::At(exit.anchor, exit.position, {220, 220}), exit.art,
                    [target] { LevelManager::GoToScene(target, false, 0); });
  }
}

}  // namespace

void RegisterGameScenes(eng::World& world) {
  world.RegisterScene(SceneNames::kStart, BuildStartScene);
  const eng::Vec2 bottomLeft{0, 0}, bottomRight{1, 0};
  const eng::Vec2 backAt{150, 150}, nextAt{-150, 150};
  world.RegisterScene(SceneNames::kSelectCar, BuildCarSelectScene);
  world.RegisterScene(SceneNames::kGarage, BuildGarageScene);
  world.RegisterScene(SceneNames::kSelectRoad, BuildRoadSelectScene);
  world.RegisterScene("CarShowcaseScene", BuildCarShowcaseScene);
  if (const GameContent* content = GameContent::Current()) {
    for (const auto& road : content->catalogue.levels) {
      const std::string scene = road->levelScene;
      world.RegisterScene(scene, [=](eng::World& w) {
        BuildPlaceholderScene(
            w, scene.c_str(),
            {{"art/ui/button_back.svg", bottomLeft, backAt, SceneNames::kSelectRoad}});
      });
    }
  }
}

}  // namespace Builders
