#include "engine/app/App.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/app/MonkeyInput.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ThreadClock.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/ArtFile.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/services/Ads.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

constexpr float kHeadlessStep = 1.f / 60;

// SDL falls back to drivers that open no window when it finds no display; a game started
// there would run unseen until killed. Asking for one by SDL_VIDEODRIVER is deliberate.
bool LandedWithoutDisplay() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::optional<Key> ToKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_a:
      return Key::A;
    case SDLK_d:
      return Key::D;
    case SDLK_w:
      return Key::W;
    case SDLK_s:
      return Key::S;
    case SDLK_F1:
      return Key::F1;
    default:
      return std::nullopt;
  }
}

// What a window event says of the window being in sight, when it says anything.
std::optional<Sight> SightOf(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      return Sight::Minimized;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      return Sight::Restored;
    case SDL_WINDOWEVENT_HIDDEN:
      return Sight::Hidden;
    case SDL_WINDOWEVENT_SHOWN:
      return Sight::Shown;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return Sight::FocusLost;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return Sight::FocusGained;
    default:
      return std::nullopt;
  }
}

#ifdef __EMSCRIPTEN__
// The page's size in device pixels: the game draws every pixel the phone has. A CSS pixel is
// about 1/160 inch on phones and tablets, which gives the density.
Screen BrowserScreen() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  Screen s;
  s.width = std::max(1, int(cssWidth * ratio + 0.5));
  s.height = std::max(1, int(cssHeight * ratio + 0.5));
  s.dpi = float(160 * ratio);
  return s;
}

// A phone turned, or the browser's bars shown or hidden: the canvas's backing store takes the
// page's new size in device pixels, and SDL tells the game as it would of a window resized.
EM_BOOL OnBrowserResize(int, const EmscriptenUiEvent*, void* renderer) {
  SDL_Window* window = SDL_RenderGetWindow(static_cast<SDL_Renderer*>(renderer));
  const Screen s = BrowserScreen();
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  if (window && (w != s.width || h != s.height)) SDL_SetWindowSize(window, s.width, s.height);
  return EM_FALSE;
}

// A hidden page gets no frames, and a phone may end it without another word: the game hears
// of it at once, not at its next frame.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* app) {
  static_cast<App*>(app)->Report(event->hidden ? Sight::Background : Sight::Foreground);
  return EM_FALSE;
}
#endif

}  // namespace

App::App(AppOptions options, AppIdentity identity)
    : options_(std::move(options)), identity_(std::move(identity)) {
  if (options_.log) Log::KeepOn(true);
  if (!options_.headless) {
    // The window's class is read when SDL opens it; a class set by the user is theirs.
    if (!identity_.appId.empty()) {
      setenv("SDL_VIDEO_X11_WMCLASS", identity_.appId.c_str(), 0);
      setenv("SDL_VIDEO_WAYLAND_WMCLASS", identity_.appId.c_str(), 0);
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a finger is already a touch
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    sdlVideo_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!sdlVideo_) {
      noDisplay_ = SDL_GetError();
      Log::Error("SDL video could not start: " + noDisplay_);
    } else if (LandedWithoutDisplay()) {
      noDisplay_ = std::string("SDL found only its ") + SDL_GetCurrentVideoDriver() + " driver";
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      sdlVideo_ = false;
    }
  }
  world_ = std::make_unique<World>();
  InstallSystems();
}

// Order matters: systems take part in each phase in the order they were added, so input is
// read before the UI dispatches pointer events, and so on.
void App::InstallSystems() {
#ifndef __EMSCRIPTEN__
  SDL_Rect usable{};
  if (!options_.headless && sdlVideo_ && !options_.screen &&
      SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    const SavedWindow saved = LoadSavedWindow();
    placement_ = PlaceWindow({usable.x, usable.y, usable.w, usable.h}, saved.size);
    startFullscreen_ = saved.fullscreen;
  }
#endif
  const Screen screen = PosedScreen();
  Screen::Set(screen);
  world_->AddSystem(std::make_unique<Input>());
  world_->AddSystem(std::make_unique<ads::AdsDispatch>());  // SDK answers reach the frame here
  world_->AddSystem(std::make_unique<EventSystem>());
  world_->AddSystem(std::make_unique<PhysicsSystem>());
  EnsureTweens(*world_);
  const auto backend = options_.headless || !sdlVideo_ ? RenderSystem::Backend::Headless
                                                       : RenderSystem::Backend::Window;
  auto& render = world_->AddSystem(
      std::make_unique<RenderSystem>(screen.width, screen.height, backend, identity_.title));
  // The window may not get the size asked for; the screen is what we really got.
  Screen actual = screen;
  actual.width = render.width();
  actual.height = render.height();
  if (!options_.safeArea) actual.safeArea = {0, 0, float(actual.width), float(actual.height)};
  Screen::Set(actual);
  DressWindow();
  // Without a display Run refuses at once; an audio device opened first would only print its
  // own complaints ahead of the one line that matters.
  AudioSystem::Create(*world_, options_.headless || !sdlVideo_);
}

Screen App::PosedScreen() const {
#ifdef __EMSCRIPTEN__
  if (!options_.headless && !options_.screen) {
    Screen s = BrowserScreen();
    if (options_.dpi) s.dpi = *options_.dpi;
    s.safeArea = options_.safeArea.value_or(Rect{0, 0, float(s.width), float(s.height)});
    return s;
  }
#endif
  const auto [w, h] = placement_
                          ? std::pair{placement_->width, placement_->height}
                          : options_.screen.value_or(options_.headless ? std::pair{1920, 1080}
                                                                       : std::pair{1600, 900});
  Screen s = options_.headless || !sdlVideo_ ? Screen{} : Screen::FromDisplay(w, h);
  s.width = w;
  s.height = h;
  if (options_.dpi) s.dpi = *options_.dpi;
  s.safeArea = options_.safeArea.value_or(Rect{0, 0, float(w), float(h)});
  return s;
}

App::~App() {
  if (frameTimes_) std::fclose(frameTimes_);
  world_.reset();
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int App::Run(const std::function<void(World&)>& registerScenes, const std::string& firstScene) {
  if (!options_.script.empty()) {
    auto loaded = LoadInputScript(options_.script);
    if (auto* err = std::get_if<ScriptError>(&loaded)) {
      std::fprintf(stderr, "%s: %s\n", options_.program.c_str(), err->message.c_str());
      return 2;
    }
    script_ = std::move(std::get<std::vector<ScriptEvent>>(loaded));
  }
  if (options_.monkey) AddMonkeyInput();
  if (!options_.headless && !sdlVideo_) {
    std::fprintf(stderr, "%s: no display to open a window on (%s); --headless runs without one\n",
                 options_.program.c_str(), noDisplay_.c_str());
    return 1;
  }
  if (!options_.frameTimes.empty() && !(frameTimes_ = std::fopen(options_.frameTimes.c_str(), "w")))
    Log::Error("cannot write frame times to " + options_.frameTimes);
  registerScenes(*world_);
  if (!world_->LoadSceneNow(firstScene)) return 1;

#ifdef __EMSCRIPTEN__
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibilityChange);
  if (auto* render = world_->GetSystem<RenderSystem>(); render && render->renderer())
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, render->renderer(), EM_FALSE,
                                   OnBrowserResize);
  // The browser calls us once per display frame; this never returns, and the App lives on.
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto& app = *static_cast<App*>(self);
        if (app.Done()) {
          emscripten_cancel_main_loop();
          return;
        }
        app.Frame(SDL_GetPerformanceCounter());
      },
      this, 0, 1);
#else
  while (!Done()) {
    if (hidden_.paused()) {
      WaitWhileHidden();
      continue;
    }
    const uint64_t start = SDL_GetPerformanceCounter();
    Frame(start);
    if (!options_.headless) WaitForNextFrame();
  }
  KeepWindowState();
#endif
  return 0;
}

// Random play joins the script's events (if any) on the one timeline.
void App::AddMonkeyInput() {
  const Screen& screen = Screen::Current();
  auto monkey =
      MonkeyInput(*options_.monkey, options_.seconds.value_or(600.0), screen.width, screen.height);
  script_.insert(script_.end(), monkey.begin(), monkey.end());
  std::stable_sort(script_.begin(), script_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
}

void App::Frame(uint64_t start) {
  if (!options_.headless) PumpEvents();
  if (hidden_.paused()) return;  // a page's frames while hidden: nothing moves
  ApplyDisplaySettings();
  const float dt = options_.headless ? kHeadlessStep : MeasureFrame(start);
  // Script events are stamped in game time: an event at t is seen by the first frame
  // whose time reaches t.
  FeedScript(world_->unscaledTime() + dt);
  if (options_.noDraw && options_.headless) DrawOnlyForScreenshots(world_->unscaledTime() + dt);
  const double cpu = ThreadCpuSeconds();
  world_->Step(dt);
  if (frameTimes_) {
    auto* render = world_->GetSystem<RenderSystem>();
    const double own = ThreadCpuSeconds() - cpu - (render ? render->presentSeconds() : 0);
    std::fprintf(frameTimes_, "%s %.0f\n", world_->activeScene().name.c_str(), own * 1e6);
  }
  TakeScreenshots(world_->unscaledTime());
}

// The game may change vertical sync at any time (the start-up step switches it off).
void App::ApplyDisplaySettings() {
  if (world_->vSyncCount == appliedVSync_) return;
  appliedVSync_ = world_->vSyncCount;
  vSyncActive_ = false;
  auto* render = world_->GetSystem<RenderSystem>();
  if (!render || !render->renderer()) return;
  const bool on = appliedVSync_ > 0;
  SDL_RendererInfo info{};
  vSyncActive_ = SDL_RenderSetVSync(render->renderer(), on ? 1 : 0) == 0 && on &&
                 SDL_GetRendererInfo(render->renderer(), &info) == 0 &&
                 (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

// The drawing follows the window: the screen's size, with the safe area scaled along
// (the whole window unless one was posed), and with it every camera and canvas.
void App::FollowWindowSize(int width, int height) {
  auto* render = world_->GetSystem<RenderSystem>();
  if (!render || width <= 0 || height <= 0) return;
  const Screen before = Screen::Current();
  render->Resize(width, height);
  Screen now = Screen::Current();
  const float sx = float(now.width) / float(before.width);
  const float sy = float(now.height) / float(before.height);
  const Rect& r = before.safeArea;
  now.safeArea = options_.safeArea ? Rect{r.x * sx, r.y * sy, r.width * sx, r.height * sy}
                                   : Rect{0, 0, float(now.width), float(now.height)};
  Screen::Set(now);
  // A fullscreen size is the display's; the next start opens at the last windowed one.
  if (placement_ && !render->fullscreen()) {
    placement_->width = now.width;
    placement_->height = now.height;
  }
  Log::Info("Window size " + std::to_string(now.width) + "x" + std::to_string(now.height));
}

float App::MeasureFrame(uint64_t now) {
  const float d = lastTicks_ ? float(now - lastTicks_) / float(SDL_GetPerformanceFrequency()) : 0;
  lastTicks_ = now;
  return d > 0 ? d : kHeadlessStep;
}

bool App::Done() const {
  if (world_->quitRequested) return true;
  if (options_.frames && world_->frameCount() >= static_cast<uint64_t>(*options_.frames))
    return true;
  if (options_.seconds && world_->unscaledTime() + 1e-9 >= *options_.seconds) return true;
  return false;
}

void App::FeedScript(double upTo) {
  Input* input = Input::Get();
  for (; nextInput_ < script_.size() && script_[nextInput_].time <= upTo + 1e-9; ++nextInput_) {
    const ScriptEvent& e = script_[nextInput_];
    switch (e.kind) {
      case ScriptEvent::Kind::Down:
        e.finger ? input->FingerDown(*e.finger, e.position) : input->MouseDown(0, e.position);
        break;
      case ScriptEvent::Kind::Move:
        e.finger ? input->FingerMove(*e.finger, e.position) : input->MouseMove(e.position);
        break;
      case ScriptEvent::Kind::Up:
        e.finger ? input->FingerUp(*e.finger, e.position) : input->MouseUp(0, e.position);
        break;
      case ScriptEvent::Kind::KeyDown:
        input->KeyDown(e.key);
        break;
      case ScriptEvent::Kind::KeyUp:
        input->KeyUp(e.key);
        break;
      case ScriptEvent::Kind::App:
        if (e.app == ScriptEvent::AppEvent::Quit)
          world_->Quit();
        else
          Application::pausing.Raise(e.app == ScriptEvent::AppEvent::Background);
        break;
      case ScriptEvent::Kind::Layout:
        LogControls();
        break;
      case ScriptEvent::Kind::Screenshot:
        break;
    }
  }
}

// Where each control that takes a press sits on the screen, in script pixels (origin bottom
// left), so that scripts can be written from the layout rather than from measured pictures;
// a control of the UI, or of the world with a collider, also gives its rectangle's size
// ("Control Gas at 1899,149 size 250,250"),
// for checks that controls keep clear of each other and of the screen's edges. Controls off
// the screen (cards scrolled away) are left out.
void App::LogControls() {
  std::vector<const Object*> seen;
  auto log = [&](Component* c) {
    const Object* o = &c->object();
    if (std::find(seen.begin(), seen.end(), o) != seen.end()) return;
    seen.push_back(o);
    Vec2 at;
    std::string size;
    if (auto* rect = o->GetComponent<RectTransform>()) {
      const Rect r = rect->screenRect();
      at = {r.x + r.width / 2, r.y + r.height / 2};
      size = " size " + std::to_string(std::lround(r.width)) + "," +
             std::to_string(std::lround(r.height));
    } else if (const Camera* camera = Camera::main()) {  // a world object, under the camera
      const Vec3 p = camera->WorldToScreenPoint(o->transform().position());
      at = {p.x, p.y};
      if (const auto* collider = o->GetComponent<Collider2D>()) {  // where it takes a touch
        const Bounds2D b = collider->bounds();
        const Vec3 lo = camera->WorldToScreenPoint({b.min.x, b.min.y, 0});
        const Vec3 hi = camera->WorldToScreenPoint({b.max.x, b.max.y, 0});
        size = " size " + std::to_string(std::lround(hi.x - lo.x)) + "," +
               std::to_string(std::lround(hi.y - lo.y));
      }
    } else {
      return;
    }
    const Screen& screen = Screen::Current();
    if (at.x < 0 || at.y < 0 || at.x > float(screen.width) || at.y > float(screen.height)) return;
    Log::Info("Control " + o->name() + " at " + std::to_string(std::lround(at.x)) + "," +
              std::to_string(std::lround(at.y)) + size);
  };
  for (auto* h : world_->FindObjectsOfType<IPointerClickHandler>())
    log(dynamic_cast<Component*>(h));
  for (auto* h : world_->FindObjectsOfType<IPointerDownHandler>()) log(dynamic_cast<Component*>(h));
}

// With --no-draw, a frame is drawn only when a screenshot is due at its end.
void App::DrawOnlyForScreenshots(double frameEnd) {
  RenderSystem* render = world_->GetSystem<RenderSystem>();
  if (!render) return;
  bool due = false;
  for (size_t i = nextShot_; i < script_.size() && script_[i].time <= frameEnd + 1e-9; ++i)
    due = due || script_[i].kind == ScriptEvent::Kind::Screenshot;
  render->SetDrawing(due);
}

void App::TakeScreenshots(double upTo) {
  for (; nextShot_ < script_.size() && script_[nextShot_].time <= upTo + 1e-9; ++nextShot_) {
    const ScriptEvent& e = script_[nextShot_];
    if (e.kind != ScriptEvent::Kind::Screenshot) continue;
    std::error_code ec;
    const auto dir = std::filesystem::path(e.path).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    RenderSystem* render = world_->GetSystem<RenderSystem>();
    // Logged, so that a run can tell which screen each picture shows.
    if (render && render->Screenshot(e.path))
      Log::Info("Screenshot " + e.path);
    else
      std::fprintf(stderr, "%s: could not write screenshot %s\n", options_.program.c_str(),
                   e.path.c_str());
  }
}

void App::Report(Sight report) {
  const HiddenState::Change change = hidden_.Apply(report);
  if (change == HiddenState::Change::None) return;
  const bool paused = change == HiddenState::Change::Paused;
  Log::Info(paused ? "Paused" : "Resumed");
  if (auto* audio = world_->GetSystem<AudioSystem>()) audio->SetHeld(paused);
  // The clock goes on from where it stopped: the time away is no frame's length.
  lastTicks_ = 0;
  Application::pausing.Raise(paused);
}

// Sleeps until the platform says something; a wake-up a few times a second costs nothing and
// keeps a quit or a restore that SDL reports late from waiting long.
void App::WaitWhileHidden() {
  SDL_Event ev;
  if (SDL_WaitEventTimeout(&ev, 250)) HandleEvent(ev);
  PumpEvents();
}

void App::PumpEvents() {
  for (SDL_Event ev; SDL_PollEvent(&ev);) HandleEvent(ev);
}

void App::HandleEvent(const SDL_Event& ev) {
  Input* input = Input::Get();
  const int w = Screen::Current().width, h = Screen::Current().height;
  auto flip = [&](float x, float y) { return Vec2{x, float(h) - y}; };
  switch (ev.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      world_->Quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Report(Sight::Background);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Report(Sight::Foreground);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) break;
      if (ev.type == SDL_MOUSEBUTTONDOWN) Report(Sight::Touched);
      const int b =
          ev.button.button == SDL_BUTTON_LEFT ? 0 : (ev.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
      const Vec2 p = flip(ev.button.x, ev.button.y);
      ev.type == SDL_MOUSEBUTTONDOWN ? input->MouseDown(b, p) : input->MouseUp(b, p);
      break;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which != SDL_TOUCH_MOUSEID) input->MouseMove(flip(ev.motion.x, ev.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger 0 belongs to the mouse on the desktop; real fingers count from 1.
      const int id = static_cast<int>(ev.tfinger.fingerId % 1000) + 1;
      const Vec2 p{ev.tfinger.x * w, (1 - ev.tfinger.y) * h};
      if (ev.type == SDL_FINGERDOWN) {
        Report(Sight::Touched);
        input->FingerDown(id, p);
      } else if (ev.type == SDL_FINGERMOTION) {
        input->FingerMove(id, p);
      } else {
        input->FingerUp(id, p);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        FollowWindowSize(ev.window.data1, ev.window.data2);
      if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) FitFrame();
      if (auto sight = SightOf(ev.window)) Report(*sight);
      break;
    case SDL_KEYDOWN:
      if (ev.key.keysym.sym == SDLK_F11) {
        if (!ev.key.repeat) ToggleFullscreen();
        break;
      }
      [[fallthrough]];
    case SDL_KEYUP:
      if (auto k = ToKey(ev.key.keysym.sym))
        ev.type == SDL_KEYDOWN ? input->KeyDown(*k) : input->KeyUp(*k);
      break;
    default:
      break;
  }
}

void App::ToggleFullscreen() {
  auto* render = world_->GetSystem<RenderSystem>();
  if (!render) return;
  if (!render->ToggleFullscreen()) {
    Log::Warning(std::string("Fullscreen could not change: ") + SDL_GetError());
    return;
  }
  Log::Info(render->fullscreen() ? "Fullscreen on" : "Fullscreen off");
  KeepWindowState();
}

// The window takes its place on the display, the desktop's icon, and the last start's
// fullscreen state.
void App::DressWindow() {
  auto* render = world_->GetSystem<RenderSystem>();
  SDL_Window* window =
      render && render->renderer() ? SDL_RenderGetWindow(render->renderer()) : nullptr;
  if (!window || options_.headless) return;
  if (!identity_.iconFile.empty()) {
    const ArtFile art = ArtFile::Read(identity_.iconFile);
    SDL_Surface* icon = art.refusal.empty() ? art.Decode(identity_.iconFile) : nullptr;
    if (icon) {
      SDL_SetWindowIcon(window, icon);
      SDL_FreeSurface(icon);
    } else {
      Log::Warning("Window icon " + identity_.iconFile + ": " +
                   (art.refusal.empty() ? IMG_GetError() : art.refusal));
    }
  }
  if (!placement_) return;
  SDL_SetWindowPosition(window, placement_->x, placement_->y);
  Log::Info("Window placed " + std::to_string(placement_->width) + "x" +
            std::to_string(placement_->height) + " at " + std::to_string(placement_->x) + "," +
            std::to_string(placement_->y));
  if (startFullscreen_) ToggleFullscreen();
}

// The window manager's frame is known only once it has drawn one. The first time it shows,
// the window moves (and shrinks, if it must) so that frame and title bar are on the screen.
void App::FitFrame() {
  if (!placement_ || frameFitted_) return;
  auto* render = world_->GetSystem<RenderSystem>();
  SDL_Window* window =
      render && render->renderer() ? SDL_RenderGetWindow(render->renderer()) : nullptr;
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_Rect usable{};
  if (!window || render->fullscreen() ||
      SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 ||
      SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0)
    return;
  frameFitted_ = true;
  const WindowRect now{0, 0, render->width(), render->height()};
  const WindowRect r = PlaceWindow({usable.x, usable.y, usable.w, usable.h}, now,
                                   {top, std::max(left, right), bottom});
  if (r.width != now.width || r.height != now.height) SDL_SetWindowSize(window, r.width, r.height);
  SDL_SetWindowPosition(window, r.x, r.y);
  Log::Info("Window frame " + std::to_string(top) + " above, placed at " + std::to_string(r.x) +
            "," + std::to_string(r.y));
}

// Only a window the game placed itself is remembered: --screen poses a device.
void App::KeepWindowState() {
  auto* render = world_->GetSystem<RenderSystem>();
  if (!placement_ || !render) return;
  SaveWindow(placement_->width, placement_->height, render->fullscreen());
}

// Only a vertical sync the renderer really applies paces the frames by itself; asked for
// but unavailable (software renderers, some drivers), the pacer keeps the target rate.
void App::WaitForNextFrame() {
  if (vSyncActive_) return;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const double now = double(SDL_GetPerformanceCounter()) / freq;
  const double wait = pacer_.WaitAfterFrame(now, world_->targetFrameRate);
  if (wait > 0) SDL_Delay(static_cast<Uint32>(std::ceil(wait * 1000)));
}

}  // namespace eng
