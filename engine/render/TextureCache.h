// TextureCache: the pixels of sprites for one SDL_Renderer. SVG art is rasterized at the
// height it is first drawn at (so art at a steady size is copied pixel for pixel); a texture
// is kept per art file and only replaced by a larger one when the art is drawn more than a
// quarter taller than it was rasterized, so zooming cameras keep art crisp without
// rasterizing every frame. PNG art is loaded once at its own size. Textures replaced during
// a frame stay valid until EndFrame(). The cache owns its textures; it must die before its
// renderer.
//
// The textures are held to a budget: when a new one would take them over it, those the scene is
// not drawing go first, least recently drawn first (the disk cache brings them back quickly).
// Art drawn in this frame or the last is in use and never let go, so a scene larger than the
// budget still draws whole, and art it draws later in the frame is not made again every frame.
// After LeaveScene() the art the next scene's first frame does not draw goes before that
// frame's new art is made, whatever the budget, so the two scenes' art never adds up.
//
// Pixels come from an ArtRasterizer (worker threads, and the disk cache
// ArtRasterCache::Default() when one is set). Get() blocks until the art is there, except in
// a deferred pass (BeginDeferred/EndDeferred): the renderer then draws a frame once asking
// for everything, waits only for the art that frame draws, and draws it again.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ArtRasterizer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"

namespace eng {

class TextureCache {
 public:
  static constexpr int kMaxPixels = 4096;

  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;

  // A texture at least `pixelHeight` tall where the art allows; nullptr when the art is
  // missing (logged once per path), and in a deferred pass when it is not ready yet.
  SDL_Texture* Get(const Sprite& sprite, float pixelHeight);
  // Asks for the art at this height ahead of need (art just off screen); never waited on.
  void Prefetch(const Sprite& sprite, float pixelHeight);
  void BeginDeferred();
  // Waits for the art asked for since BeginDeferred() and makes its textures; true when any
  // was missing (the pass must be drawn again).
  bool EndDeferred();
  // The height in pixels the art of `path` is currently rasterized at; 0 when not cached.
  int CachedHeight(const std::string& path) const;
  void EndFrame();
  void Clear();
  // The scene is about to go: none of its art is in use any more (what the next scene's first
  // deferred pass does not ask for goes at its end), and art asked for ahead of need that has
  // not been drawn is dropped with its pixels.
  void LeaveScene();

  static constexpr size_t kDefaultBudgetBytes = size_t(20) << 20;
  void SetBudget(size_t bytes) { budget_ = bytes; }
  size_t textureBytes() const { return bytes_; }

  // Replaces the rasterizer (tests use one without workers to step its queue).
  void SetRasterizer(std::unique_ptr<ArtRasterizer> rasterizer);
  ArtRasterizer& rasterizer() { return *rasterizer_; }

  // The largest side a texture of this cache has.
  int maxSide() const { return maxSide_; }
  // The screen's size in pixels, which bounds the software renderer's textures.
  void FitScreen(int width, int height);
  // The job that rasterizes `sprite` at `pixelHeight` (width from the art's aspect), no side
  // past `maxSide`.
  static ArtRasterizer::Job JobFor(const Sprite& sprite, int pixelHeight, int maxSide = kMaxPixels);
  // Rasterizes SVG art at the given pixel height (width from the art's aspect), or loads any
  // other image at its own size, on the calling thread without the disk cache.
  static SurfacePtr Rasterize(const Sprite& sprite, int pixelHeight);

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int height = 0;
    size_t bytes = 0;
    uint64_t drawnInFrame = 0;
  };
  // Lets go of textures not drawn this frame, the longest unused first, until `incoming` more
  // bytes fit the budget or none is left to let go.
  void MakeRoom(size_t incoming);
  void Drop(Entry& e);
  // Lets go of every texture the scene left behind that this frame has not asked for.
  void DropLeftBehind();
  int HeightFor(const Sprite& sprite, float pixelHeight) const;
  bool SharpEnough(const Sprite& sprite, int height, float pixelHeight) const;
  const ArtRasterizer::Job& PendingJob(const Sprite& sprite, float pixelHeight);
  SDL_Texture* Upload(const std::string& path, ArtRasterizer::Result result);

  SDL_Renderer* renderer_;
  int maxSide_ = kMaxPixels;
  bool software_ = false;
  std::unique_ptr<ArtRasterizer> rasterizer_;
  std::map<std::string, Entry> entries_;
  // At most one job per art file is asked for at a time.
  std::map<std::string, ArtRasterizer::Job> pending_;
  std::vector<std::string> awaited_;
  bool deferred_ = false;
  bool sceneLeft_ = false;
  std::vector<SDL_Texture*> retired_;
  size_t budget_ = kDefaultBudgetBytes;
  size_t bytes_ = 0;
  uint64_t frame_ = 2;  // an entry drawn in frame 0 is not in use
  bool trimDue_ = false;
  bool flushDue_ = false;  // textures destroyed since the renderer last ran its commands
};

}  // namespace eng
