#include "Scripts/Road/Draw/RoadThumbnail.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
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

// The height of the ground under x: its control points joined by straight lines.
std::optional<float> GroundAt(const Road::Data::RoadDef& road, float x) {
  for (const auto& piece : road.ground)
    for (size_t i = 1; i < piece.points.size(); ++i) {
      const eng::Vec2 a = piece.points[i - 1], b = piece.points[i];
      if (x >= a.x && x <= b.x && b.x > a.x) return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
  return std::nullopt;
}

// A drawn road is many screens long and only a screen high: at the card's aspect its hills
// would be a flat line. Its heights are raised as the child drew them (up to four times), and
// the props ride on the raised ground at their own size, so that trees keep their shape.
Road::Data::RoadDef RaisedHills(const Road::Data::RoadDef& road, float aspect) {
  const eng::Rect extent = RoadMap::Extent(road, false);
  const float k = std::clamp(extent.width / aspect / extent.height, 1.f, 4.f);
  if (k <= 1) return road;
  Road::Data::RoadDef raised = road;
  const float base = extent.y;
  for (auto& prop : raised.props)
    if (auto ground = GroundAt(road, prop.at.x)) prop.at.y += (k - 1) * (*ground - base);
  for (auto& piece : raised.ground)
    for (auto& p : piece.points) p.y = base + (p.y - base) * k;
  return raised;
}

// Named by the road file's bytes: a changed file gets a new picture.
std::filesystem::path PictureOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  char name[40];
  std::snprintf(
      name, sizeof name, "drawn-v4-%016llx.png",
      static_cast<unsigned long long>(eng::ArtRasterCache::Hash(text.data(), text.size())));
  return Folder() / name;
}

}  // namespace

eng::SpritePtr RoadThumbnail(const Road::Data::RoadDef& road, const std::filesystem::path& file,
                             const std::filesystem::path& contentDir, float aspect) {
  const std::filesystem::path picture = PictureOf(file);
  std::error_code ec;
  if (!std::filesystem::exists(picture, ec)) {
    // The map draws in a world and on a renderer of its own, which take the screen's size.
    const eng::Screen screen = eng::Screen::Current();
    eng::SurfacePtr map = RoadMap::Render(
        RaisedHills(road, aspect), {kPixelsPerUnit, kMaxWidth, contentDir.string(), false, aspect});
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

void ForgetRoadThumbnail(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::remove(PictureOf(file), ec);
}

}  // namespace Road::Draw
