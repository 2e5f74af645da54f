/*
 * Each frame the target's x is turned into a share of the road and then into the picture's
 * anchored x.
 */
#include "Scripts/Road/UI/Progressbar.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace Road::UI {

void Progressbar::VisitRefs(eng::RefVisitor& v) {
  v(startTransform);
  v(endTransform);
  v(targetTransform);
  v(_avaImage);
  v(iconLayer);
}

float Progressbar::GetPercentPosition(const eng::Transform* targetOnMap) const {
  if (!targetOnMap || !startTransform || !endTransform) return 0;
  const float start = startTransform->position().x, end = endTransform->position().x;
  // Markers that coincide or are swapped give 0, which also keeps the division below from dividing
  // by zero.
  if (!(end > start)) return 0;
  return std::clamp((targetOnMap->position().x - start) / (end - start), 0.f, 1.f);
}

void Progressbar::Update() {
  if (!_avaImage) return;
  auto* rect = _avaImage->object().GetComponent<eng::RectTransform>();
  if (!rect) return;
  // With markers at 10 and 210, a car at 60 gives 0.25, so 267.5 on a 1070 track, plus the offset.
  rect->anchoredPosition.x = GetPercentPosition(targetTransform.get()) * trackWidth + trackOffset;
}

}  // namespace Road::UI
