/*
 * Picks one uniform scale when the object wakes; later screen changes are not followed.
 */
#include "Utils/ImageScaler.h"

#include "Utils/ScreenUtil.h"
#include "engine/core/Transform.h"

namespace Utils {

void ImageScaler::Awake() {
  const float s = ScreenUtil::IsTablet() ? tabletScale : 1.f;
  transform().SetLocalScale({s, s, s});
}

}  // namespace Utils
