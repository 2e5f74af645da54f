// ImageScaler: on creation, sets its object's local scale to `tabletScale` on a tablet (a
// diagonal of 6.5 inches or more) and to 1 elsewhere, replacing the authored scale.
#pragma once

#include "engine/core/Component.h"

namespace Utils {

class ImageScaler : public eng::ComponentT<ImageScaler> {
 public:
  float tabletScale = 1.5f;

 protected:
  void Awake() override;
};

}  // namespace Utils
