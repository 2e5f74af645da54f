// boltbuggies: the game. Starts on the car selection screen; see --help for the options.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <variant>

#include "Content/GameContent.h"
#include "Scenes/BrokenContentScene.h"
#include "Scenes/GameScenes.h"
#include "Scenes/HouseAdvert.h"
#include "Scenes/RoadScene.h"
#include "Scenes/SceneNames.h"
#include "Scripts/CarSelect/CarSelectSceneManager.h"
#include "Scripts/Road/Data/RoadData.h"
#include "Scripts/Road/Draw/DrawnRoads.h"
#include "Scripts/Road/Respawn/RespawnPointsHolder.h"
#include "Utils/Ads/AdsController.h"
#include "Utils/FPSDisplay/FPSDisplay.h"
#include "engine/app/App.h"
#include "engine/core/HeapPolicy.h"
#include "engine/core/Log.h"
#include "engine/render/ArtRasterCache.h"
#include "engine/services/AppData.h"
#include "engine/services/NotificationsDesktop.h"
#include "engine/services/Preferences.h"

namespace {

// --respawn: the road starts as a continue after an advert would start it, from that point.
bool StartAtRespawnPoint(const std::filesystem::path& contentDir, const std::string& levelScene,
                         int index) {
  auto loaded = Road::Draw::LoadRoadOfScene(contentDir, levelScene);
  if (const auto* error = std::get_if<Road::Data::RoadError>(&loaded)) {
    std::fprintf(stderr, "boltbuggies: --respawn: %s\n", error->message.c_str());
    return false;
  }
  const auto& road = std::get<Road::Data::RoadDef>(loaded);
  if (index >= int(road.respawnPoints.size())) {
    std::fprintf(stderr, "boltbuggies: --respawn %d: %s has %zu respawn points\n", index,
                 levelScene.c_str(), road.respawnPoints.size());
    return false;
  }
  Road::Respawn::RespawnPointsHolder::isRespawn = true;
  Road::Respawn::RespawnPointsHolder::currentPos = road.respawnPoints[size_t(index)];
  return true;
}

eng::AppIdentity Identity(const std::filesystem::path& contentDir) {
  return {"Bolt Buggies", BB_APP_ID, (contentDir / "icon.svg").string()};
}

// A start that cannot go on still opens its window, so that it is seen: the crashed car until
// the window is closed.
int ShowBrokenContent(const eng::AppOptions& options, const std::filesystem::path& contentDir) {
  auto app = std::make_unique<eng::App>(options, Identity(contentDir));
  app->Run([&](eng::World& world) { Builders::RegisterBrokenContentScene(world, contentDir); },
           Builders::kBrokenContentScene);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  eng::KeepLargeBlocksApart();
  auto parsed = eng::ParseCommandLine(argc, argv);
  if (auto* err = std::get_if<eng::ParseError>(&parsed)) {
    std::fprintf(stderr, "boltbuggies: %s\n", err->message.c_str());
    return 2;
  }
  const auto& options = std::get<eng::AppOptions>(parsed);
  if (options.help) {
    std::fputs(eng::UsageText("boltbuggies").c_str(), stdout);
    return 0;
  }
  eng::AppData::SetIdentity("BoltBuggies", "BoltBuggies");
  // Rasterized art outlives the run, so that later starts copy it instead of drawing it again.
  if (auto folder = eng::ArtRasterCache::UserFolder("BoltBuggies"); !folder.empty())
    eng::ArtRasterCache::SetDefault(std::make_shared<eng::ArtRasterCache>(folder));
  if (!options.dataDir.empty()) eng::AppData::SetFolder(options.dataDir);
  if (options.deliverReminders) {
    // Run by the daily timer, most often while the game is closed: no window, no content.
    eng::Log::SetEnabled(options.log);
    eng::DeliverDueDesktopNotifications("Bolt Buggies");
    return 0;
  }
  const auto contentDir = GameContent::DefaultContentDir();
  if (options.log) eng::Log::Info("Content from " + contentDir.string());
  if (auto error = GameContent::Load(contentDir, GameContent::DefaultSoundsDir())) {
    std::fprintf(stderr, "boltbuggies: bad content: %s\n", error->c_str());
    return ShowBrokenContent(options, contentDir);
  }
  if (options.respawn && !StartAtRespawnPoint(contentDir, options.road, *options.respawn)) return 2;

  // On the heap: in the browser Run hands the frames to the page and never comes back.
  auto app = std::make_unique<eng::App>(options, Identity(contentDir));
  const bool fps = options.fps;
  eng::ads::UseProvider(Builders::MakeAdsProvider(options.ads));
  // --road skips the menus: the road starts at once with the given (or the stored) slot.
  Builders::RoadSceneOptions::autopilot = options.autopilot;
  std::string firstScene =
      std::getenv("BB_FIRST_SCENE") ? std::getenv("BB_FIRST_SCENE") : SceneNames::kStart;
  if (!options.road.empty()) {
    firstScene = options.road;
    eng::Log::SetEnabled(false);  // as the skipped start-up step would have; --log keeps it
    CarSelect::CarSelectSceneManager::currentLevel =
        options.slot ? *options.slot
                     : eng::Preferences::GetInt(CarSelect::CarSelectSceneManager::currentLevelKey);
  }
  const int code = app->Run(
      [fps, road = !options.road.empty()](eng::World& world) {
        Builders::RegisterGameScenes(world);
        // --road skips the start-up scene, and with it the ads set-up it makes.
        if (road) SingletonClass<Utils::Ads::AdsController>::Instance()->Create();
        // Placed once; it keeps itself across scene loads.
        if (fps) BuildFPSDisplay(world);
      },
      // BB_FIRST_SCENE starts a run on another scene (screenshot runs of single screens).
      firstScene);
  eng::ads::UseProvider(nullptr);  // its pictures go before the renderer does
  return code;
}
