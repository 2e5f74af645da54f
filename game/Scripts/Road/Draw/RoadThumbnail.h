// RoadThumbnail: a drawn road's card picture, the whole road as it shows (its ground and props,
// none of the road author's markers; its hills raised to fill the card) at the card's aspect.
// Drawn once per road file content into the art cache folder (drawn-v4-<hash>.png) and read from
// there afterwards; without an art cache, into the system's temporary folder.
#pragma once

#include <filesystem>

#include "Scripts/Road/Data/RoadData.h"
#include "engine/render/Sprite.h"

namespace Road::Draw {

// None, logged, when the picture cannot be drawn or written.
eng::SpritePtr RoadThumbnail(const Road::Data::RoadDef& road, const std::filesystem::path& file,
                             const std::filesystem::path& contentDir, float aspect);
// Removes the picture of the road file (before the file goes), so that a deleted road's
// picture does not wait in the cache for its trimming.
void ForgetRoadThumbnail(const std::filesystem::path& file);

}  // namespace Road::Draw
