/*
 * Builds the drawing screen and leads from a finished drawing to driving it. BuildDrawRoadScene
 * loads the authored values, settles the scenery choice, then places the camera, the grid, the
 * RoadDrawing and the controls, in that order because the later steps are handed the earlier
 * objects. The drawing gets two callbacks: makeRoad, which turns its ground into checked road
 * JSON, and Drive, which registers the new scene and goes there. g_scenery links the parts: the
 * backdrop buttons write it, and makeRoad reads it when it is called.
 */
#include "Scenes/DrawRoadScene.h"

#include <cmath>

#include "Content/GameContent.h"
#include "Scenes/DrawRoadData.h"
#include "Scenes/MenuScreen.h"
#include "Scenes/RoadScene.h"
#include "Scenes/SceneNames.h"
#include "Scenes/Services.h"
#include "Scripts/LevelSelect/LevelSelectSceneManager.h"
#include "Scripts/Road/Draw/DrawnRoadFile.h"
#include "Scripts/Road/Draw/DrawnRoads.h"
#include "Scripts/Road/Draw/RoadDrawing.h"
#include "Scripts/Road/Respawn/RespawnPointsHolder.h"
#include "Scripts/Scenes/SceneManager.h"
#include "Utils/Managers/LevelManager.h"
#include "Utils/UISafeAreaRect.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace Builders {
namespace {

using Road::Draw::RoadDrawing;

// The scenery set chosen last, kept for the run: the next drawing starts with it.
int g_scenery = 0;

// Scales each axis by wanted size over the sprite's own size: a sprite of 2 by 4 units shown at
// 1.6 by 3.2 gets 0.8 on both axes. The axes are independent, so other proportions stretch the
// picture. Without a sprite, or with a zero size, the scale is left alone, which avoids dividing
// by zero.
eng::SpriteRenderer* PlaceWorldArt(eng::World& world, const std::string& name,
                                   const std::string& art, eng::Vec2 at, eng::Vec2 size,
                                   int16_t order, eng::Transform* parent = nullptr) {
  auto* o = world.CreateObject(name, parent);
  auto* r = o->AddComponent<eng::SpriteRenderer>();
  r->sprite = GameContent::Current()->Sprite(art);
  r->sortingOrder = order;
  o->transform().SetPosition({at.x, at.y, 0});
  if (r->sprite && r->sprite->size().x > 0 && r->sprite->size().y > 0)
    o->transform().SetLocalScale({size.x / r->sprite->size().x, size.y / r->sprite->size().y, 1});
  return r;
}

// Puts the left and bottom edges of the view on leftEdge and viewBottom whatever the screen's
// shape. With the defaults on a 1920 by 1080 screen the half width is 10 * 1920 / 1080, about
// 17.8, so the camera stands at x 9.8 and y 4 and sees y from -6 to 14.
eng::Camera* PlaceCamera(eng::World& world, const DrawRoadData& d) {
  auto* camera = world.CreateObject("Main Camera")->AddComponent<eng::Camera>();
  camera->isMainCamera = true;
  camera->orthographicSize = d.viewHeight / 2;
  const auto& shape = eng::Screen::Current();
  const float halfWidth = d.viewHeight / 2 * float(shape.width) / float(std::max(shape.height, 1));
  camera->transform().SetPosition({d.leftEdge + halfWidth, d.viewBottom + d.viewHeight / 2, -10});
  return camera;
}

// Tiles are placed by their centres, hence the half tile added to x and y. The columns run on past
// canvasRight, which is flagMax + 20, so dots still show there. The defaults give 33 columns by 2
// rows. Order -100 keeps them behind the start and the flag, which have order 5.
void PlaceGrid(eng::World& world, const DrawRoadData& d) {
  auto* grid = world.CreateObject("Grid");
  for (float x = d.leftEdge; x < d.flagMax + 40; x += d.gridTile)
    for (float y = d.viewBottom; y < d.canvasHigh; y += d.gridTile)
      PlaceWorldArt(world, "Dots", d.gridArt, {x + d.gridTile / 2, y + d.gridTile / 2},
                    {d.gridTile, d.gridTile}, -100, &grid->transform());
}

// Reads the road's file at each call and returns a copy of the definition. A road that fails to
// load is logged and gives nullopt, and the callers then leave the sky as it is or make no road.
std::optional<Road::Data::RoadDef> Scenery(const ScenerySet& set) {
  const GameContent* content = GameContent::Current();
  if (!content) return std::nullopt;
  auto loaded = Road::Data::LoadRoad(content->contentDir, Road::Data::RoadFileFor(set.road));
  if (auto* road = std::get_if<Road::Data::RoadDef>(&loaded)) return *road;
  eng::Log::Error("Scenery not read: " + std::get<Road::Data::RoadError>(loaded).message);
  return std::nullopt;
}

// The scene is registered before GoToScene asks for it by name. The level index counts from 0 and
// expects the new road to be in the drawn list already: 12 built-in levels and 3 drawn roads give
// 12 + 3 - 1 = 14.
void Drive(const std::string& scene) {
  if (auto* world = eng::World::Current()) RegisterDrawnRoadScene(*world, scene);
  // The new road's card is the last drawn one, just before the drawing card.
  if (const GameContent* content = GameContent::Current())
    LevelSelect::LevelSelectSceneManager::currentLevel =
        int(content->catalogue.levels.size() + Road::Draw::DrawnRoads::List().size()) - 1;
  // This flag is static, so a value left by an earlier drive would otherwise carry over into the
  // new road.
  Road::Respawn::RespawnPointsHolder::isRespawn = false;
  LevelManager::GoToScene(scene, true, 0);
}

// Needs a non-empty d.sets and a g_scenery inside it, both settled by BuildDrawRoadScene
// beforehand.
RoadDrawing* PlaceDrawing(eng::World& world, const DrawRoadData& d, eng::Camera& camera) {
  auto* o = world.CreateObject("RoadDrawing");
  o->SetActive(false);  // wired first, created on activation
  auto* drawing = o->AddComponent<RoadDrawing>();
  const GameContent* content = GameContent::Current();
  drawing->camera = &camera;
  drawing->strokesParent = &world.CreateObject("Strokes")->transform();
  drawing->segmentArt = content->Sprite(d.segmentArt);
  drawing->jointArt = content->Sprite(d.jointArt);
  drawing->strokeColor = d.sets[size_t(g_scenery)].stroke;
  drawing->strokeWidth = d.strokeWidth;
  drawing->strokeEvery = d.strokeEvery;
  drawing->flagGrab = d.flagGrab;
  drawing->flagMin = d.flagMin;
  drawing->flagMax = d.flagMax;
  // Half the picture's height lifts its centre so that its foot stands on the ground: 0.8 for the
  // default start, 1.6 for the default flag.
  drawing->startLift = d.startSize.y / 2;
  drawing->flagLift = d.flagSize.y / 2;
  drawing->canvasLeft = d.leftEdge;
  drawing->canvasRight = d.flagMax + 20;
  drawing->scrollEdge = d.scrollEdge;
  drawing->scrollSpeed = d.scrollSpeed;
  drawing->ground = d.ground;
  drawing->refusedSound = content->Clip(d.refusedSound);
  drawing->strokeSound = content->Clip(d.strokeSound);
  // The sets are copied into the callback because d is a local of BuildDrawRoadScene and is gone
  // by the time a road is made. The index is read at the call, so the backdrop pressed last is the
  // one used.
  drawing->makeRoad =
      [sets = d.sets](const Road::Draw::DrawnGround& g) -> std::optional<nlohmann::json> {
    const auto scenery = Scenery(sets[size_t(g_scenery)]);
    if (!scenery) return std::nullopt;
    nlohmann::json road = Road::Draw::RoadJson(g, *scenery);
    // What is written must be what the loader takes.
    auto parsed = Road::Data::ParseRoad(road, "roads/drawn.json");
    if (auto* error = std::get_if<Road::Data::RoadError>(&parsed)) {
      eng::Log::Error("Drawn road not valid: " + error->message);
      return std::nullopt;
    }
    return road;
  };
  drawing->drive = Drive;
  // Start and finish stand on the ground line, y 0, until the drawing says otherwise.
  drawing->startMarker =
      &PlaceWorldArt(world, "Start", d.startArt, {0, d.startSize.y / 2}, d.startSize, 5)
           ->transform();
  drawing->flag =
      &PlaceWorldArt(world, "FinishFlag", d.flagArt, {d.flagAt, d.flagSize.y / 2}, d.flagSize, 5)
           ->transform();
  o->SetActive(true);
  return drawing;
}

UIButtonScale* Button(eng::World& world, eng::Transform& safe, const char* name,
                      const std::string& art, eng::Vec2 anchor, eng::Vec2 at, float size,
                      std::function<void()> onClick) {
  return MakeRoundButton(world, name, safe, Placement::At(anchor, at, {size, size}), art,
                         std::move(onClick));
}

// Runs after PlaceDrawing, as the buttons act on the finished drawing and camera. The callbacks
// hold Refs and test them before each use.
void PlaceControls(eng::World& world, const DrawRoadData& d, eng::Transform& safe,
                   RoadDrawing& drawingNow, eng::Camera& cameraNow) {
  const eng::Ref<RoadDrawing> drawing = &drawingNow;
  const eng::Ref<eng::Camera> camera = &cameraNow;
  // With the default size of 190 the margin m is 114, which puts back, undo and clear at x 114,
  // 323 and 513.
  const float s = d.buttonSize, m = s * 0.6f;
  Button(world, safe, "BackButton", d.backArt, {0, 1}, {m, -m}, s, [] {
    SoundManager::Click();
    LevelManager::GoToScene(SceneNames::kSelectRoad, false, 0);
  });
  Button(world, safe, "UndoButton", d.undoArt, {0, 1}, {m + s * 1.1f, -m}, s * 0.85f, [drawing] {
    if (drawing) drawing->Undo();
  });
  Button(world, safe, "ClearButton", d.clearArt, {0, 1}, {m + s * 2.1f, -m}, s * 0.85f, [drawing] {
    if (drawing) drawing->Clear();
  });
  auto* go = Button(world, safe, "GoButton", d.goArt, {1, 1}, {-m, -m}, s * 1.15f, [drawing] {
    if (drawing) drawing->Go();
  });
  // PlaceDrawing has already activated the drawing, so code that runs on activation does not find
  // goButton set yet.
  drawingNow.goButton = &go->transform();

  // The backdrop buttons, along the bottom: the chosen one stands a little larger.
  auto sets = std::make_shared<std::vector<eng::Ref<eng::Transform>>>();
  // The row is centred on the anchor: a width of 165 gives a gap of 178.2, and five buttons start
  // at -356.4 and end at 356.4.
  const float gap = d.setButton.x * 1.08f;
  const float first = -gap * float(d.sets.size() - 1) / 2;
  for (size_t i = 0; i < d.sets.size(); ++i) {
    auto* b = MakeRoundButton(
        world, "SceneryButton" + std::to_string(i), safe,
        Placement::At({0.5f, 0}, {first + gap * float(i), d.setButton.y * 0.7f}, d.setButton),
        d.sets[i].button, nullptr);
    // The list of transforms is shared by pointer because it is still being filled: when this
    // callback is made, it lacks this button and the later ones. A copy would leave those out when
    // the scales are reset.
    b->onClick.Add(b, [i, sets, drawing, camera, set = d.sets[i]](UIButtonScale&) {
      SoundManager::Click();
      g_scenery = int(i);
      if (drawing) drawing->SetStrokeColor(set.stroke);
      if (const auto scenery = Scenery(set); scenery && camera)
        camera->backgroundColor = scenery->sky;
      for (size_t j = 0; j < sets->size(); ++j)
        if (auto* t = (*sets)[j].get()) t->SetLocalScale(eng::Vec3{1, 1, 1} * (j == i ? 1.2f : 1));
      eng::Log::Info("Scenery chosen: " + set.road);
    });
    sets->emplace_back(&b->transform());
    // Marks the kept choice on entering the screen, as no button has been pressed yet.
    if (int(i) == g_scenery) b->transform().SetLocalScale({1.2f, 1.2f, 1});
  }
}

// Adds nothing to Scenes::SceneManager except a component type of its own that can be put on an
// object.
class DrawRoadController : public eng::ComponentT<DrawRoadController, Scenes::SceneManager> {};

}  // namespace

void BuildDrawRoadScene(eng::World& world) {
  PlaceServices(world);
  const GameContent* content = GameContent::Current();
  if (!content) return;
  DrawRoadData d = DrawRoadData::Load(content->contentDir / "scenes/drawroad.json");
  // The defaults have no sets, so after a failed load this one keeps the indexing below valid.
  if (d.sets.empty())
    d.sets.push_back({"RoadMeadow", "art/roads/meadow.svg", eng::Color::Hex(0x4caf3a)});
  // The choice outlives the screen and may exceed the list: a kept 4 with three sets becomes 2. It
  // must follow the fallback above, as an empty list would give an upper limit of -1.
  g_scenery = std::clamp(g_scenery, 0, int(d.sets.size()) - 1);

  auto* controller = world.CreateObject("DrawRoadSceneManager");
  controller->AddComponent<DrawRoadController>()->backgroundMusic = content->Clip(d.music);
  eng::Camera* camera = PlaceCamera(world, d);
  if (const auto scenery = Scenery(d.sets[size_t(g_scenery)]))
    camera->backgroundColor = scenery->sky;
  PlaceGrid(world, d);
  RoadDrawing* drawing = PlaceDrawing(world, d, *camera);
  auto* canvas = MakeCanvas(world, "Canvas", 0);
  auto* safe = MakeRect(world, "SafeArea", canvas->transform(), Placement::Stretched());
  safe->AddComponent<UISafeAreaRect>();
  PlaceControls(world, d, safe->transform(), *drawing, *camera);
}

// Both the card builder and Drive may name a scene that is registered already, so a known name is
// skipped. The name is captured by value because the builder runs later.
void RegisterDrawnRoadScene(eng::World& world, const std::string& sceneName) {
  if (!world.HasScene(sceneName))
    world.RegisterScene(sceneName, [sceneName](eng::World& w) { BuildRoadScene(w, sceneName); });
}

// Covers the roads listed at the time of the call; one drawn afterwards is registered by Drive.
void RegisterDrawnRoadScenes(eng::World& world) {
  world.RegisterScene(kDrawRoadScene, BuildDrawRoadScene);
  for (int n : Road::Draw::DrawnRoads::List())
    RegisterDrawnRoadScene(world, Road::Draw::DrawnRoads::SceneName(n));
}

}  // namespace Builders
