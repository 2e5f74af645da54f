/*
 * Runs two tweens of equal length, scale and spin, and destroys the object when the spin
 * completes.
 */
#include "Scripts/Car/Items/ScrewAnimated.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace Car::Items {

void ScrewAnimated::Start() {
  eng::Transform& t = transform();
  t.SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
  eng::DOScale(t, eng::Vec3::One(), animateDuration);
  eng::Object* self = &object();
  eng::Ref<eng::Object> target = self;
  // Two circles give -720 degrees; FastBeyond360 keeps the full turns instead of taking the
  // shortest way.
  eng::DOLocalRotate(t, {0, 0, -360.f * static_cast<float>(numOfCircles)}, animateDuration,
                     eng::RotateMode::FastBeyond360)
      .OnComplete([target] {
        if (eng::Object* o = target.get()) o->world().Destroy(o);
      });
}

}  // namespace Car::Items
