/*
 * Runs one drive along a road, from placing the car to its finish or loss. Start assembles the car
 * in a fixed order: load it, raise it clear of the ground, give its parts road items, mark those
 * linked to the driver by screws, then build bodies and wheel joints. During the run, buttons
 * steer raceCar and Update shapes the engine sound. IsGameOver is the shared latch: once set, new
 * presses, engine sound updates and later losses are ignored.
 */
#include "Scripts/Road/RoadSceneManager.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "Scripts/Car/CarsManager.h"
#include "Scripts/Car/Road/RoadCarItem.h"
#include "Scripts/Car/Road/RoadDummyHead.h"
#include "Scripts/Car/Road/WheelCarItem.h"
#include "Scripts/CarSelect/CarSelectSceneManager.h"
#include "Scripts/Road/Respawn/GroundClearance.h"
#include "Scripts/Road/Respawn/RespawnPointsHolder.h"
#include "Scripts/Road/RoadDeadZone.h"
#include "Scripts/Road/RoadFinish.h"
#include "Scripts/Scenes/GarageSceneManager.h"
#include "Utils/Managers/LevelManager.h"
#include "Utils/Managers/SoundManager.h"
#include "Utils/ScreenUtil.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/follow/CameraFollow2D.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace Scenes {

namespace {

using Car::Items::CarItem;
using Car::Road::RoadCarItem;
using Respawn = Road::Respawn::RespawnPointsHolder;

constexpr float kTabletCameraSize = 6.5f, kPhoneCameraSize = 5;
constexpr float kPitchRisePerSecond = 0.3f, kPitchFallPerSecond = -0.6f;
constexpr float kVolumeShareOfRate = 0.1f;

RoadCarItem* RoadItemOf(const CarItem& item) {
  return dynamic_cast<RoadCarItem*>(item.roadCarItem.get());
}

std::string Hundredths(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", double(v));
  return text;
}

float DefaultRandomRange(float lo, float hi) {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_real_distribution<float>(lo, hi)(generator);
}

}  // namespace

void RoadSceneManager::VisitRefs(eng::RefVisitor& visit) {
  visit(carObject);
  visit(raceCar);
  for (auto& item : allCarItems) visit(item);
  visit(carStayAudioSource);
  visit(carHitWheelAudioSource);
  for (auto& c : figureLandingColliders) visit(c);
  for (auto& g : ground) visit(g);
}

void RoadSceneManager::OnEnable() {
  // These events are static and outlive the scene, so every Add here needs its matching Remove in
  // OnDisable; otherwise this manager would stay registered after it is gone.
  Car::Road::WheelCarItem::OnWheelHitObjectEvent.Add(this, &RoadSceneManager::WheelHitObject);
  Road::RoadFinish::OnRoadFinishEvent.Add(this, &RoadSceneManager::OnRoadFinishEvent);
  Car::RaceCar::OnNoFuelEvent.Add(this, &RoadSceneManager::OnRoadLoseBenzoEvent);
  Car::Road::RoadDummyHead::OnRoadHeadHit.Add(this, &RoadSceneManager::DestroyCar);
  Road::RoadDeadZone::OnRoadDeadZonedHit.Add(this, &RoadSceneManager::DestroyCar);
}

void RoadSceneManager::OnDisable() {
  Car::Road::WheelCarItem::OnWheelHitObjectEvent.Remove(this, &RoadSceneManager::WheelHitObject);
  Road::RoadFinish::OnRoadFinishEvent.Remove(this, &RoadSceneManager::OnRoadFinishEvent);
  Car::RaceCar::OnNoFuelEvent.Remove(this, &RoadSceneManager::OnRoadLoseBenzoEvent);
  Car::Road::RoadDummyHead::OnRoadHeadHit.Remove(this, &RoadSceneManager::DestroyCar);
  Road::RoadDeadZone::OnRoadDeadZonedHit.Remove(this, &RoadSceneManager::DestroyCar);
}

void RoadSceneManager::Start() {
  SceneManager::Start();
  eng::Input::SetMultiTouchEnabled(true);
  if (eng::AudioSource* engine = carStayAudioSource.get()) {
    engine->pitch = minPitch;
    engine->volume = minVolume;
  }
  if (eng::Camera* camera = eng::Camera::main())
    camera->orthographicSize = ScreenUtil::IsTablet() ? kTabletCameraSize : kPhoneCameraSize;
  const bool continued = Respawn::isRespawn && carObject;
  if (continued) {
    eng::Transform& holder = carObject->transform();
    holder.SetPosition({Respawn::currentPos.x, Respawn::currentPos.y, holder.position().z});
    eng::Log::Info("Road continued at " + Hundredths(Respawn::currentPos.x) + ", " +
                   Hundredths(Respawn::currentPos.y));
  }
  // Cleared even when there was no car object to move, so the next load starts from the beginning
  // unless the flag is set again. AssembleCar follows the move because the lift must be measured
  // at the final place.
  Respawn::isRespawn = false;
  AssembleCar();
  // The camera jumps last, because DummyPosition reads the figure, which reaches its starting
  // place only after loading and lifting.
  if (continued)
    if (auto* follow = eng::CameraFollow2D::Instance())
      follow->MoveCameraInstantlyToPosition(DummyPosition());
}

void RoadSceneManager::AssembleCar() {
  if (!carObject) return;
  GarageSceneManager::ResetGlobalSortOrder();
  const auto& cars = CarsManager::DefaultCars();
  const int slot = CarSelect::CarSelectSceneManager::currentLevel;
  if (slot < 0 || slot >= static_cast<int>(cars.size()) || !cars[size_t(slot)]) {
    eng::Log::Error("Road: no car in slot " + std::to_string(slot));
    return;
  }
  carObject->LoadCar(cars[size_t(slot)]->id, true, true);
  // Placed upright where the run starts, whatever the car's shape: raised clear of the ground
  // before any of it becomes a body.
  const float lift =
      Road::Respawn::PlaceClearOfGround(*carObject, Road::Respawn::GroundLines(ground));
  if (lift > 0) eng::Log::Info("Car raised " + Hundredths(lift) + " clear of the ground");
  AssembleLoadedCar();
}

void RoadSceneManager::AssembleLoadedCar() {
  if (!carObject) return;
  allCarItems.clear();
  for (CarItem* item : carObject->GetAllCarItems(true)) {
    // Each part needs its road item before the next steps: BluePrintCar sets isOnCar on it and
    // GeneratePhysics reads it to join or drop the part.
    item->roadCarItem = item->object().AddComponent<RoadCarItem>();
    allCarItems.emplace_back(item);
  }
  if (!carObject->dummy || !carObject->dummy->carItem) {
    eng::Log::Error("Road: the car has no driver figure");
    return;
  }
  BluePrintCar(*carObject->dummy->carItem);
  GeneratePhysics();
}

// Walks the car depth first from the driver's item: each part hit by one of the current item's
// screws is marked as on the car, and its own screws are followed next. If the driver's screw hits
// a frame and the frame's screw hits a wheel, both are joined. A part no such chain reaches keeps
// isOnCar unset. Marking a screw as checked before going deeper ends the recursion, even where
// parts form a ring.
void RoadSceneManager::BluePrintCar(CarItem& startItem) {
  for (const auto& screwRef : startItem.screwsList) {
    Car::Items::Screw* screw = screwRef.get();
    if (!screw || screw->isChecked) continue;
    screw->isChecked = true;
    for (const auto& otherRef : allCarItems) {
      CarItem* other = otherRef.get();
      if (!other || other == &startItem || !screw->IsHitCarItemActiveScrews(*other)) continue;
      if (RoadCarItem* road = RoadItemOf(*other)) road->isOnCar = true;
      BluePrintCar(*other);
    }
  }
}

// The RaceCar and the figure's body are made before the parts are handled, because CreateCarWheel
// does nothing without raceCar and puts its joints on the figure.
void RoadSceneManager::GeneratePhysics() {
  Car::Dummy* dummy = carObject ? carObject->dummy.get() : nullptr;
  if (!dummy) return;
  eng::Object& figure = dummy->object();
  raceCar = figure.AddComponent<Car::RaceCar>();
  auto* body = figure.GetComponent<eng::Rigidbody2D>();
  if (!body) body = figure.AddComponent<eng::Rigidbody2D>();
  body->SetBodyType(eng::RigidbodyType2D::Dynamic);
  int engineCount = 0;
  for (const auto& ref : allCarItems) {
    CarItem* part = ref.get();
    if (!part) continue;
    RoadCarItem* road = RoadItemOf(*part);
    if (road && road->isOnCar)
      JoinPart(*part, engineCount);
    else
      DropPart(*part);
  }
  // The re-parented colliders join the main body now, so that the mass the tilt torque
  // scales with is the whole car's, not the bare figure's.
  if (auto* physics = eng::PhysicsSystem::Of(world())) physics->SyncTransforms();
  raceCar->SetMainPhysicBody(*body);
}

void RoadSceneManager::JoinPart(CarItem& part, int& engineCount) {
  eng::Transform& figure = carObject->dummy->transform();
  // The figure can itself be one of the parts, and a transform cannot be its own parent.
  if (&part.transform() != &figure) part.transform().SetParent(&figure, true);
  if (!part.itemData) return;
  if (part.itemData->type == CarItemType::Wheel) CreateCarWheel(part);
  if (part.itemData->type == CarItemType::Engine) {
    // The count runs on through the whole part loop by reference, so the first kEnginesWithEffect
    // engines in list order keep their particles and later ones lose them.
    if (engineCount >= kEnginesWithEffect) part.RemoveParticles();
    ++engineCount;
  }
}

// A part with no screw link to the driver gets a body of its own under this manager, so it moves
// independently of the car.
void RoadSceneManager::DropPart(CarItem& part) {
  if (!part.object().GetComponent<eng::Rigidbody2D>())
    part.object().AddComponent<eng::Rigidbody2D>();
  part.transform().SetParent(&transform(), true);
  part.RemoveParticles();
}

void RoadSceneManager::CreateCarWheel(CarItem& itemWheel) {
  if (itemWheel.object().GetComponent<eng::Rigidbody2D>() || !raceCar) return;
  eng::Object& figure = carObject->dummy->object();
  auto* joint = figure.AddComponent<eng::WheelJoint2D>();
  auto* wheelBody = itemWheel.object().AddComponent<eng::Rigidbody2D>();
  itemWheel.object().AddComponent<Car::Road::WheelCarItem>();
  wheelBody->sharedMaterial = wheelMaterial;
  // JoinPart has already made the wheel a child of the figure, so its local position is in the
  // figure's space, as the anchor must be. Creating the wheel before re-parenting would misplace
  // the joint.
  joint->anchor = itemWheel.transform().localPosition().xy();
  joint->connectedBody = wheelBody;
  joint->suspension.frequency = kSuspensionFrequency;
  joint->suspension.dampingRatio = kSuspensionDamping;
  raceCar->WheelJoints.emplace_back(joint);
}

void RoadSceneManager::GazButtonOn() {
  if (IsGameOver) return;
  isMotorButtonOn = true;
  SoundManager::Play(carGazAudioClip, 0.6f, 1);
  if (raceCar) raceCar->SetSpeedDirection(1);
}

void RoadSceneManager::GazButtonOff() {
  isMotorButtonOn = false;
  if (raceCar) raceCar->SetSpeedDirection(0);
}

void RoadSceneManager::BreakButtonOn() {
  if (IsGameOver) return;
  // Reversing sets the same flag as driving forward, so the engine sound rises either way.
  isMotorButtonOn = true;
  if (raceCar) raceCar->SetSpeedDirection(-1);
}

void RoadSceneManager::BreakButtonOff() {
  isMotorButtonOn = false;
  if (raceCar) raceCar->SetSpeedDirection(0);
}

void RoadSceneManager::LeftButtonOn() {
  if (IsGameOver) return;
  if (raceCar) raceCar->SetRotateValue(1);
}

void RoadSceneManager::LeftButtonOff() {
  if (raceCar) raceCar->SetRotateValue(0);
}

void RoadSceneManager::RightButtonOn() {
  if (IsGameOver) return;
  if (raceCar) raceCar->SetRotateValue(-1);
}

void RoadSceneManager::RightButtonOff() {
  if (raceCar) raceCar->SetRotateValue(0);
}

void RoadSceneManager::Update() {
  if (!IsGameOver) UpdateEngineSound(world().deltaTime());
}

void RoadSceneManager::UpdateEngineSound(float dt) {
  eng::AudioSource* engine = carStayAudioSource.get();
  if (!engine) return;
  const float rate = isMotorButtonOn ? kPitchRisePerSecond : kPitchFallPerSecond;
  // Half a second of holding a pedal adds 0.15 to the pitch and, at a tenth of that rate, 0.015 to
  // the volume. Releasing it lowers both twice as fast, down to their minimums.
  engine->pitch = std::clamp(engine->pitch + rate * dt, minPitch, maxPitch);
  engine->volume =
      std::clamp(engine->volume + kVolumeShareOfRate * rate * dt, minVolume, maxVolume);
}

void RoadSceneManager::WheelHitObject(float impulse) {
  eng::AudioSource* source = carHitWheelAudioSource.get();
  if (!source || source->isPlaying()) return;
  const float c = std::min(impulse, 10.f);
  // Impulses below 2 get zero volume, 5 gives 0.1, and 10 or more gives 0.2.
  source->volume = c < 2 ? 0 : c * 0.02f;
  // The pitch varies by up to 5 percent either way, so repeated hits do not sound identical;
  // randomRange, when set, supplies the number instead.
  source->pitch = (randomRange ? randomRange : DefaultRandomRange)(0.95f, 1.05f);
  source->Play();
}

void RoadSceneManager::CarHitObject(float impulse) {
  SoundManager::Play(audioCarHit, std::min(impulse, 10.f) * 0.02f, 1);
}

void RoadSceneManager::OnRoadFinishEvent() {
  // Setting the latch also stops Update from changing pitch and volume, which would fight the
  // tweens below. The engine fades to a quiet idle rather than silence, and no respawn position is
  // chosen.
  IsGameOver = true;
  isMotorButtonOn = false;
  if (raceCar) raceCar->StopGently();
  if (eng::AudioSource* engine = carStayAudioSource.get()) {
    eng::DOFade(*engine, 0.2f, audioFadeAnimationTime);
    eng::DOPitch(*engine, minPitch, 1);
  }
}

eng::Vec2 RoadSceneManager::DummyPosition() const {
  if (!carObject || !carObject->dummy) return {};
  return carObject->dummy->transform().position().xy();
}

void RoadSceneManager::DestroyCar() {
  // A head hit and a dead zone can both report the same crash. Only the first counts, or the
  // second would choose a respawn point again from where the figure has since fallen.
  if (IsGameOver) return;
  IsGameOver = true;
  eng::Log::Info("Car destroyed");
  if (Respawn::Instance) Respawn::Instance->GetClosest(DummyPosition());
  if (auto* follow = eng::CameraFollow2D::Instance()) {
    follow->followHorizontal = false;
    follow->followVertical = false;
  }
  if (eng::AudioSource* engine = carStayAudioSource.get())
    eng::DOFade(*engine, 0, audioFadeAnimationTime);
  SoundManager::Play(audioDestroyCar, 1, 1);
  if (raceCar) raceCar->DestroyCar();
  if (carObject && carObject->dummy) {
    carObject->dummy->BreakJoints();
    // With isTrigger off these colliders become solid, so the figure, now loose, can land on
    // things instead of passing through them.
    for (auto& collider : figureLandingColliders)
      if (collider) collider->isTrigger = false;
  }
}

void RoadSceneManager::OnRoadLoseBenzoEvent() {
  if (IsGameOver) return;
  // Unlike a crash, this leaves the car whole and the camera following.
  IsGameOver = true;
  eng::Log::Info("Out of fuel");
  if (Respawn::Instance) Respawn::Instance->GetClosest(DummyPosition());
  if (eng::AudioSource* engine = carStayAudioSource.get())
    eng::DOFade(*engine, 0, audioFadeAnimationTime);
}

void RoadSceneManager::OnBackClick() {
  SoundManager::Click();
  // A fade begun when the run ended may still be working on this scene's audio source, so the
  // tweens are ended before the scene is left.
  eng::KillAllTweens();
  LevelManager::GoToScene("SelectRoadScene", false, 0);
}

}  // namespace Scenes
