// App: runs a World as a program. It installs the engine systems, turns SDL events (or an
// input script) into input, steps frames (real time in a window, a fixed 1/60 s when
// headless), takes scripted screenshots and stops on --frames, --seconds or quit. A window
// can be resized (the screen follows it) and F11 toggles fullscreen; it first opens to fit the
// display (WindowPlacement.h) and comes back at its last size and fullscreen state. Without a
// display a windowed start refuses (Run returns 1) rather than run unseen. Out of sight
// (minimised, hidden, focus lost, in the background: HiddenState.h) it idles: no frames, the
// sound device held, the game clock stopped, and Application::pausing raised; it goes on
// where it was when it comes back. "Paused" and "Resumed" are logged.
#pragma once

#include <SDL.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/FramePacer.h"
#include "engine/app/HiddenState.h"
#include "engine/app/InputScript.h"
#include "engine/app/WindowPlacement.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace eng {

// How the desktop knows the window: `appId` is its class (the desktop entry's StartupWMClass,
// and the app id under Wayland), `iconFile` the picture (SVG or PNG) of its taskbar icon.
struct AppIdentity {
  std::string title, appId = {}, iconFile = {};
};

class App {
 public:
  App(AppOptions options, AppIdentity identity);
  ~App();

  World& world() { return *world_; }
  const AppOptions& options() const { return options_; }

  // Loads the script (if any), builds `firstScene` and runs until done. Returns the exit
  // code: 0 on a normal end, 2 when the script cannot be read, 1 when no window can open. In
  // the browser the frames come from the page's frame callback and this does not return once
  // they start, so the App must outlive the caller's stack (allocate it on the heap).
  int Run(const std::function<void(World&)>& registerScenes, const std::string& firstScene);
  // What the platform says of the window or the app's life (a page hidden, say).
  void Report(Sight report);
  bool paused() const { return hidden_.paused(); }

 private:
  void InstallSystems();
  void Frame(uint64_t startTicks);
  Screen PosedScreen() const;
  void PumpEvents();
  void HandleEvent(const SDL_Event& ev);
  void WaitWhileHidden();
  void FeedScript(double upTo);
  void TakeScreenshots(double upTo);
  void DrawOnlyForScreenshots(double frameEnd);
  bool Done() const;
  float MeasureFrame(uint64_t now);
  void ApplyDisplaySettings();
  void FollowWindowSize(int width, int height);
  void ToggleFullscreen();
  void WaitForNextFrame();
  void DressWindow();
  void KeepWindowState();
  void FitFrame();
  void LogControls();
  void LogFrames();

  AppOptions options_;
  AppIdentity identity_;
  // The window's place when it was not posed by --screen (its size then is the device's).
  std::optional<WindowRect> placement_;
  bool startFullscreen_ = false, frameFitted_ = false;
  std::unique_ptr<World> world_;
  void AddMonkeyInput();
  std::vector<ScriptEvent> script_;
  size_t nextInput_ = 0, nextShot_ = 0;
  bool sdlVideo_ = false;
  uint64_t lastTicks_ = 0;
  int appliedVSync_ = -1;
  bool vSyncActive_ = false;
  FramePacer pacer_;
  HiddenState hidden_;
  std::FILE* frameTimes_ = nullptr;
  std::string noDisplay_;  // why no window can open, when it cannot
};

}  // namespace eng
