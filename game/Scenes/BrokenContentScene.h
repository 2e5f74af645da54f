// BrokenContentScene: what a start that cannot go on shows (the content has nothing usable
// left, or the driver's figure is broken): the crashed-car picture on the sky, no words, so
// that a child sees something is wrong rather than a window that never opens. The reason is
// on stderr and in the log.
#pragma once

#include <filesystem>

#include "engine/core/World.h"

namespace Builders {

inline constexpr const char* kBrokenContentScene = "BrokenContentScene";

// Registers the scene; its picture is read straight from contentDir, as no content loaded.
void RegisterBrokenContentScene(eng::World& world, const std::filesystem::path& contentDir);

}  // namespace Builders
