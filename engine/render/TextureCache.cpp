#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

TextureCache::~TextureCache() {
  Clear();
}

SurfacePtr TextureCache::Rasterize(const Sprite& sprite, int pixelHeight) {
  if (!sprite.isVector) return SurfacePtr(IMG_Load(sprite.path.c_str()));
  SDL_RWops* file = SDL_RWFromFile(sprite.path.c_str(), "rb");
  if (!file) return nullptr;
  float aspect = sprite.artSize.y > 0 ? sprite.artSize.x / sprite.artSize.y : 1;
  int width = std::clamp(int(std::lround(pixelHeight * aspect)), 1, kMaxPixels);
  SurfacePtr surface(IMG_LoadSizedSVG_RW(file, width, pixelHeight));
  SDL_RWclose(file);
  return surface;
}

SDL_Texture* TextureCache::Get(const Sprite& sprite, float pixelHeight) {
  auto it = entries_.find(sprite.path);
  if (it != entries_.end()) {
    Entry& e = it->second;
    // A failed load stays failed: the art is not retried (or logged) every frame.
    bool sharpEnough =
        !sprite.isVector || e.height >= kMaxPixels || e.height * 1.25f >= pixelHeight;
    if (!e.texture || sharpEnough) return e.texture;
  }
  // Rasterized at the size it is drawn now, so that art drawn at a steady size is copied pixel
  // for pixel (the software renderer's fast path); growing more than a quarter re-rasterizes.
  int height = std::clamp(int(std::ceil(pixelHeight - 0.01f)), 1, kMaxPixels);
  SurfacePtr surface = Rasterize(sprite, height);
  Entry& e = entries_[sprite.path];
  if (!surface) {
    if (!e.texture) Log::Error("cannot rasterize " + sprite.path + ": " + IMG_GetError());
    return e.texture;
  }
  // In the renderer's own layout: the software renderer then blends with its fast path
  // instead of converting every pixel of every draw.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888)
    if (SDL_Surface* converted =
            SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0))
      surface.reset(converted);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
  if (!texture) return e.texture;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  if (e.texture) retired_.push_back(e.texture);
  e = {texture, surface->h};
  return texture;
}

int TextureCache::CachedHeight(const std::string& path) const {
  auto it = entries_.find(path);
  return it == entries_.end() ? 0 : it->second.height;
}

void TextureCache::EndFrame() {
  for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
  retired_.clear();
}

void TextureCache::Clear() {
  EndFrame();
  for (auto& [path, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
}

}  // namespace eng
