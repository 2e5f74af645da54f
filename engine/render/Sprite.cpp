#include "engine/render/Sprite.h"

#include <SDL_image.h>

#include "engine/core/Log.h"

namespace eng {

std::shared_ptr<const Sprite> Sprite::Load(const std::string& path, float pixelsPerUnit,
                                           Vec2 pivot) {
  SDL_Surface* art = IMG_Load(path.c_str());
  if (!art) {
    Log::Error("cannot load sprite " + path + ": " + IMG_GetError());
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->path = path;
  sprite->artSize = {float(art->w), float(art->h)};
  sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  sprite->pivot = pivot;
  sprite->isVector =
      path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
  SDL_FreeSurface(art);
  return sprite;
}

}  // namespace eng
