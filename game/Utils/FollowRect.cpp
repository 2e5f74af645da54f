#include "Utils/FollowRect.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace Utils {

void FollowRect::Place() {
  if (!rect || !camera || height <= 0) return;
  const eng::Rect on = rect->screenRect();
  const eng::Vec3 centre =
      camera->ScreenToWorldPoint({on.x + on.width / 2, on.y + on.height / 2, 0});
  const eng::Vec3 at = transform().position();
  transform().SetPosition({centre.x, centre.y, at.z});
  // Never quite zero: a panel popping in starts from nothing.
  const float s = std::max(1e-4f, on.height / camera->pixelsPerUnit() / height);
  transform().SetLocalScale({s, s, 1});
}

}  // namespace Utils
