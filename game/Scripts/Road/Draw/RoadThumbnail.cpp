#include "Scripts/Road/Draw/RoadThumbnail.h"

#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "RoadMap.h"
#include "engine/core/Log.h"
#include "engine/render/ArtRasterCache.h"
#include "engine/render/Screen.h"

namespace Road::Draw {
namespace {

// Wide enough for a card at its largest, small enough to draw in a moment.
constexpr int kMaxWidth = 1400;
constexpr float kPixelsPerUnit = 12;

std::filesystem::path Folder() {
  if (auto cache = eng::ArtRasterCache::Default(); cache && !cache->folder().empty())
    return cache->folder();
  return std::filesystem::temp_directory_path() / "boltbuggies-thumbnails";
}

}  // namespace

eng::SpritePtr RoadThumbnail(const Road::Data::RoadDef& road, const std::filesystem::path& file,
                             const std::filesystem::path& contentDir) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  char name[40];
  std::snprintf(
      name, sizeof name, "drawn-%016llx.png",
      static_cast<unsigned long long>(eng::ArtRasterCache::Hash(text.data(), text.size())));
  const std::filesystem::path picture = Folder() / name;
  std::error_code ec;
  if (!std::filesystem::exists(picture, ec)) {
    // The map draws in a world and on a renderer of its own, which take the screen's size.
    const eng::Screen screen = eng::Screen::Current();
    eng::SurfacePtr map = RoadMap::Render(road, {kPixelsPerUnit, kMaxWidth, contentDir.string()});
    eng::Screen::Set(screen);
    std::filesystem::create_directories(picture.parent_path(), ec);
    const std::string aside = picture.string() + ".tmp";
    if (!map || IMG_SavePNG(map.get(), aside.c_str()) != 0) {
      eng::Log::Error("Road thumbnail not drawn: " + road.file);
      return nullptr;
    }
    std::filesystem::rename(aside, picture, ec);
    eng::Log::Info("Road thumbnail drawn: " + road.file);
  }
  return eng::Sprite::Load(picture.string());
}

}  // namespace Road::Draw
