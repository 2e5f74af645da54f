#include "Utils/FPSDisplay/FPSDisplay.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Utils/ScenePlacedService.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/FontLibrary.h"

FPSDisplay* FPSDisplay::Instance = nullptr;

namespace {

constexpr float kSmoothing = 0.1f;
constexpr eng::Color kRed{1, 0, 0, 1};

// Shows a float as .NET's custom numeric formats ("0.0", "0.") do: cut to the seven
// significant digits a float carries, then rounded half away from zero, so 62.4999962 reads
// as 62.5 and shows as 63.
std::string Fixed(float value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.6e", double(value));
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(std::strtod(digits, nullptr) * scale) / scale;
  char out[64];
  std::snprintf(out, sizeof out, "%.*f", decimals, rounded);
  return out;
}

}  // namespace

std::string FPSDisplay::LabelText(float frameSeconds) {
  const float ms = frameSeconds * 1000.f;
  const float fps = 1.f / frameSeconds;
  return "           FPS: " + Fixed(ms, 1) + " ms (" + Fixed(fps, 0) + " fps)";
}

// What was baked for one renderer means nothing to another, so a copy starts without it.
FPSDisplay::FPSDisplay(const FPSDisplay& other)
    : ComponentT<FPSDisplay>(other), isDebug(other.isDebug), deltaTime(other.deltaTime) {}

FPSDisplay::~FPSDisplay() {
  ReleaseServiceInstance(*this, Instance);
  ReleaseTexture();
}

void FPSDisplay::Awake() {
  ClaimServiceInstance(*this, Instance);
}

void FPSDisplay::OnDestroy() {
  ReleaseServiceInstance(*this, Instance);
}

void FPSDisplay::Update() {
  if (isDebug) deltaTime += (world().unscaledDeltaTime() - deltaTime) * kSmoothing;
}

void FPSDisplay::OnGUI() {
  if (!isDebug) {
    label_.reset();
    return;
  }
  const eng::Screen& screen = eng::Screen::Current();
  const int h = screen.height * 2 / 50;
  const eng::Rect topLeft{0, float(screen.height - h), float(screen.width), float(h)};
  label_ = Label{topLeft, h, kRed, LabelText(deltaTime)};
}

// Above every canvas: the overlay must stay readable over any screen.
int FPSDisplay::overlayOrder() const {
  return INT_MAX;
}

// The renderer presents before the immediate UI pass runs, so the label laid out in one
// frame is drawn in the next; a frame's lag is of no matter for a smoothed readout.
void FPSDisplay::DrawOverlay(eng::Painter& painter) {
  if (!label_ || !BakeLabel(painter)) return;
  const eng::Vec2 size{float(textureWidth_), float(textureHeight_)};
  const eng::Rect& r = label_->rect;
  eng::Quad quad;
  quad.center = {r.x + size.x / 2, r.y + r.height - size.y / 2};
  quad.size = size;
  painter.Draw(texture_, quad);
}

bool FPSDisplay::BakeLabel(eng::Painter& painter) {
  eng::RenderSystem* render = eng::RenderSystem::Current();
  if (!render) return false;
  if (texture_ && bakedText_ == label_->text && bakedSize_ == label_->fontSize &&
      rendererSerial_ == render->serial())
    return true;
  ReleaseTexture();
  TTF_Font* font = eng::FontLibrary::Get(std::max(1, label_->fontSize));
  if (!font) return false;
  const eng::Color& c = label_->color;
  const SDL_Color colour{Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), Uint8(c.a * 255)};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, label_->text.c_str(), colour);
  if (!surface) return false;
  texture_ = SDL_CreateTextureFromSurface(painter.renderer(), surface);
  textureWidth_ = surface->w;
  textureHeight_ = surface->h;
  SDL_FreeSurface(surface);
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  bakedText_ = label_->text;
  bakedSize_ = label_->fontSize;
  rendererSerial_ = render->serial();
  return true;
}

void FPSDisplay::ReleaseTexture() {
  // A texture dies with its renderer; only a live one may still be asked to free it.
  if (texture_ && eng::RenderSystem::Alive(rendererSerial_)) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

eng::Object* BuildFPSDisplay(eng::World& world) {
  eng::Object* overlay = world.CreateObject("FPSDisplay");
  overlay->AddComponent<FPSDisplay>();
  return overlay;
}
