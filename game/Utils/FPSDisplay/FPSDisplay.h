// FPSDisplay: a development overlay with the smoothed frame time and frame rate in red in
// the screen's top-left corner. It is a scene-placed service: the first copy becomes
// `Instance` and survives scene loads, later copies remove themselves. While `isDebug` is
// set, each frame folds the unscaled frame time into `deltaTime` (seconds) and the immediate
// UI pass lays out the label, which the renderer draws over every canvas on the next frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawItem.h"

struct SDL_Texture;
namespace eng {
class Object;
class World;
}  // namespace eng

class FPSDisplay : public eng::ComponentT<FPSDisplay>, public eng::ScreenOverlay {
 public:
  static FPSDisplay* Instance;  // cleared when the registered overlay goes

  bool isDebug = true;
  float deltaTime = 0;

  // A label as the immediate UI pass asks for it; rect in screen pixels, origin bottom left,
  // text aligned to its upper-left corner.
  struct Label {
    eng::Rect rect;
    int fontSize = 0;  // pixels
    eng::Color color;
    std::string text;
  };

  // "           FPS: 16.7 ms (60 fps)" for a frame time in seconds.
  static std::string LabelText(float frameSeconds);
  // The label the last immediate UI pass laid out; none when it showed nothing.
  const std::optional<Label>& label() const { return label_; }

  FPSDisplay() = default;
  FPSDisplay(const FPSDisplay& other);
  FPSDisplay& operator=(const FPSDisplay&) = delete;
  ~FPSDisplay() override;

  int overlayOrder() const override;
  void DrawOverlay(eng::Painter& painter) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;

 private:
  bool BakeLabel(eng::Painter& painter);
  void ReleaseTexture();

  std::optional<Label> label_;
  SDL_Texture* texture_ = nullptr;
  uint64_t rendererSerial_ = 0;
  std::string bakedText_;
  int bakedSize_ = 0;
  int textureWidth_ = 0, textureHeight_ = 0;
};

// Places an "FPSDisplay" object in the world; as it survives scene loads, placing it once at
// start-up is enough.
eng::Object* BuildFPSDisplay(eng::World& world);
