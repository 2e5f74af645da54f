#include "Scenes/RoadScene.h"

#include <algorithm>

#include "Content/GameContent.h"
#include "Content/PartTemplates.h"
#include "Scenes/CarRig.h"
#include "Scenes/RoadControls.h"
#include "Scenes/RoadHud.h"
#include "Scenes/RoadLayers.h"
#include "Scenes/RoadObjectsBuilder.h"
#include "Scenes/SceneNames.h"
#include "Scenes/Services.h"
#include "Scripts/Car/Road/CarKeyboardControl.h"
#include "Scripts/Car/Road/RoadDummyHead.h"
#include "Scripts/Road/Data/RoadData.h"
#include "Scripts/Road/Draw/DrawnRoads.h"
#include "Scripts/Road/EasyDriving.h"
#include "Scripts/Road/Ground/EdgeToPolygonConverter.h"
#include "Scripts/Road/Respawn/GroundClearance.h"
#include "Scripts/Road/Respawn/RespawnPointsHolder.h"
#include "Scripts/Road/RoadDeadZone.h"
#include "Scripts/Road/RoadEndWall.h"
#include "Scripts/Road/RoadFinish.h"
#include "Scripts/Road/RoadObjects/GroundObject.h"
#include "Scripts/Road/RoadSceneManager.h"
#include "Scripts/Road/Utils/CullingAreaFollow.h"
#include "Scripts/Road/Utils/CullingObject.h"
#include "Scripts/Road/Utils/CullingSystem.h"
#include "Scripts/Road/Utils/ParalaxBackground.h"
#include "Scripts/Road/Utils/RoadAutopilot.h"
#include "Utils/Managers/LevelManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/follow/CameraFollow2D.h"
#include "engine/ground/SplineGround.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Builders {
namespace {

using Road::Data::RoadDef;

constexpr float kCullingWidth = 60, kCullingHeight = 40;  // well beyond any view
constexpr float kCullingStep = 5;
// Repeated background copies are drawn a hair wider than their spacing (a few pixels at any
// zoom), so that two whose edges round to different pixels still meet without a gap.
constexpr float kRepeatOverlap = 1.002f;
constexpr eng::Vec2 kCameraLead{3.5f, 0.6f};  // the camera looks ahead of the car
constexpr float kGroundFriction = 0.9f, kWheelFriction = 1;
constexpr float kHandRadius = 0.08f;
constexpr float kViewBelowGround = 5, kViewAboveGround = 55;  // how far the view may go
// The wall's road side: this far right of the ground's left end, and at least this far
// behind the start, where the longest car fits.
constexpr float kEndWallInset = 6, kEndWallRoom = 4;
constexpr eng::Vec2 kEndWallSize{1.3f, 3.2f};  // the tyres' picture; the wall is as wide
constexpr float kEndWallSink = 0.1f;           // the tyres' foot in the grass
constexpr int kEndWallOrder = 5;
// The section culler and the sections' boxes meet only each other: on the road's layers the
// culler, riding a moving body, would pair with every piece of ground it passes each step.
constexpr int kCullingLayer = 8;

void KeepCullingToItself(eng::World& world) {
  eng::LayerMask::SetLayerName(kCullingLayer, "Culling");
  if (auto* physics = eng::PhysicsSystem::Of(world))
    for (int layer = 0; layer < eng::LayerMask::kLayerCount; ++layer)
      physics->IgnoreLayerCollision(kCullingLayer, layer, layer != kCullingLayer);
}

// Sends the game back to the road selection as soon as the scene runs.
class BackToRoadSelection : public eng::ComponentT<BackToRoadSelection> {
 protected:
  void Start() override { LevelManager::GoToScene(SceneNames::kSelectRoad, false, 0); }
};

eng::SpriteRenderer* PlacePicture(eng::World& world, const std::string& name,
                                  const Road::Data::Picture& p, const char* layer,
                                  eng::Transform* parent) {
  auto* o = world.CreateObject(name, parent);
  auto* renderer = o->AddComponent<eng::SpriteRenderer>();
  renderer->sprite = GameContent::Current()->Sprite(p.art);
  renderer->sortingLayerName = layer;
  renderer->sortingOrder = static_cast<int16_t>(p.order);
  o->transform().SetPosition({p.at.x, p.at.y, p.depth});
  if (renderer->sprite) {
    const eng::Vec2 natural = renderer->sprite->size();
    if (natural.x > 0 && natural.y > 0)
      o->transform().SetLocalScale({p.size.x / natural.x, p.size.y / natural.y, 1});
  }
  return renderer;
}

// The part of the world the camera may show: back to the ground's left end (beyond the wall
// that ends the road there, so that a car reversing up to the wall stays well inside the view),
// up to its right end (the run-out past the finish is long enough that the ground's own edge
// never comes into view), and from below the lowest ground to high above the highest.
eng::Rect ViewBounds(const RoadDef& road) {
  float low = road.start.y, high = road.start.y;
  for (const auto& g : road.ground)
    for (eng::Vec2 p : g.points) {
      low = std::min(low, p.y);
      high = std::max(high, p.y);
    }
  const float left = road.GroundLeftX(), right = road.EndX();
  const float bottom = low - kViewBelowGround, top = high + kViewAboveGround;
  return {left, bottom, right - left, top - bottom};
}

eng::Camera* PlaceCamera(eng::World& world, const RoadDef& road) {
  auto* o = world.CreateObject("Main Camera");
  auto* camera = o->AddComponent<eng::Camera>();
  camera->isMainCamera = true;
  camera->backgroundColor = road.sky;
  o->transform().SetPosition({road.start.x + kCameraLead.x, road.start.y + kCameraLead.y, -10});
  auto* follow = o->AddComponent<eng::CameraFollow2D>();
  follow->offset = kCameraLead;
  follow->smoothTime = 0.15f;
  follow->bounds = ViewBounds(road);
  // The section culler follows the camera on a weightless body of its own (sections are
  // static, and Box2D reports no overlap between two bodies that do not move), in steps.
  auto* culler = world.CreateObject("CullingSystem");
  culler->SetLayer(kCullingLayer);
  culler->transform().SetPosition(o->transform().position() + eng::Vec3{0, 0, 10});
  culler->AddComponent<Road::Utils::CullingAreaFollow>()->step = kCullingStep;
  auto* body = culler->AddComponent<eng::Rigidbody2D>();
  body->SetGravityScale(0);
  auto* box = culler->AddComponent<eng::BoxCollider2D>();
  box->size = {kCullingWidth, kCullingHeight};
  box->isTrigger = true;
  culler->AddComponent<Road::Utils::CullingSystem>();
  return camera;
}

void PlaceBackground(eng::World& world, const RoadDef& road) {
  int n = 0;
  for (const auto& layer : road.background) {
    auto* o = world.CreateObject("Background " + std::to_string(n++));
    o->SetActive(false);  // the parallax reads the camera on creation
    auto* parallax = o->AddComponent<Road::Utils::ParalaxBackground>();
    parallax->_lagAmountX = layer.lag.x;
    parallax->_lagAmountY = layer.lag.y;
    for (int i = 0; i < layer.repeat; ++i) {
      Road::Data::Picture copy = layer.picture;
      copy.at.x += layer.picture.size.x * float(i);
      copy.size.x *= kRepeatOverlap;
      PlacePicture(world, "Picture", copy, Content::CarLayers::kBackground, &o->transform())
          ->density = layer.density;
    }
    o->SetActive(true);
  }
}

std::vector<eng::Ref<eng::SplineGround>> PlaceGround(eng::World& world, const RoadDef& road) {
  std::vector<eng::Ref<eng::SplineGround>> out;
  int n = 0;
  for (const auto& piece : road.ground) {
    auto* o = world.CreateObject("Ground " + std::to_string(n++));
    o->SetActive(false);  // the strip is made from the finished line
    auto* ground = o->AddComponent<eng::SplineGround>();
    ground->surface = piece.surface == "sand"   ? eng::GroundSurface::Sand
                      : piece.surface == "snow" ? eng::GroundSurface::Snow
                                                : eng::GroundSurface::Grass;
    ground->fillColor = piece.fill;
    ground->stripColor = piece.top;
    float low = piece.points.front().y;
    for (eng::Vec2 p : piece.points) low = std::min(low, p.y);
    ground->bottom = low - piece.depth;
    ground->SetControlPoints(piece.points);
    if (eng::EdgeCollider2D* edge = ground->generatedCollider()) {
      edge->sharedMaterial = eng::PhysicsMaterial2D{kGroundFriction, 0};
      // The strip replaces the line as the piece wakes: physics never has to make (and then
      // unmake, at a cost growing with the square of a long road's points) the line's edges.
      edge->SetEnabled(false);
    }
    o->AddComponent<Road::Ground::EdgeToPolygonConverter>();
    o->AddComponent<Road::RoadObjects::GroundObject>();
    o->SetActive(true);
    out.emplace_back(ground);
  }
  return out;
}

void PlaceProps(eng::World& world, const RoadDef& road) {
  std::vector<eng::Transform*> sections;
  int n = 0;
  for (const auto& box : road.culling) {
    auto* o = world.CreateObject("Section " + std::to_string(n++));
    o->SetActive(false);  // filled first: the section hides its children on creation
    o->SetLayer(kCullingLayer);
    o->transform().SetPosition({box.center.x, box.center.y, 0});
    o->AddComponent<eng::BoxCollider2D>()->size = box.size;
    o->AddComponent<Road::Utils::CullingObject>();
    sections.push_back(&o->transform());
  }
  for (const auto& prop : road.props) {
    eng::Transform* parent = nullptr;
    for (size_t i = 0; i < road.culling.size() && !parent; ++i)
      if (prop.at.x >= road.culling[i].minX() && prop.at.x < road.culling[i].maxX())
        parent = sections[i];
    PlacePicture(world, "Prop", prop, Content::CarLayers::kBackground, parent);
  }
  for (eng::Transform* s : sections) s->object().SetActive(true);
}

// A wall at the road's left end, a stack of tyres standing a little in from the ground's end
// and reaching as high as the view may ever go, so that the dead zone behind it is out of
// reach. Without friction, so that wheels spinning against it cannot climb it.
void PlaceEndWall(eng::World& world, const RoadDef& road,
                  const std::vector<eng::Ref<eng::SplineGround>>& ground) {
  const float x = std::min(road.GroundLeftX() + kEndWallInset, road.start.x - kEndWallRoom);
  const eng::Rect view = ViewBounds(road);
  auto* o = world.CreateObject("RoadEndWall");
  o->transform().SetPosition({x - kEndWallSize.x / 2, view.y + view.height / 2, 0});
  auto* box = o->AddComponent<eng::BoxCollider2D>();
  box->size = {kEndWallSize.x, view.height};
  box->sharedMaterial = eng::PhysicsMaterial2D{0, 0};
  o->AddComponent<Road::RoadEndWall>()->wallRight = x;
  const float foot =
      Road::Respawn::HighestGroundOver(Road::Respawn::GroundLines(ground), x - kEndWallSize.x, x)
          .value_or(road.start.y);
  PlacePicture(world, "TyreWall",
               {"roads/art/tyre_wall.svg",
                {x - kEndWallSize.x / 2, foot + kEndWallSize.y / 2 - kEndWallSink},
                kEndWallSize,
                kEndWallOrder,
                0},
               "Default", nullptr);
}

void PlaceRunMarkers(eng::World& world, const RoadDef& road, eng::Transform& carTransform) {
  int n = 0;
  for (const auto& zone : road.deadZones) {
    auto* o = world.CreateObject("DeadZone " + std::to_string(n++));
    o->transform().SetPosition({zone.center.x, zone.center.y, 0});
    auto* box = o->AddComponent<eng::BoxCollider2D>();
    box->size = zone.size;
    box->isTrigger = true;
    o->AddComponent<Road::RoadDeadZone>();
  }
  auto* holder = world.CreateObject("RespawnPoints");
  holder->SetActive(false);  // gathers its points on creation
  for (eng::Vec2 p : road.respawnPoints) {
    auto* point = world.CreateObject("RespawnPoint", &holder->transform());
    point->transform().SetPosition({p.x, p.y, 0});
    point->AddComponent<Road::Respawn::RespawnPoint>();
  }
  holder->AddComponent<Road::Respawn::RespawnPointsHolder>();
  holder->SetActive(true);
  auto* finish = world.CreateObject("Finish");
  finish->transform().SetPosition({road.finish.x, road.finish.y, 0});
  finish->AddComponent<Road::RoadFinish>()->carTransform = &carTransform;
  PlacePicture(world, "Flag",
               {"roads/art/finish_flag.svg", road.finish + eng::Vec2{0, 1.6f}, {1.6f, 3.2f}, 5, 0},
               "Default", nullptr);
}

// In the garage the figure's head and arms hang still; on the road they get their bodies and
// the head its reporter. Each hand gets a small collider, a trigger while the figure drives
// (a hand swinging against the head would end the run) that turns solid when the figure breaks
// up, so that the arms land instead of sinking through the road.
void ReadyFigureForRoad(Car::Dummy& dummy, Scenes::RoadSceneManager& road) {
  for (auto* body : dummy.object().GetComponentsInChildren<eng::Rigidbody2D>())
    if (&body->object() != &dummy.object()) body->SetSimulated(true);
  if (eng::SpriteRenderer* head = dummy.HeadSpriteRenderer.get()) {
    head->object().AddComponent<Car::Road::RoadDummyHead>();
    head->object().SetLayer(kDriverHeadLayer);
  }
  for (eng::SpriteRenderer* hand :
       {dummy.LeftHand3SpriteRenderer.get(), dummy.RightHand3SpriteRenderer.get()})
    if (hand) {
      auto* collider = hand->object().AddComponent<eng::CircleCollider2D>();
      collider->radius = kHandRadius;
      collider->isTrigger = true;
      road.figureLandingColliders.emplace_back(collider);
    }
}

eng::AudioSource* PlaceSource(eng::World& world, const char* name, eng::Transform& parent,
                              const char* clip, bool loop) {
  auto* source = world.CreateObject(name, &parent)->AddComponent<eng::AudioSource>();
  source->clip = GameContent::Current()->Clip(clip);
  source->loop = loop;
  source->playOnAwake = loop;
  return source;
}

void BuildFailedRoad(eng::World& world, const std::string& message) {
  eng::Log::Error("Road not loaded: " + message);
  PlaceServices(world);
  world.CreateObject("BackToRoadSelection")->AddComponent<BackToRoadSelection>();
}

// The HUD's bar runs from the start to the finish, following the driver figure.
void PlaceHudAndObjects(eng::World& world, const RoadDef& road, Car::CarObject& car) {
  Car::Dummy* dummy = car.dummy.get();
  auto* start = world.CreateObject("ProgressStart");
  start->transform().SetPosition({road.start.x, road.start.y, 0});
  auto* end = world.CreateObject("ProgressEnd");
  end->transform().SetPosition({road.finish.x, road.finish.y, 0});
  auto* bar = PlaceRoadHud(world, {&start->transform(), &end->transform(),
                                   dummy ? &dummy->transform() : nullptr, &car.transform()});
  if (auto error = PlaceRoadObjects(world, road.objects, bar))
    eng::Log::Error("Road objects not placed: " + *error);
}

}  // namespace

void BuildRoadScene(eng::World& world, const std::string& levelScene) {
  const GameContent* content = GameContent::Current();
  if (!content) return BuildFailedRoad(world, levelScene + ": no content");
  auto loaded = Road::Draw::LoadRoadOfScene(content->contentDir, levelScene);
  if (auto* error = std::get_if<Road::Data::RoadError>(&loaded))
    return BuildFailedRoad(world, error->message);
  const RoadDef& road = std::get<RoadDef>(loaded);

  PlaceServices(world);
  KeepCullingToItself(world);
  KeepCranesOffTheHead(world);
  eng::Camera* camera = PlaceCamera(world, road);
  PlaceBackground(world, road);
  auto ground = PlaceGround(world, road);
  PlaceEndWall(world, road, ground);
  PlaceProps(world, road);

  auto* controllerObject = world.CreateObject("RoadSceneManager");
  controllerObject->SetActive(false);  // wired first, created on activation
  auto* road_ = controllerObject->AddComponent<Scenes::RoadSceneManager>();
  road_->backgroundMusic = content->Clip(road.music);
  road_->wheelMaterial = eng::PhysicsMaterial2D{kWheelFriction, 0};
  road_->carStayAudioSource =
      PlaceSource(world, "EngineSound", controllerObject->transform(), "engine_loop", true);
  road_->carHitWheelAudioSource =
      PlaceSource(world, "WheelHitSound", controllerObject->transform(), "pop", false);
  road_->audioDestroyCar = content->Clip("crash");
  road_->audioCarHit = content->Clip("pop");
  road_->carGazAudioClip = content->Clip("whoosh");
  road_->ground = ground;

  Car::CarObject* car = PlaceCarRig(world, "Car");
  car->transform().SetPosition({road.start.x, road.start.y, 0});
  road_->carObject = car;
  if (Car::Dummy* dummy = car->dummy.get()) {
    ReadyFigureForRoad(*dummy, *road_);
    camera->object().GetComponent<eng::CameraFollow2D>()->target = &dummy->transform();
    PlaceRunMarkers(world, road, dummy->transform());
    PlaceItemsCollector(world, dummy->transform());
  }
  controllerObject->AddComponent<Car::Road::CarKeyboardControl>()->roadSceneManager = road_;
  if (RoadSceneOptions::autopilot) {
    auto* pilot = controllerObject->AddComponent<Road::Utils::RoadAutopilot>();
    pilot->roadSceneManager = road_;
    pilot->ground = ground;
  }
  auto* easy = controllerObject->AddComponent<Road::EasyDriving>();
  easy->roadSceneManager = road_;
  easy->ground = ground;
  easy->on = Road::EasyDriving::IsOn();
  controllerObject->SetActive(true);
  PlaceRoadControls(world, *road_, easy);
  PlaceHudAndObjects(world, road, *car);
  PlaceSceneryTaps(world);
}

}  // namespace Builders
