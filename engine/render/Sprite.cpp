#include "engine/render/Sprite.h"

#include <SDL_image.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ArtFile.h"

namespace eng {

// The size is read off an SVG's root without rasterizing it when it states one: starting up
// reads the size of every part in the catalogue, and drawing rasterizes only what is shown.
std::shared_ptr<const Sprite> Sprite::Load(const std::string& path, float pixelsPerUnit,
                                           Vec2 pivot) {
  const ArtFile art = ArtFile::Read(path);
  if (!art.refusal.empty()) {
    Log::Error("cannot load sprite " + path + ": " + art.refusal);
    return nullptr;
  }
  std::optional<Vec2> size = art.declared;
  if (!size) {
    SDL_Surface* decoded = art.Decode(path);
    if (!decoded) {
      Log::Error("cannot load sprite " + path + ": " + IMG_GetError());
      return nullptr;
    }
    size = Vec2{float(decoded->w), float(decoded->h)};
    SDL_FreeSurface(decoded);
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->path = path;
  sprite->artSize = *size;
  sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  sprite->pivot = pivot;
  sprite->isVector = ArtFile::IsSvgPath(path);
  return sprite;
}

}  // namespace eng
