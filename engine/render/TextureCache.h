// TextureCache: the pixels of sprites for one SDL_Renderer. SVG art is rasterized at the
// height it is first drawn at (so art at a steady size is copied pixel for pixel); a texture
// is kept per art file and only
// replaced by a larger one when the art is drawn more than a quarter taller than it was
// rasterized, so zooming cameras keep art crisp without rasterizing every frame. PNG art is
// loaded once at its own size. Textures replaced during a frame stay valid until
// EndFrame(). The cache owns its textures; it must die before its renderer.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"

namespace eng {

class TextureCache {
 public:
  static constexpr int kMaxPixels = 4096;

  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;

  // A texture at least `pixelHeight` tall where the art allows; nullptr when the art is
  // missing (logged once per path).
  SDL_Texture* Get(const Sprite& sprite, float pixelHeight);
  // The height in pixels the art of `path` is currently rasterized at; 0 when not cached.
  int CachedHeight(const std::string& path) const;
  void EndFrame();
  void Clear();

  // Rasterizes SVG art at the given pixel height (width from the art's aspect), or loads any
  // other image at its own size.
  static SurfacePtr Rasterize(const Sprite& sprite, int pixelHeight);

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int height = 0;
  };
  SDL_Renderer* renderer_;
  std::map<std::string, Entry> entries_;
  std::vector<SDL_Texture*> retired_;
};

}  // namespace eng
