// RespawnPoint: a marker; its position is a place where a continued run may start.
#pragma once

#include "engine/core/Component.h"

namespace Road::Respawn {

class RespawnPoint : public eng::ComponentT<RespawnPoint> {};

}  // namespace Road::Respawn
