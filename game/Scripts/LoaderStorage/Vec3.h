// The 3-vector the car records hold: the engine's own (three 32-bit floats x, y, z). The
// records need only its shape, so replacing it by another x/y/z float struct is one line.
#pragma once

#include "engine/core/Math.h"

using Vec3 = eng::Vec3;
