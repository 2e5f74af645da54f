/*
 * Turns a fuel value into a fill amount: 0 gives (75 - 0) / 150 = 0.5, half a gauge.
 */
#include "Scripts/Road/UI/RoadFuelIndicator.h"

#include <algorithm>

namespace Road::UI {

float RoadFuelIndicator::FillFor(float fuelValue) {
  return std::clamp((75 - fuelValue) / 150, 0.f, 1.f);
}

void RoadFuelIndicator::OnFuelUpdate(float value) {
  if (_fuleIndicatorImage) _fuleIndicatorImage->fillAmount = FillFor(value);
}

}  // namespace Road::UI
