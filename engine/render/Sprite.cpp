#include "engine/render/Sprite.h"

#include <SDL_image.h>

#include <cstdio>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/SvgRoot.h"

namespace eng {
namespace {

bool IsSvgPath(const std::string& path) {
  return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

// The size an SVG declares on its root element, read without rasterizing it: starting up
// reads the size of every part in the catalogue, and drawing rasterizes only what is shown.
std::optional<Vec2> DeclaredSvgSize(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  char head[4096];
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  auto root = SvgRoot::Read(std::string_view(head, n));
  if (!root) return std::nullopt;
  return Vec2{float(root->width), float(root->height)};
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::Load(const std::string& path, float pixelsPerUnit,
                                           Vec2 pivot) {
  const bool isVector = IsSvgPath(path);
  std::optional<Vec2> size = isVector ? DeclaredSvgSize(path) : std::nullopt;
  if (!size) {
    SDL_Surface* art = IMG_Load(path.c_str());
    if (!art) {
      Log::Error("cannot load sprite " + path + ": " + IMG_GetError());
      return nullptr;
    }
    size = Vec2{float(art->w), float(art->h)};
    SDL_FreeSurface(art);
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->path = path;
  sprite->artSize = *size;
  sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  sprite->pivot = pivot;
  sprite->isVector = isVector;
  return sprite;
}

}  // namespace eng
