// The burst of a broken road object: a copy of its particle template at `at`, unparented,
// playing, removed once it has finished.
#pragma once

#include "engine/core/Math.h"
#include "engine/particles/ParticleSystem.h"

namespace Road::RoadObjects {

eng::ParticleSystem* PlayBurst(eng::ParticleSystem* particlesTemplate, eng::Vec3 at);

}  // namespace Road::RoadObjects
