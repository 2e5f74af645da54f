// RoadThumbnail: a drawn road's card picture, the roadmap drawing of the whole road. Drawn
// once per road file content into the art cache folder (drawn-<hash>.png) and read from there
// afterwards; without an art cache, into the system's temporary folder.
#pragma once

#include <filesystem>

#include "Scripts/Road/Data/RoadData.h"
#include "engine/render/Sprite.h"

namespace Road::Draw {

// None, logged, when the picture cannot be drawn or written.
eng::SpritePtr RoadThumbnail(const Road::Data::RoadDef& road, const std::filesystem::path& file,
                             const std::filesystem::path& contentDir);

}  // namespace Road::Draw
