/*
 * Runs the garage where a car is put together: it loads the chosen slot's car, switches between
 * building, screwing and deleting, and settles dropped parts on the grid. A drop glides to its
 * cell while an entry in pendingDrops_ and a timer wait for it; LandDrop then fixes its position,
 * and TestScrew activates the screws it shares with other parts. A request to add a screw sends a
 * short-lived probe down the same path. Saves go through SaveSettled, which lands the waiting
 * drops before the car is written.
 */
#include "Scripts/Scenes/GarageSceneManager.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Car/CarsManager.h"
#include "Scripts/CarSelect/CarSelectSceneManager.h"
#include "Scripts/Garage/ItemsScrewer.h"
#include "Scripts/Garage/ObjectDragger.h"
#include "Scripts/Garage/Table/TableController.h"
#include "Scripts/LoaderStorage/CarDataFormat.h"
#include "Scripts/NotificationSender.h"
#include "Utils/InvokeUtility.h"
#include "Utils/Managers/LevelManager.h"
#include "Utils/Managers/SoundManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace Scenes {

using Car::Items::CarItem;
using Garage::GarageMode;

namespace {

// A dropped part settles onto its cell in this long, and is screw-tested this long after.
constexpr float kDropMoveDuration = 0.2f;
constexpr float kDropScrewDelay = 0.3f;
// Equal to kDropScrewDelay, so a dropped part stays busy until about the time its screws are
// tested.
constexpr float kBusyAfterDrop = 0.3f;
// The screw probe: tested soon after the tap, gone a moment later.
constexpr float kProbeScrewDelay = 0.05f;
constexpr float kProbeLinger = 0.1f;
constexpr float kPlacedLocalZ = 10;
constexpr float kCandidateDistance = 10;
constexpr float kSameSpotDistance = 0.1f;

float DistanceXY(eng::Vec3 a, eng::Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void GarageSceneManager::VisitRefs(eng::RefVisitor& v) {
  v(carObject);
  v(buttonDelete);
  v(buttonScrew);
  v(tableControl);
  for (auto& item : allCarItems) v(item);
  v(animateScrewTemplate);
  v(ScrewerTemplate);
  for (auto& drop : pendingDrops_) v(drop.obj);
}

void GarageSceneManager::Awake() {
  Instance = this;
}

void GarageSceneManager::OnDestroy() {
  // Cleared only while it still points here, so another manager that has set itself in Awake
  // meanwhile keeps its place.
  if (Instance == this) Instance = nullptr;
}

void GarageSceneManager::OnEnable() {
  Garage::ObjectDragger::OnObjectDragEnded.Add(this, &GarageSceneManager::OnDragEnded);
  Garage::ItemsScrewer::OnAddScrew.Add(this, &GarageSceneManager::OnAddScrew);
  // Phones end apps in the background without asking: the car is kept whenever the app may
  // be about to go, not only when the player leaves the garage.
  eng::Application::quitting.Add(this, [this] { OnAppLeaving(); });
  eng::Application::pausing.Add(this, [this](bool paused) {
    if (paused) OnAppLeaving();
  });
}

void GarageSceneManager::OnDisable() {
  Garage::ObjectDragger::OnObjectDragEnded.Remove(this, &GarageSceneManager::OnDragEnded);
  Garage::ItemsScrewer::OnAddScrew.Remove(this, &GarageSceneManager::OnAddScrew);
  eng::Application::quitting.Remove(this);
  eng::Application::pausing.Remove(this);
}

void GarageSceneManager::Start() {
  SceneManager::Start();
  // A comeBackReminder that is set replaces the sender's notification; the two never both run.
  if (comeBackReminder)
    comeBackReminder();
  else if (NotificationSender::Instance)
    NotificationSender::Instance->SendComeBackNotification();
  ResetGlobalSortOrder();
  LoadCar();
  ChangeGarageMode(GarageMode::Build);
}

void GarageSceneManager::LoadCar() {
  const auto& slots = CarsManager::DefaultCars();
  const int slot = CarSelect::CarSelectSceneManager::currentLevel;
  // The slot number comes from the car selection, so it is checked before it is used as an index.
  // On a bad or empty slot nothing is loaded and allCarItems is not refreshed.
  if (!carObject || slot < 0 || slot >= static_cast<int>(slots.size()) || !slots[slot]) {
    eng::Log::Error("GarageSceneManager: no car for slot " + std::to_string(slot));
    return;
  }
  carObject->LoadCar(slots[slot]->id, true, false);
  RefreshCarItems();
}

// The list is a snapshot: parts that join or leave the car later show up only after another
// refresh, which is why TestScrew makes one before it searches.
void GarageSceneManager::RefreshCarItems() {
  allCarItems.clear();
  if (!carObject) return;
  for (CarItem* item : carObject->GetAllCarItems(true)) allCarItems.emplace_back(item);
}

// Sets both buttons from the one mode, so at most one of them is on and Build turns both off.
// Parts can be dragged in Build alone.
void GarageSceneManager::ChangeGarageMode(GarageMode mode) {
  currentGarageMode = mode;
  if (OnGarageModeChanged.HasSubscribers()) OnGarageModeChanged.Raise(mode);
  if (Garage::ObjectDragger::Instance)
    Garage::ObjectDragger::Instance->SetCanDrag(mode == GarageMode::Build);
  if (buttonScrew) {
    buttonScrew->toogleState = mode == GarageMode::Screw;
    buttonScrew->UpdateUI();
  }
  if (buttonDelete) {
    buttonDelete->toogleState = mode == GarageMode::Delete;
    buttonDelete->UpdateUI();
  }
}

// The button's toggle state picks the mode: on enters Delete and hides the table, off returns to
// Build and shows it. Entering Delete also switches the screw button off, through
// ChangeGarageMode.
void GarageSceneManager::OnDeleteButtonClick() {
  SoundManager::Click();
  const bool on = buttonDelete && buttonDelete->toogleState;
  ChangeGarageMode(on ? GarageMode::Delete : GarageMode::Build);
  ShowTable(!on);
}

void GarageSceneManager::OnScrewButtonClick() {
  SoundManager::Click();
  const bool on = buttonScrew && buttonScrew->toogleState;
  ChangeGarageMode(on ? GarageMode::Screw : GarageMode::Build);
  ShowTable(!on);
}

void GarageSceneManager::ShowTable(bool show) {
  if (!tableControl) return;
  show ? tableControl->Show() : tableControl->Hide();
}

void GarageSceneManager::OnTableButtonClick() {
  SoundManager::Click();
  ChangeGarageMode(GarageMode::Build);
}

void GarageSceneManager::Leave(const char* scene, bool killTweens) {
  SoundManager::Click();
  // Comes before the tween kill and the scene change, while the parts and their pending drops are
  // still there to be settled and written.
  SaveSettled();
  if (killTweens) eng::KillAllTweens(false);
  LevelManager::GoToScene(scene, false, 0);
}

void GarageSceneManager::OnBackClick() {
  Leave("SelectCarScene", false);
}

void GarageSceneManager::OnFinishClick() {
  Leave("SelectRoadScene", true);
}

void GarageSceneManager::SaveCar() {
  SaveSettled();
}

void GarageSceneManager::SaveToDefault() {
  if (!carObject) return;
  // Saves first, so drops still gliding are settled before savedCarData is copied into the first
  // default slot with this car's id. Without a match no slot changes.
  SaveSettled();
  for (const auto& slot : CarsManager::DefaultCars()) {
    if (slot && slot->id == carObject->carId) {
      slot->savedCar = carObject->savedCarData;
      return;
    }
  }
}

void GarageSceneManager::OnAppLeaving() {
  // A car without an id is skipped here, so a pause that comes before it has one writes nothing.
  if (!carObject || carObject->carId.empty()) return;
  eng::Log::Info("Garage: saving the car before the app leaves");
  SaveSettled();
}

void GarageSceneManager::SaveSettled() {
  if (!carObject) return;
  SettlePendingDrops();
  carObject->SaveCar();
}

void GarageSceneManager::SettlePendingDrops() {
  // Comes before the loop so that a drop queued by the release is landed too, instead of waiting
  // for its timer after the save.
  if (Garage::ObjectDragger::Instance) Garage::ObjectDragger::Instance->ReleaseHeld();
  while (!pendingDrops_.empty()) LandDrop(pendingDrops_.front().id);
}

// The end of a drop's glide: on its cell, then its screw test. Its timer and a save both come
// here; whichever is first does the work.
void GarageSceneManager::LandDrop(int id) {
  auto it = std::find_if(pendingDrops_.begin(), pendingDrops_.end(),
                         [id](const PendingDrop& d) { return d.id == id; });
  // The usual end for a timer whose drop a save has already landed or a newer drop has replaced.
  if (it == pendingDrops_.end()) return;
  const PendingDrop drop = *it;
  // Erased before the part is looked at, so the loop in SettlePendingDrops moves on even when the
  // part is gone, and no drop is landed twice.
  pendingDrops_.erase(it);
  eng::Object* obj = drop.obj.get();
  if (!obj) return;
  eng::Transform& t = obj->transform();
  // A drop landed early by a save still has its glide running, which would overwrite the position
  // set below.
  eng::KillTweensOf(&t, false);
  t.SetLocalPosition(drop.target);
  TestScrew(*obj);
}

bool GarageSceneManager::HasRoomForAnotherPart() {
  if (!carObject) return true;  // no car to fill
  std::size_t parts = carObject->GetAllCarItems(false).size();
  // The part in the player's hand takes a place as well: with kMaxParts - 1 parts on the car and
  // one being dragged, there is no room for another.
  if (Garage::ObjectDragger::Instance && Garage::ObjectDragger::Instance->IsDragging()) ++parts;
  return parts < kMaxParts;
}

// --- placement and the screw test ---

float GarageSceneManager::SnapToCell(float local) {
  // Floor finds the cell and the half cell moves to its centre. With cells 0.5 wide and a half of
  // 0.25, 0.6 gives 0.75 and -0.1 gives -0.25; cutting towards zero instead would put -0.1 into
  // the cell on the other side of the origin.
  return _sizeOfHalfCell + _sizeOfCell * std::floor(local / _sizeOfCell);
}

// The part's type chooses its container. A part without item data, of a type not listed, or whose
// container is not set keeps the parent it has.
void GarageSceneManager::CorrectObjectParent(eng::Object& obj) {
  auto* item = obj.GetComponent<CarItem>();
  if (!item || !item->itemData || !carObject) return;
  eng::Transform* container = nullptr;
  switch (item->itemData->type) {
    case CarItemType::Body:
      container = carObject->bodyParent.get();
      break;
    case CarItemType::Engine:
      container = carObject->engineParent.get();
      break;
    case CarItemType::Wheel:
      container = carObject->wheelParent.get();
      break;
    case CarItemType::Accessories:
      container = carObject->accessoryParent.get();
      break;
    default:
      break;
  }
  if (container) obj.transform().SetParent(container, true);
}

void GarageSceneManager::CorrectObjectPosition(eng::Object& obj) {
  CorrectObjectPosition(obj, kDropMoveDuration, kDropScrewDelay, false);
}

void GarageSceneManager::CorrectObjectPosition(eng::Object& obj, float moveDuration,
                                               float screwDelay, bool isAutoDeleteItem) {
  // Must come first: the local position read below, and the grid it is snapped to, belong to the
  // new parent.
  CorrectObjectParent(obj);
  eng::Transform& t = obj.transform();
  const eng::Vec3 local = t.localPosition();
  // The screw probe stays under the finger: its cell centre can lie 0.35 away, and the tapped
  // screw a little further, out of reach of the very screw that was tapped.
  const eng::Vec3 target = isAutoDeleteItem
                               ? eng::Vec3{local.x, local.y, kPlacedLocalZ}
                               : eng::Vec3{SnapToCell(local.x), SnapToCell(local.y), kPlacedLocalZ};
  // Stops an older glide, so that two moves do not pull the part towards different cells.
  eng::KillTweensOf(&t, false);
  eng::DOLocalMove(t, target, moveDuration).SetEase(eng::Ease::OutSine);
  auto* item = obj.GetComponent<CarItem>();
  if (item) item->SetBusy(kBusyAfterDrop);
  // A newer drop of the same part supersedes an older one still on its way.
  std::erase_if(pendingDrops_, [&obj](const PendingDrop& d) { return d.obj.get() == &obj; });
  // The timer carries this number, not the part. When a part is dropped again, the older timer
  // still fires but finds its number gone, so it cannot land the newer drop too early.
  const int id = nextDropId_++;
  pendingDrops_.push_back({id, &obj, target});
  // On this controller's timers, not the part's: they fire even if the part is gone.
  Utils::InvokeUtility::Invoke(
      this, [this, id] { LandDrop(id); }, screwDelay);
  // The probe is destroyed kProbeLinger after its screw test, 0.05 + 0.1 = 0.15 s after the
  // request, and returns here without a drawing order, animation or particles. The Ref is checked
  // because the probe may be gone by then.
  if (isAutoDeleteItem) {
    eng::Ref<eng::Object> probe = &obj;
    Utils::InvokeUtility::Invoke(
        this,
        [probe] {
          if (eng::Object* o = probe.get()) o->world().Destroy(o);
        },
        screwDelay + kProbeLinger);
    return;
  }
  CorrectSortOrder(obj);
  PlaySkeletonAnimation(obj);
  PlayParticleEffect(obj);
}

std::vector<CarItem*> GarageSceneManager::GetCarItemsAtPointAndDistance(eng::Vec2 point,
                                                                        float distance) {
  std::vector<CarItem*> out;
  for (const auto& ref : allCarItems) {
    CarItem* item = ref.get();
    if (!item) continue;
    const eng::Vec2 p = item->transform().position().xy();
    const float dx = p.x - point.x, dy = p.y - point.y;
    if (std::sqrt(dx * dx + dy * dy) <= distance) out.push_back(item);
  }
  return out;
}

// Activates each pair of screws that meet between this part and the others, then plays one sound
// for the whole test and one animation for each distinct place. When nothing meets, it stays
// silent.
void GarageSceneManager::TestScrew(eng::Object& obj) {
  auto* item = obj.GetComponent<CarItem>();
  // A part replaced by its twin this frame tests nothing: it would take its twin with it.
  if (!item || obj.isDestroyed() || obj.isPendingDestroy()) return;
  std::vector<eng::Vec3> positions;
  RefreshCarItems();
  // Only a coarse first choice by distance; IsHitCarItemScrew decides which screws really meet.
  const auto candidates =
      GetCarItemsAtPointAndDistance(obj.transform().position().xy(), kCandidateDistance);
  for (CarItem* other : candidates) {
    if (other == item) continue;
    const bool same =
        other->itemData && item->itemData && other->itemData->id == item->itemData->id;
    // The same id within 0.1 in local x and y means the part was dropped onto an identical one.
    // The old one goes, and its screws are passed over so that they do not count as a hit.
    if (same && DistanceXY(other->transform().localPosition(), obj.transform().localPosition()) <
                    kSameSpotDistance) {
      world().Destroy(&other->object());  // the dropped part replaces its twin
      continue;
    }
    for (const auto& s : item->screwsList) {
      if (!s) continue;
      Car::Items::Screw* hit = s->IsHitCarItemScrew(*other);
      if (!hit) continue;
      s->Activate();
      hit->Activate();
      const eng::Vec3 at = s->transform().position();
      // One screw of this part can meet screws of several others, but its place is listed once, so
      // only one animation plays there. Exact comparison works because the position is read from
      // the same screw each time.
      bool listed = false;
      for (const eng::Vec3& p : positions)
        listed = listed || (p.x == at.x && p.y == at.y && p.z == at.z);
      if (!listed) positions.push_back(at);
    }
  }
  if (positions.empty()) return;
  SoundManager::Play(audioScrewAnimation, 1, 1);
  for (const eng::Vec3& p : positions) AnimateScrew(p, 0);
}

// Waits timeWait seconds, given to the delay in whole milliseconds (0.5 becomes 500). The manager
// may be destroyed during the wait, so it is held by a Ref and checked before use.
eng::Task GarageSceneManager::AnimateScrew(eng::Vec3 position, float timeWait) {
  eng::Ref<GarageSceneManager> self = this;
  co_await eng::Delay{static_cast<int>(timeWait * 1000)};
  if (!self || !self->animateScrewTemplate) co_return;
  eng::Object* screw = self->world().Instantiate(*self->animateScrewTemplate);
  screw->transform().SetPosition(position);
}

void GarageSceneManager::OnAddScrew(eng::Vec2 pos) {
  if (!ScrewerTemplate || !carObject) return;
  // The probe lies on the car's grid (under the car's root, beside the containers) but in no
  // container, so no other part's test, and no save, ever counts it as a part of the car.
  eng::Object* probe = world().Instantiate(*ScrewerTemplate, &carObject->transform());
  probe->transform().SetPosition({pos.x, pos.y, 0});
  // A glide time of 0 and the short delay test the screw almost at once; the last argument keeps
  // the probe at the tapped x and y and books its removal.
  CorrectObjectPosition(*probe, 0, kProbeScrewDelay, true);
}

void GarageSceneManager::PlaySkeletonAnimation(eng::Object& obj) {
  if (auto* item = obj.GetComponent<CarItem>()) item->PlaySkeletonAnimation(false);
}

void GarageSceneManager::PlayParticleEffect(eng::Object& obj) {
  auto* item = obj.GetComponent<CarItem>();
  if (!item) return;
  // The car's x scale stands for its whole size; without a car the effect plays at 1.
  const float scale = carObject ? carObject->transform().localScale().x : 1;
  item->PlayParticleEffect(false, scale);
}

// --- the global drawing order ---

void GarageSceneManager::ResetGlobalSortOrder() {
  // The low 16 bits of this value are zero, so in those bits the first part placed gets 1 and its
  // screws 2, the next part 3 and its screws 4.
  globalSortOrderItems = INT32_MIN;
}

// Each placed part takes two numbers in a row, itself and then its screws, so the screws rank
// above their own part and a newer part ranks above the older ones until the count wraps.
void GarageSceneManager::CorrectSortOrder(eng::Object& obj) {
  auto* item = obj.GetComponent<CarItem>();
  if (!item) return;
  // Wraps like the 32-bit counter it models; the orders keep the low 16 bits.
  globalSortOrderItems = static_cast<int32_t>(static_cast<uint32_t>(globalSortOrderItems) + 1u);
  item->SetSortOrder(globalSortOrderItems);
  globalSortOrderItems = static_cast<int32_t>(static_cast<uint32_t>(globalSortOrderItems) + 1u);
  item->SetScrewsSortOrder(globalSortOrderItems);
}

}  // namespace Scenes
