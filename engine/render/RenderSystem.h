// RenderSystem: draws the world each frame in the Render phase. It walks the scene
// hierarchy, gathers draw items from every active DrawSource (and the sources registered
// here), sorts them (see DrawItem.h), draws them through each active camera in increasing
// depth, then draws the screen overlays (UI canvases) over the world, with the cameras drawn
// over the UI between them by their uiOrder, and presents.
//
// Created with the screen size in pixels, which it makes Screen::Current()'s size. One
// RenderSystem is current at a time (the last one constructed). Registered sources are not
// owned; remove them before they die.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextureCache.h"

namespace eng {

class Camera;
class Object;

class RenderSystem final : public System {
 public:
  enum class Backend { Window, Headless };

  RenderSystem(int width, int height, Backend backend = Backend::Headless,
               const std::string& title = "");
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;

  static RenderSystem* Current();

  bool ok() const { return backend_->renderer() != nullptr; }
  int width() const { return backend_->width(); }
  int height() const { return backend_->height(); }
  SDL_Renderer* renderer() const { return backend_->renderer(); }
  Painter& painter() { return *painter_; }
  TextureCache& textures() { return *textures_; }

  // Follows a window that changed size: the backend, the painter and Screen::Current()'s
  // size; the caller sets the safe area.
  void Resize(int width, int height);
  bool ToggleFullscreen() { return backend_->ToggleFullscreen(); }
  bool fullscreen() const { return backend_->fullscreen(); }

  void AddDrawSource(DrawSource* source);
  void RemoveDrawSource(DrawSource* source);

  // Off: the Render phase draws nothing and presents nothing (long headless runs); Draw and
  // Screenshot still work.
  bool drawing() const { return drawing_; }
  void SetDrawing(bool on) { drawing_ = on; }
  // Processor time this thread spent in the last present: the driver's work on what was
  // submitted, which is not the game's own.
  double presentSeconds() const { return presentSeconds_; }
  // Frames the Render phase has drawn so far.
  uint64_t drawnFrames() const { return drawnFrames_; }

  // The first frame presented of each scene logs "Scene drawn: NAME": from then on the screen
  // shows it (the memory benchmark's stages start there).
  void Render(World& world) override;
  void BeforeSceneUnload(World& world) override;
  // Draws the world now without presenting (tests, benchmarks, screenshots between frames).
  void Draw(World& world);

  // The frame drawn last, as a PNG file (a BMP for a path ending in .bmp); false with a
  // logged reason.
  bool Screenshot(const std::string& path) const;
  SurfacePtr Capture() const;
  // Items drawn last frame, over all cameras.
  int drawnItems() const { return drawn_; }
  // Distinct for every render system made in the process, so that textures made for one
  // are never handed to another that happens to reuse its address.
  uint64_t serial() const { return serial_; }
  // Whether the render system with this serial is still alive.
  static bool Alive(uint64_t serial);

 private:
  void Collect(World& world);
  void Visit(Object& object);
  void DrawPass(const std::vector<Camera*>& cameras);
  void DrawThrough(const Camera& camera);
  void DrawItemThrough(const DrawItem& item, const Camera& camera);

  std::unique_ptr<RenderBackend> backend_;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<TextureCache> textures_;
  std::vector<DrawSource*> sources_;
  DrawList list_;
  std::vector<const DrawItem*> sorted_;
  std::vector<ScreenOverlay*> overlays_;
  int drawn_ = 0;
  bool drawing_ = true;
  uint64_t drawnFrames_ = 0;
  bool sceneDrawnDue_ = true;  // the scene loaded last has not been presented yet
  double presentSeconds_ = 0;
  uint64_t serial_;
  RenderSystem* previous_;
};

}  // namespace eng
