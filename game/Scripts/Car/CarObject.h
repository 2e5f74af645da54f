// CarObject: the root of a car in a scene. It builds a slot's saved car as parts under four
// containers (bodies, engines, accessories, wheels) around the driver figure, and collects
// them back into a new record on save.
//
// A saved entry whose part id has no catalogue record (or whose record has no template) is
// skipped, logged; the rest of the car is built.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Car/Dummy.h"
#include "Scripts/Car/Items/CarItem.h"
#include "Scripts/LoaderStorage/CarData.h"
#include "engine/core/Component.h"

namespace Car {

class CarObject : public eng::ComponentT<CarObject> {
 public:
  eng::Ref<eng::Transform> bodyParent, engineParent, accessoryParent, wheelParent;
  eng::Ref<Dummy> dummy;
  std::string carId;
  std::optional<std::string> headId;      // none when the saved car names no head, kept on save
  std::shared_ptr<CarData> savedCarData;  // none before the first save

  const std::string& CarId() const { return carId; }
  const std::optional<std::string>& HeadId() const { return headId; }

  void LoadCar(const std::string& _carId, bool withSkeleton, bool autoPlayAllAnimations);
  // Builds `car` as LoadCar builds a saved one, without reading or writing any file: a picture
  // of a car its slot does not hold (yet). carId stays as it is. Parts past kMaxParts are left
  // out, with a message.
  void ShowCar(const CarData& car, bool withSkeleton, bool autoPlayAllAnimations);
  void InstatiateItems(const CarData::Items& itemsData, eng::Transform& itemsParent,
                       bool withSkeleton, bool autoPlayAllAnimations);
  void SaveCar();
  std::vector<std::shared_ptr<CarItemData>> CollectItems(eng::Transform& accParent);
  std::shared_ptr<CarItemData> CollectCarItemData(const Items::CarItem& carItem);
  std::vector<Items::CarItem*> GetAllCarItems(bool withDummy);
  void ChangeHead(const std::optional<std::string>& hId);  // none re-skins nothing
  void DeleteAllPhysics();

  void VisitRefs(eng::RefVisitor& visit) override;

 private:
  void InstantiateItem(const CarItemData& entry, eng::Transform& itemsParent, bool withSkeleton,
                       bool autoPlayAllAnimations);
  static void ClearChildren(eng::Transform& parent);
};

}  // namespace Car
