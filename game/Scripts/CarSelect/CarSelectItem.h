// CarSelectItem: one car slot's card on the car selection screen. It draws the slot's car
// (clipped to the card) with the stickers its coin jar has earned, and reports taps on itself
// and on its delete button.
#pragma once

#include <memory>
#include <vector>

#include "Scripts/CarSelect/CarouselItem.h"
#include "Scripts/Catalogue/CarItemSO.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Car {
class CarObject;
}

namespace CarSelect {

// Clips every part `car` draws now to the sprite mask above it (the card's frame).
void ClipToMask(Car::CarObject& car);

class CarSelectItem : public eng::ComponentT<CarSelectItem, CarouselItem> {
 public:
  static inline eng::Event<CarSelectItem&> OnClickItemEvent;
  static inline eng::Event<CarSelectItem&> OnDeleteItemEvent;

  eng::Ref<eng::Object> deleteButton;
  eng::Ref<Car::CarObject> carObject;
  std::vector<eng::Ref<eng::Object>> stickers;  // in the order they are earned, hidden until then
  std::shared_ptr<CarSelectItemInfo> levelData;

  void Initialize(std::shared_ptr<CarSelectItemInfo> lvlData);
  void OnPlayClick();
  void OnDeleteClick();

  void VisitRefs(eng::RefVisitor& v) override {
    CarouselItem::VisitRefs(v);
    v(deleteButton);
    v(carObject);
    for (auto& s : stickers) v(s);
  }

 protected:
  // Binds the card's own buttons, so every copy of the card template answers for itself.
  void Awake() override;
  void Start() override;
};

}  // namespace CarSelect
