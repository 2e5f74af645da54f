// The game's own advert for the desktop: a short animated picture of the garage (a car rolling
// in and bouncing on its wheels, screws twinkling), with a round close button.
#pragma once

#include <memory>
#include <string>

#include "engine/services/Ads.h"

namespace Builders {

// The provider for --ads KIND: house, none (no provider), fail-load or fail-show.
std::unique_ptr<eng::ads::AdsProvider> MakeAdsProvider(const std::string& kind);

}  // namespace Builders
