// TableItem: a part card of the parts table. Pulled upward out of the table (more than
// Get_threshold_Y pixels up while less than Get_threshold_X sideways) it creates a new part
// from its catalogue entry and hands it to the dragger, which carries it with the finger.
// A press that wanders Get_threshold_X or more sideways is the scroll view's. Presses count
// only in Build mode. On a car that holds as many parts as a save may, a pull gives nothing:
// the card shakes its head with a sound instead. A tap answers too: the card wiggles with a
// sound and a ghost of its part floats up toward the car and back, the pull that takes it.
#pragma once

#include "Scripts/Car/Items/CarItem.h"
#include "Scripts/Garage/Table/CardFinger.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"

namespace Garage::Table {

class TableItem : public eng::ComponentT<TableItem>, public eng::IPointerDownHandler {
 public:
  eng::Ref<Car::Items::CarItem> carItem;  // the part the card shows, found on creation
  eng::Ref<eng::ScrollRect> scrollView;   // none: the card is not in a scrolling list
  eng::Vec2 startDragPostiton;            // screen pixels at the press
  bool isTouchMe = false;
  bool canClick = false;
  bool flagGetNewItem = false;
  float Get_threshold_Y = 40;
  float Get_threshold_X = 70;
  float Get_threshold_X_click = 40;
  eng::AudioClipPtr audioRefused;  // the car is full
  float refusedShakeDegrees = 10;
  eng::AudioClipPtr audioTap;
  float tapWiggleDegrees = 8;
  eng::Ref<eng::Image> picture;               // the card's picture of its part
  eng::Ref<eng::Transform> ghostLayer;        // where the ghost flies, over the table's clip
  static constexpr float kGhostRise = 0.32f;  // of the layer's height
  static constexpr float kGhostUp = 0.45f, kGhostDown = 0.4f;  // seconds

  void CreateNewCarItem();
  eng::Vec2 GetTouchDifference() const;

  void OnPointerDown(eng::PointerEventData& e) override;
  // Called every frame while the press lasts, and once when it ends.
  void OnCardDrag();
  void OnCardRelease();

  void VisitRefs(eng::RefVisitor& v) override {
    v(carItem);
    v(scrollView);
    v(picture);
    v(ghostLayer);
    v(ghost_);
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  CardPress press_;

  bool RefuseWhenFull();
  void AnswerTap();
  void FlyGhost();

  eng::Ref<eng::Object> ghost_;
};

}  // namespace Garage::Table
