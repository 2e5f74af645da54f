#include "engine/render/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/SvgRoot.h"

namespace eng {
namespace {

bool IsSvgPath(const std::string& path) {
  return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

// Bounds on an art file, checked before any raster is made: the game's largest picture is
// 4000 pixels wide and holds a few hundred elements. Past them a file would take gigabytes or
// minutes to draw; it is refused with its name, and the game goes on without it.
constexpr int kMaxArtPixels = 8192;
constexpr size_t kMaxArtBytes = 1 << 20;
constexpr size_t kMaxArtElements = 20000;

struct Declared {
  std::optional<Vec2> size;
  std::string refusal;  // why the file is not drawn; empty when it may be
};

// The size an SVG declares on its root element, read without rasterizing it: starting up
// reads the size of every part in the catalogue, and drawing rasterizes only what is shown.
Declared DeclaredSvgSize(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  std::string text(kMaxArtBytes + 1, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), f));
  std::fclose(f);
  if (text.size() > kMaxArtBytes)
    return {{}, "larger than " + std::to_string(kMaxArtBytes) + " bytes"};
  if (size_t(std::count(text.begin(), text.end(), '<')) > kMaxArtElements)
    return {{}, "more than " + std::to_string(kMaxArtElements) + " elements"};
  auto root = SvgRoot::Read(text);
  if (!root) return {};
  if (root->width > kMaxArtPixels || root->height > kMaxArtPixels)
    return {{},
            "declares " + std::to_string(root->width) + " x " + std::to_string(root->height) +
                " pixels, more than " + std::to_string(kMaxArtPixels) + " a side"};
  return {Vec2{float(root->width), float(root->height)}, ""};
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::Load(const std::string& path, float pixelsPerUnit,
                                           Vec2 pivot) {
  const bool isVector = IsSvgPath(path);
  const Declared declared = isVector ? DeclaredSvgSize(path) : Declared{};
  if (!declared.refusal.empty()) {
    Log::Error("cannot load sprite " + path + ": " + declared.refusal);
    return nullptr;
  }
  std::optional<Vec2> size = declared.size;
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
