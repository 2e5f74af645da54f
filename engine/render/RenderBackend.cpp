/*
 * Sets up an SDL renderer on a window or on an off-screen surface, and reads finished pixels back
 * from either. The factories return a backend even when SDL refused something: the constructors
 * log the failure and leave the renderer null, so a caller tests renderer() before drawing.
 * Capture sits in the base class and works through the virtual accessors, which lets both kinds
 * share it.
 */
#include "engine/render/RenderBackend.h"

#include "engine/core/Log.h"

namespace eng {
namespace {

#ifdef __EMSCRIPTEN__
// The page asks for its size in device pixels already; high-dpi would multiply it again.
constexpr Uint32 kWindowFlags = 0;
#else
constexpr Uint32 kWindowFlags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
#endif

class WindowBackend final : public RenderBackend {
 public:
  WindowBackend(int width, int height, const std::string& title) : width_(width), height_(height) {
    // Each step needs the one before it, so a failure returns early with the later pointers still
    // null, which the destructor and the other methods test for.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("video init failed: ") + SDL_GetError());
      return;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, kWindowFlags);
    if (!window_) {
      Log::Error(std::string("window creation failed: ") + SDL_GetError());
      return;
    }
    // Index -1 lets SDL take the first driver that fits the flags; the software renderer is tried
    // only when no accelerated one can be made.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) Log::Error(std::string("renderer creation failed: ") + SDL_GetError());
    // A high-dpi window may have more pixels than asked for; keep drawing in the asked ones.
    if (renderer_) SDL_RenderSetLogicalSize(renderer_, width, height);
  }
  ~WindowBackend() override {
    // The renderer draws into the window, so it goes first, and the video subsystem last.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Renderer* renderer() const override { return renderer_; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  void Present() override { SDL_RenderPresent(renderer_); }
  void Resize(int width, int height) override {
    // A size of zero or less is ignored and the last good one stays. The logical size has to
    // follow the new one, or SDL would go on scaling drawing from the old size.
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    if (renderer_) SDL_RenderSetLogicalSize(renderer_, width, height);
  }
  bool ToggleFullscreen() override {
    if (!window_) return false;
    return SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  }
  bool fullscreen() const override {
    // The desktop fullscreen flag contains the SDL_WINDOW_FULLSCREEN bit, so this test also
    // recognises the mode that ToggleFullscreen sets.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
  }

 private:
  int width_, height_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

class HeadlessBackend final : public RenderBackend {
 public:
  HeadlessBackend(int width, int height) : width_(width), height_(height) {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target_) {
      Log::Error(std::string("off-screen surface failed: ") + SDL_GetError());
      return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    if (!renderer_) Log::Error(std::string("software renderer failed: ") + SDL_GetError());
  }
  ~HeadlessBackend() override {
    // The software renderer writes into target_ without owning it, so the surface must outlive it.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
  }
  SDL_Renderer* renderer() const override { return renderer_; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  void Present() override { SDL_RenderPresent(renderer_); }

 private:
  int width_, height_;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace

SurfacePtr RenderBackend::Capture() const {
  if (!renderer()) return nullptr;
  // RGBA32 means the bytes R, G, B, A in memory on any byte order. SDL converts while reading, so
  // the headless target's ARGB8888 needs no handling here.
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, SDL_PIXELFORMAT_RGBA32));
  if (!shot) return nullptr;
  if (SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                           shot->pitch) != 0) {
    Log::Error(std::string("reading the frame failed: ") + SDL_GetError());
    return nullptr;
  }
  return shot;
}

std::unique_ptr<RenderBackend> RenderBackend::CreateWindow(int width, int height,
                                                           const std::string& title) {
  return std::make_unique<WindowBackend>(width, height, title);
}

std::unique_ptr<RenderBackend> RenderBackend::CreateHeadless(int width, int height) {
  return std::make_unique<HeadlessBackend>(width, height);
}

}  // namespace eng
