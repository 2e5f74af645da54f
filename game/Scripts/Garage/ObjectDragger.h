// ObjectDragger: the garage's one finger-drag of car parts, in Build mode. A touch on a part
// lifts it (clearing its own screws), the part follows the finger, and the release drops it:
// over the parts table it is thrown away, anywhere else OnObjectDragEnded hands it to the
// garage to be placed. Table cards start a drag of a new part through SetDragObject. A touch
// that begins over the parts table lifts nothing.
//
// GetTouchItem is the garage's pick rule, shared with the delete tool: accessory over wheel
// over engine over body, then the highest drawing order above -1000; the driver figure is
// never picked.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Scripts/Car/Items/CarItem.h"
#include "Scripts/Catalogue/CarItemSO.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Garage {

class ObjectDragger : public eng::ComponentT<ObjectDragger> {
 public:
  static inline ObjectDragger* Instance = nullptr;  // set on creation, cleared when it goes
  // The dropped part: let go anywhere but over the table, or dropped by SetCanDrag(false).
  static inline eng::Event<eng::Object&> OnObjectDragEnded;

  uint32_t draggingLayerMask = 0;
  eng::Ref<eng::Transform> dragParent;  // holds the part while it is dragged
  eng::AudioClipPtr audioItemDelete;    // a part dropped on the table
  eng::Ref<eng::Object> _dragObject;
  eng::Ref<eng::Camera> mainCamera;
  eng::Vec3 dragOffset;  // part minus finger, world units; zero while no drag runs
  bool canDrag = true;

  void SetCanDrag(bool value);
  void SetDragObject(eng::Object& obj, const std::shared_ptr<const CarItemSO>& itemData);
  static Car::Items::CarItem* GetTouchItem(eng::Vec2 touchPoint, uint32_t layerMask);
  // Ties go to the earlier part; none at or below -1000 is ever chosen.
  static bool TryGetMostVisibleItem(const std::vector<Car::Items::CarItem*>& items,
                                    Car::Items::CarItem*& resultItem);

  void TouchBegan(const eng::Touch& touch);
  void TouchMoved(const eng::Touch& touch);
  void TouchEnded(const eng::Touch& touch);
  // Lets go of the part in the finger as lifting the finger would (thrown away over the table,
  // placed anywhere else): the app is going, and a part in the hand must not go with it.
  void ReleaseHeld();

  bool IsDragging() const { return static_cast<bool>(_dragObject); }
  void VisitRefs(eng::RefVisitor& v) override {
    v(dragParent);
    v(_dragObject);
    v(mainCamera);
  }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  eng::Vec2 WorldPoint(const eng::Touch& touch) const;
  void EndDrag();
};

}  // namespace Garage
