// RenderBackend: where frames go. A window through SDL's renderer (accelerated where the
// machine offers it, software otherwise), or for headless runs SDL's software renderer onto
// an off-screen surface that tests and scripts read back. Both hand out one SDL_Renderer
// that every drawing module uses; the backend owns it and everything SDL made for it.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace eng {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual SDL_Renderer* renderer() const = 0;  // nullptr when creation failed
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void Present() = 0;
  // The window changed size (pixels, as SDL reports it): draw into all of it from now on.
  virtual void Resize(int width, int height) { (void)width, (void)height; }
  // Switches a window between fullscreen (on the desktop's mode) and windowed; false when
  // there is no window or SDL refuses.
  virtual bool ToggleFullscreen() { return false; }
  virtual bool fullscreen() const { return false; }
  // The current frame as a 32-bit RGBA surface (top row first, as in image files), or none
  // with a logged reason.
  virtual SurfacePtr Capture() const;

  static std::unique_ptr<RenderBackend> CreateWindow(int width, int height,
                                                     const std::string& title);
  static std::unique_ptr<RenderBackend> CreateHeadless(int width, int height);
};

}  // namespace eng
