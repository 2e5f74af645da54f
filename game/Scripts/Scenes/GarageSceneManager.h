// GarageSceneManager: the garage's controller, once per garage scene (`Instance`). It loads the
// chosen slot's car, holds the garage mode and answers the mode and navigation buttons, and
// saves the car when the player leaves (by back or finish, and when the app quits or goes to
// the background while the garage is open). Every save first settles what is still in motion:
// a part in the finger is dropped as a release would drop it, and each part still gliding
// after its drop jumps onto its cell and has its screw test at once.
//
// Its second half settles a dropped part: into its kind's container, onto the centre of the
// 0.5 grid cell it lies in, above everything placed before, and 0.3 s later the screw test
// fastens every screw point of it that meets a screw point of another part (an identical part
// dropped on the same spot is replaced). A screw-tool tap runs the same test with a
// short-lived probe. The car holds at most kMaxParts parts, as many as a save may hold.
//
// It also holds the global drawing-order counter every shown car takes its part orders from
// (the garage, the road and the car cards all restart it before loading a car).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Scripts/Car/CarObject.h"
#include "Scripts/Car/Items/CarItem.h"
#include "Scripts/Garage/GarageMode.h"
#include "Scripts/Scenes/SceneManager.h"
#include "Utils/UIButtonScale.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Async.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Garage::Table {
class TableController;
}

namespace Scenes {

class GarageSceneManager : public eng::ComponentT<GarageSceneManager, Scenes::SceneManager> {
 public:
  using GarageMode = Garage::GarageMode;

  static inline GarageSceneManager* Instance = nullptr;  // set on creation
  static inline eng::Event<GarageMode> OnGarageModeChanged;
  // Start-up asks the reminder service (when the scene has one) for the come-back reminder;
  // a test may stand in for the service here.
  static inline std::function<void()> comeBackReminder;

  eng::Ref<Car::CarObject> carObject;
  eng::Ref<UIButtonScale> buttonDelete;
  eng::Ref<UIButtonScale> buttonScrew;
  eng::Ref<Garage::Table::TableController> tableControl;
  std::vector<eng::Ref<Car::Items::CarItem>> allCarItems;
  GarageMode currentGarageMode = GarageMode::Build;

  eng::Ref<eng::Object> animateScrewTemplate;  // the animated screw
  eng::Ref<eng::Object> ScrewerTemplate;       // the screw probe of the screw tool
  eng::AudioClipPtr audioScrewAnimation;

  static inline float _sizeOfCell = 0.5f;
  static inline float _sizeOfHalfCell = 0.25f;
  // The last value handed out; its low 16 bits become a drawing order.
  static inline int32_t globalSortOrderItems = INT32_MIN;

  // --- bound to controls ---
  void OnDeleteButtonClick();
  void OnScrewButtonClick();
  void OnTableButtonClick();
  void OnBackClick();
  void OnFinishClick();
  void SaveCar();
  void SaveToDefault();

  void ChangeGarageMode(GarageMode mode);
  void LoadCar();

  // --- placement and the screw test ---
  void CorrectObjectPosition(eng::Object& obj);  // a drop: (obj, 0.2, 0.3, false)
  // isAutoDeleteItem: a screw probe, tested where it was put (not snapped) and then removed.
  void CorrectObjectPosition(eng::Object& obj, float moveDuration, float screwDelay,
                             bool isAutoDeleteItem);
  void CorrectObjectParent(eng::Object& obj);
  void TestScrew(eng::Object& obj);
  std::vector<Car::Items::CarItem*> GetCarItemsAtPointAndDistance(eng::Vec2 point, float distance);
  eng::Task AnimateScrew(eng::Vec3 position, float timeWait);
  void OnAddScrew(eng::Vec2 pos);
  void PlaySkeletonAnimation(eng::Object& obj);
  void PlayParticleEffect(eng::Object& obj);

  // The centre of the grid cell a local coordinate lies in: every centre stays put, and no
  // value moves more than half a cell's width.
  static float SnapToCell(float local);
  // Whether one more part may come onto the car (the one in the finger counted): a save holds
  // at most kMaxParts.
  bool HasRoomForAnotherPart();
  // Drops a part still in the finger and lands every drop still in motion, so that what is
  // saved next is what the player will see: called before every save.
  void SettlePendingDrops();

  static void ResetGlobalSortOrder();
  // Gives the part on `obj` the next order and its screws the one after; an object without a
  // part is left alone and uses no values.
  static void CorrectSortOrder(eng::Object& obj);

  void VisitRefs(eng::RefVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // A drop whose glide and screw test have not finished yet.
  struct PendingDrop {
    int id;
    eng::Ref<eng::Object> obj;
    eng::Vec3 target;
  };
  std::vector<PendingDrop> pendingDrops_;
  int nextDropId_ = 0;

  void OnDragEnded(eng::Object& obj) { CorrectObjectPosition(obj); }
  void LandDrop(int id);
  void SaveSettled();
  void OnAppLeaving();
  void Leave(const char* scene, bool killTweens);
  void RefreshCarItems();
  void ShowTable(bool show);
};

}  // namespace Scenes
