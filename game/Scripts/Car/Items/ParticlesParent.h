// ParticlesParent: marks the object under which a part's particle effects are created.
#pragma once

#include "engine/core/Component.h"

namespace Car::Items {

class ParticlesParent : public eng::ComponentT<ParticlesParent> {};

}  // namespace Car::Items
