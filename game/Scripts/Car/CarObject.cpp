/*
 * Turns a car record into live parts under four containers and turns those parts back into a
 * record. LoadCar fetches the record from the CarsManager and passes it to ShowCar, which caps the
 * part count, sets the head and the driver's screws, then empties and refills each container.
 * SaveCar walks the same containers, builds a fresh record and hands it to the store under carId.
 * Containers and the driver figure may be absent, and are then passed over.
 */
#include "Scripts/Car/CarObject.h"

#include "Scripts/Car/CarsManager.h"
#include "Scripts/LoaderStorage/CarDataFormat.h"
#include "Scripts/Scenes/GarageSceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Car {

namespace {

template <class T>
void DestroyAllInHierarchy(eng::Object& root) {
  // The search result is a list of its own, so destroying components does not disturb the walk
  // over it.
  auto found = root.GetComponentsInChildren<T>();
  for (auto it = found.rbegin(); it != found.rend(); ++it) root.world().DestroyImmediate(*it);
}

void AppendItems(eng::Transform* parent, std::vector<Items::CarItem*>& out) {
  if (!parent) return;
  for (auto* item : parent->object().GetComponentsInChildren<Items::CarItem>())
    if (!item->object().isPendingDestroy()) out.push_back(item);
}

// No save holds more than kMaxParts parts (the reader refuses them, the garage stops at the
// limit), but a car given to ShowCar may: its parts past the limit are left out, since the
// road could not keep up with the break-up of more.
CarData AtMostMaxParts(const CarData& car) {
  CarData capped = car;
  // Room is used up in the order body, engine, accessory, wheel, so wheels are the first to go.
  // With a limit of 10 and 6, 3, 4 and 2 parts, the lists keep 6, 3, 1 and 0, and total reaches 15
  // for the message.
  std::size_t room = kMaxParts, total = 0;
  for (CarData::Items* items : {&capped.CarItems_body, &capped.CarItems_engine,
                                &capped.CarItems_accessory, &capped.CarItems_wheel}) {
    if (!*items) continue;
    total += (*items)->size();
    if ((*items)->size() > room) (*items)->resize(room);
    room -= (*items)->size();
  }
  if (total > kMaxParts)
    eng::Log::Error("The car holds " + std::to_string(total) + " parts; only the first " +
                    std::to_string(kMaxParts) + " are built");
  return capped;
}

}  // namespace

void CarObject::VisitRefs(eng::RefVisitor& visit) {
  visit(bodyParent);
  visit(engineParent);
  visit(accessoryParent);
  visit(wheelParent);
  visit(dummy);
}

void CarObject::LoadCar(const std::string& _carId, bool withSkeleton, bool autoPlayAllAnimations) {
  carId = _carId;
  if (!CarsManager::Instance) {
    eng::Log::Error("CarObject " + object().name() + ": no CarsManager to load " + carId);
    return;
  }
  // A failed load returns before ShowCar, so the parts already standing in the containers stay as
  // they were.
  auto loaded = CarsManager::Instance->LoadCar(carId);
  if (!loaded || !loaded.value()) return;
  std::shared_ptr<CarData> car = loaded.value();
  car->Validate();
  ShowCar(*car, withSkeleton, autoPlayAllAnimations);
}

void CarObject::ShowCar(const CarData& whole, bool withSkeleton, bool autoPlayAllAnimations) {
  const CarData car = AtMostMaxParts(whole);
  ChangeHead(car.headId);
  // A record without a dummyItem still passes an empty value on, so the call is made for such a
  // car too.
  if (dummy && dummy->carItem)
    dummy->carItem->SetScrewData(car.dummyItem ? car.dummyItem->screws : std::nullopt);
  const std::pair<const CarData::Items*, eng::Transform*> containers[] = {
      {&car.CarItems_body, bodyParent.get()},
      {&car.CarItems_engine, engineParent.get()},
      {&car.CarItems_accessory, accessoryParent.get()},
      {&car.CarItems_wheel, wheelParent.get()}};
  for (const auto& [items, parent] : containers)
    if (parent) InstatiateItems(*items, *parent, withSkeleton, autoPlayAllAnimations);
}

void CarObject::ClearChildren(eng::Transform& parent) {
  // This copies the child list, because each DestroyImmediate changes the parent's own. Destroying
  // at once also means the old parts are gone before InstatiateItems adds new ones.
  const auto children = parent.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    parent.object().world().DestroyImmediate(&(*it)->object());
}

void CarObject::InstatiateItems(const CarData::Items& itemsData, eng::Transform& itemsParent,
                                bool withSkeleton, bool autoPlayAllAnimations) {
  // Clearing comes before the check for a missing list, so a car without, say, engines ends with
  // an empty container and not with the previous car's engines.
  ClearChildren(itemsParent);
  if (!itemsData) return;
  for (const auto& entry : *itemsData)
    if (entry) InstantiateItem(*entry, itemsParent, withSkeleton, autoPlayAllAnimations);
}

void CarObject::InstantiateItem(const CarItemData& entry, eng::Transform& itemsParent,
                                bool withSkeleton, bool autoPlayAllAnimations) {
  auto record = CarsManager::GetCarItem(entry.id.value_or(""));
  if (!record) return;  // the lookup has logged the id; the rest of the car still loads
  eng::Object* original = record->template_.get();
  if (!original) {
    eng::Log::Error("CarItem " + record->id + " has no template");
    return;
  }
  // The part is a clone of the catalogue's template, so position, screws and animation set below
  // belong to this car alone.
  eng::Object* part = world().Instantiate(*original, &itemsParent);
  // The local position places the part relative to its container; the saved world position is not
  // used for building.
  part->transform().SetLocalPosition(entry.localPosition);
  auto* item = part->GetComponent<Items::CarItem>();
  if (!item) {
    eng::Log::Error("CarItem " + record->id + " template has no CarItem");
    return;
  }
  item->SetScrewData(entry.screws);
  if (!withSkeleton) item->DisableSkeleton();
  Scenes::GarageSceneManager::CorrectSortOrder(*part);
  if (autoPlayAllAnimations) {
    item->PlaySkeletonAnimation(true);
    item->PlayParticleEffect(true, transform().localScale().x);
  } else {
    item->PlayEngineSkeleton();
  }
}

// Builds a new record from what stands in the scene now, not from the record last loaded. A
// container that is absent leaves its list as the CarData constructor made it.
void CarObject::SaveCar() {
  auto data = std::make_shared<CarData>(carId, headId.value_or(""));
  data->headId = headId;
  if (dummy && dummy->carItem) data->dummyItem = CollectCarItemData(*dummy->carItem);
  const std::pair<CarData::Items*, eng::Transform*> containers[] = {
      {&data->CarItems_body, bodyParent.get()},
      {&data->CarItems_engine, engineParent.get()},
      {&data->CarItems_accessory, accessoryParent.get()},
      {&data->CarItems_wheel, wheelParent.get()}};
  for (const auto& [items, parent] : containers)
    if (parent) *items = CollectItems(*parent);
  eng::Log::Info("Saving... car " + carId + ", head " + headId.value_or(""));
  // Set before the store is asked, so it holds the collected car even when there is no store or
  // the store refuses the save.
  savedCarData = data;
  if (CarsManager::Instance) CarsManager::Instance->SaveCar(carId, data);
}

std::vector<std::shared_ptr<CarItemData>> CarObject::CollectItems(eng::Transform& accParent) {
  std::vector<Items::CarItem*> items;
  AppendItems(&accParent, items);  // a part removed this frame is not saved
  eng::Log::Info("CollectItems " + accParent.object().name() + " Length " +
                 std::to_string(items.size()));
  std::vector<std::shared_ptr<CarItemData>> out;
  out.reserve(items.size());
  for (const auto* item : items) out.push_back(CollectCarItemData(*item));
  return out;
}

std::shared_ptr<CarItemData> CarObject::CollectCarItemData(const Items::CarItem& carItem) {
  eng::Log::Info("Item " + carItem.object().name() + " numScrews " +
                 std::to_string(carItem.screwsList.size()));
  CarItemData::Screws screws(std::in_place);
  // Each screw is reduced to one flag at its place in the list, and a missing screw counts as not
  // active: active, missing, inactive is saved as true, false, false.
  for (const auto& screw : carItem.screwsList)
    screws->push_back(std::make_shared<ScrewData>(screw && screw->IsActive()));
  const eng::Transform& t = carItem.transform();
  std::optional<std::string> id;
  // A part without itemData is saved with no id, and keeps its positions and screws.
  if (carItem.itemData) id = carItem.itemData->id;
  return std::make_shared<CarItemData>(id, t.localPosition(), t.position(), std::move(screws));
}

std::vector<Items::CarItem*> CarObject::GetAllCarItems(bool withDummy) {
  std::vector<Items::CarItem*> out;
  // Wheels come before accessories here, unlike in saving and building, and the driver's own item,
  // if asked for, comes last.
  for (eng::Transform* parent :
       {bodyParent.get(), engineParent.get(), wheelParent.get(), accessoryParent.get()})
    AppendItems(parent, out);
  if (withDummy && dummy)
    if (auto* own = dummy->object().GetComponent<Items::CarItem>()) out.push_back(own);
  return out;
}

void CarObject::ChangeHead(const std::optional<std::string>& hId) {
  // The id is kept even when there is no figure or head list to apply it to, so SaveCar still
  // writes it.
  headId = hId;
  auto heads = CarsManager::DummyHeads();
  if (dummy && heads && headId) dummy->ChangeHead(heads->GetItem(*headId));
}

void CarObject::DeleteAllPhysics() {
  // Joints go before the bodies they connect, so that no joint of this car is left attached to a
  // body already destroyed.
  DestroyAllInHierarchy<eng::Joint2D>(object());
  DestroyAllInHierarchy<eng::Rigidbody2D>(object());
  DestroyAllInHierarchy<eng::Collider2D>(object());
}

}  // namespace Car
