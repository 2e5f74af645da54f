// RoadSceneManager: the controller of a road scene. On its first frame it sets the scene up
// (touch, engine sound, camera, the continue position), loads the selected slot's car there,
// raised clear of the ground if it must be, and assembles it into a physics vehicle: the
// parts reached from the driver figure through fastened screws join the figure's body, joined
// wheels hang on sprung, motorised wheel joints, the rest falls off. It then runs the run's
// rules: the pedals and tilt buttons, the engine and wheel-hit sounds, and the three endings
// (finish, crash, empty tank), of which only the first counts.
#pragma once

#include <vector>

#include "Scripts/Car/CarObject.h"
#include "Scripts/Car/RaceCar.h"
#include "Scripts/Scenes/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/ground/SplineGround.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace Scenes {

class RoadSceneManager : public eng::ComponentT<RoadSceneManager, SceneManager> {
 public:
  static constexpr int kEnginesWithEffect = 5;
  static constexpr float kSuspensionFrequency = 6;
  static constexpr float kSuspensionDamping = 0.6f;

  eng::Ref<Car::CarObject> carObject;
  eng::Ref<Car::RaceCar> raceCar;
  eng::PhysicsMaterial2D wheelMaterial;
  std::vector<eng::Ref<Car::Items::CarItem>> allCarItems;
  bool IsGameOver = false;
  bool isMotorButtonOn = false;
  eng::Ref<eng::AudioSource> carStayAudioSource;
  eng::Ref<eng::AudioSource> carHitWheelAudioSource;
  eng::AudioClipPtr audioDestroyCar;
  eng::AudioClipPtr audioCarHit;
  eng::AudioClipPtr carGazAudioClip;
  float audioFadeAnimationTime = 3;
  float minPitch = 0.95f, maxPitch = 2;
  float minVolume = 0.55f, maxVolume = 0.75f;
  // Figure pieces' colliders that are triggers while the figure drives and turn solid when it
  // breaks up (the hands), set in the scene.
  std::vector<eng::Ref<eng::Collider2D>> figureLandingColliders;
  // The road's ground pieces, which the car is raised clear of at its start, set in the scene.
  std::vector<eng::Ref<eng::SplineGround>> ground;

  Car::RaceCar* RaceCar() const { return raceCar.get(); }

  // Assembly: the parts of the car now in carObject get their road records, are walked from
  // the driver figure and made into bodies and joints.
  void AssembleLoadedCar();
  void BluePrintCar(Car::Items::CarItem& startItem);
  void GeneratePhysics();
  void CreateCarWheel(Car::Items::CarItem& itemWheel);

  // The four buttons (and the arrow keys): On when pressed, Off when released.
  void GazButtonOn();
  void GazButtonOff();
  void BreakButtonOn();
  void BreakButtonOff();
  void LeftButtonOn();
  void LeftButtonOff();
  void RightButtonOn();
  void RightButtonOff();

  // Run rules.
  void OnBackClick();
  void DestroyCar();
  void OnRoadLoseBenzoEvent();
  void OnRoadFinishEvent();
  void WheelHitObject(float impulse);
  void CarHitObject(float impulse);
  // One frame of the engine sound's ramp.
  void UpdateEngineSound(float dt);

  // The wheel-hit pitch draw, replaceable by tests: a value in [lo, hi].
  float (*randomRange)(float lo, float hi) = nullptr;

  void VisitRefs(eng::RefVisitor& visit) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void AssembleCar();
  void JoinPart(Car::Items::CarItem& part, int& engineCount);
  void DropPart(Car::Items::CarItem& part);
  eng::Vec2 DummyPosition() const;
};

}  // namespace Scenes
