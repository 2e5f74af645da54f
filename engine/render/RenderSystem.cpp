/*
 * Turns the world into a picture once a frame. Collect walks the hierarchy into a list of draw
 * items and overlays and sorts both; DrawPass then sends the items through each camera and puts
 * the overlays on top, with the cameras drawn over the UI slotted between them. The painter queues
 * what it is given, so nothing reaches the renderer before Flush. Draw may run DrawPass twice, the
 * second time once missing art is ready. The newest system is the current one, and its destructor
 * hands that role back to the one before.
 */
#include "engine/render/RenderSystem.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/ThreadClock.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"

namespace eng {
namespace {

RenderSystem* g_current = nullptr;
// Counting starts at 1, so serial 0 belongs to no system.
uint64_t g_nextSerial = 1;
std::vector<uint64_t>& LiveSerials() {
  static std::vector<uint64_t> live;
  return live;
}

void AdoptScreenSize(int width, int height) {
  Screen screen = Screen::Current();
  // An unchanged size leaves the screen alone, its safe area included; a new size resets the safe
  // area, which was given for the old one.
  if (screen.width == width && screen.height == height) return;
  screen.width = width;
  screen.height = height;
  screen.safeArea = {};
  Screen::Set(screen);
}

float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

// The height in pixels the item's whole art is wanted at.
float RasterHeight(const DrawItem& item, const Quad& quad) {
  // The quad shows only uv.height of the art, so the whole is taller by that factor: 100 pixels
  // showing a quarter of the art at density 0.5 ask for 100 / 0.25 * 0.5 = 200.
  return quad.size.y / item.uv.height * std::clamp(item.density, 0.05f, 1.f);
}

}  // namespace

RenderSystem::RenderSystem(int width, int height, Backend backend, const std::string& title)
    : serial_(g_nextSerial++), previous_(g_current) {
  LiveSerials().push_back(serial_);
  backend_ = backend == Backend::Window ? RenderBackend::CreateWindow(width, height, title)
                                        : RenderBackend::CreateHeadless(width, height);
  // The painter and the cache both take the backend's renderer, so the backend has to be made
  // first.
  painter_ = std::make_unique<Painter>(backend_->renderer(), width, height);
  textures_ = std::make_unique<TextureCache>(backend_->renderer());
  textures_->FitScreen(backend_->width(), backend_->height());
  AdoptScreenSize(width, height);
  g_current = this;
}

RenderSystem::~RenderSystem() {
  if (g_current == this) g_current = previous_;
  auto& live = LiveSerials();
  live.erase(std::remove(live.begin(), live.end(), serial_), live.end());
  // Dropped here, ahead of the backend, because destroying an SDL renderer frees its textures too,
  // and the painter still has its white one to destroy.
  textures_.reset();
  painter_.reset();
}

RenderSystem* RenderSystem::Current() {
  return g_current;
}

// Asks by serial and not by pointer, since a later system may be built at a dead one's address but
// never gets its number.
bool RenderSystem::Alive(uint64_t serial) {
  const auto& live = LiveSerials();
  return std::find(live.begin(), live.end(), serial) != live.end();
}

void RenderSystem::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  backend_->Resize(width, height);
  // The size is read back from the backend, not taken from the arguments: a headless backend
  // ignores Resize, and the painter must keep matching its real surface.
  painter_->SetSize(backend_->width(), backend_->height());
  textures_->FitScreen(backend_->width(), backend_->height());
  AdoptScreenSize(backend_->width(), backend_->height());
}

void RenderSystem::AddDrawSource(DrawSource* source) {
  sources_.push_back(source);
}

void RenderSystem::RemoveDrawSource(DrawSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void RenderSystem::Render(World& world) {
  if (!ok() || !drawing_) return;
  ++drawnFrames_;
  Draw(world);
  // Only Present is timed, in CPU time of this thread, so time spent asleep does not count.
  const double before = ThreadCpuSeconds();
  backend_->Present();
  presentSeconds_ = ThreadCpuSeconds() - before;
  textures_->EndFrame();
  // Logged once, with the first frame presented after a scene unload set the flag.
  if (sceneDrawnDue_) Log::Info("Scene drawn: " + world.activeScene().name);
  sceneDrawnDue_ = false;
}

void RenderSystem::BeforeSceneUnload(World&) {
  textures_->LeaveScene();
  sceneDrawnDue_ = true;
}

// Art not rasterized yet is asked for all at once while the frame is drawn, so that the
// workers share it; the frame then waits for that art alone and is drawn again with it. From
// scratch: what the first pass drew must not be blended twice.
void RenderSystem::Draw(World& world) {
  if (!ok()) return;
  Collect(world);
  std::vector<Camera*> cameras;
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  // Stable, so cameras of equal depth keep the order in which they were found.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  textures_->BeginDeferred();
  DrawPass(cameras);
  if (!textures_->EndDeferred()) {
    painter_->Flush();
    return;
  }
  // The first camera that DrawPass will draw. If it clears, its Clear also drops what the first
  // pass queued; otherwise the queue has to be dropped here, or both passes would be blended
  // together.
  auto first =
      std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->drawOverUi; });
  if (first == cameras.end() || !(*first)->clearBackground) painter_->Clear(Color{0, 0, 0, 1});
  DrawPass(cameras);
  painter_->Flush();
}

void RenderSystem::DrawPass(const std::vector<Camera*>& cameras) {
  // Reset in each pass, so that after a second pass the count covers that pass alone.
  drawn_ = 0;
  std::vector<const Camera*> overUi;
  bool cleared = false;
  for (const Camera* camera : cameras) {
    if (camera->drawOverUi) {
      overUi.push_back(camera);
      continue;
    }
    DrawThrough(*camera);
    cleared = true;
  }
  // Without a world camera nothing has cleared the target, and the last frame would show through
  // under the UI.
  if (!cleared) painter_->Clear(Color{0, 0, 0, 1});
  std::stable_sort(overUi.begin(), overUi.end(),
                   [](const Camera* a, const Camera* b) { return a->uiOrder < b->uiOrder; });
  painter_->SetClip(std::nullopt);
  auto next = overUi.begin();
  auto drawOverUiUpTo = [&](int order) {
    for (; next != overUi.end() && (*next)->uiOrder <= order; ++next) DrawThrough(**next);
  };
  for (ScreenOverlay* overlay : overlays_) {
    // Draws the cameras whose uiOrder is below this overlay's order. A camera with uiOrder 5 thus
    // comes after an overlay of order 5 and before one of order 6.
    drawOverUiUpTo(overlay->overlayOrder() - 1);
    overlay->DrawOverlay(*painter_);
    painter_->SetClip(std::nullopt);
  }
  drawOverUiUpTo(std::numeric_limits<int>::max());
}

void RenderSystem::Collect(World& world) {
  list_.Clear();
  overlays_.clear();
  for (Object* root : world.rootObjects()) Visit(*root);
  // These come after the walk, when no group or mask is open, so their items stand alone and
  // follow the hierarchy's wherever the other keys are equal.
  for (DrawSource* source : sources_) source->SubmitDrawItems(list_);
  sorted_.clear();
  // Pointers are taken only once all items are in: a further Add could move the vector's storage
  // and leave them dangling.
  for (const DrawItem& item : list_.items()) sorted_.push_back(&item);
  std::stable_sort(sorted_.begin(), sorted_.end(), [](const DrawItem* a, const DrawItem* b) {
    return DrawsBefore(a->levels, a->levelCount, b->levels, b->levelCount);
  });
  std::stable_sort(overlays_.begin(), overlays_.end(), [](ScreenOverlay* a, ScreenOverlay* b) {
    return a->overlayOrder() < b->overlayOrder();
  });
}

void RenderSystem::Visit(Object& object) {
  // Returning here leaves out the whole subtree, children included.
  if (!object.activeSelf() || object.isDestroyed()) return;
  auto* group = object.GetComponent<SortingGroup>();
  bool grouped = group && group->enabled();
  if (grouped)
    list_.PushGroup(SortingLayers::IndexOf(group->sortingLayerName), group->sortingOrder,
                    object.transform().position().z);
  auto* mask = object.GetComponent<SpriteMask>();
  bool masked = mask && mask->enabled();
  // Pushed before the components submit, so the mask applies to this object's own items as well as
  // its children's. A mask further down takes over for its own subtree.
  if (masked) list_.PushMask(mask);
  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    // Tested apart, because one component may be both a draw source and an overlay.
    if (auto* source = dynamic_cast<DrawSource*>(c.get())) source->SubmitDrawItems(list_);
    if (auto* overlay = dynamic_cast<ScreenOverlay*>(c.get())) overlays_.push_back(overlay);
  }
  for (Transform* child : object.transform().children()) Visit(child->object());
  if (masked) list_.PopMask();
  if (grouped) list_.PopGroup();
}

void RenderSystem::DrawThrough(const Camera& camera) {
  // Clear drops every draw queued so far, so a camera over the UI must not do it: the canvases
  // beneath would vanish.
  if (camera.clearBackground && !camera.drawOverUi) painter_->Clear(camera.backgroundColor);
  for (const DrawItem* item : sorted_) {
    // Masking with 31 keeps the shift within the 32 bits. A culling mask of binary 101 lets layers
    // 0 and 2 through.
    if (!((camera.cullingMask >> (item->objectLayer & 31)) & 1u)) continue;
    DrawItemThrough(*item, camera);
  }
  painter_->SetClip(std::nullopt);
}

void RenderSystem::DrawItemThrough(const DrawItem& item, const Camera& camera) {
  const Affine& m = item.toWorld;
  float ppu = camera.pixelsPerUnit();
  // The lengths of the transformed x and y axes are the scales, whatever the rotation.
  float sx = Length(m.a, m.b), sy = Length(m.c, m.d);
  Quad quad;
  quad.size = {item.local.width * sx * ppu, item.local.height * sy * ppu};
  Vec3 center =
      m.Apply(Vec2{item.local.x + item.local.width / 2, item.local.y + item.local.height / 2});
  quad.center = camera.WorldToScreenPoint(center).xy();
  // Offscreen quads are skipped before any texture is fetched for them; art within a screen
  // of the edges is rasterized ahead, in the background, for when it scrolls in.
  float reach = (quad.size.x + quad.size.y) / 2 + 1;
  // Half the sum of the sides is never less than half the diagonal, so this test holds at any
  // angle: a 30 by 40 quad reaches 36 pixels, and its corners lie 25 from the centre.
  if (quad.center.x + reach < 0 || quad.center.x - reach > width() || quad.center.y + reach < 0 ||
      quad.center.y - reach > height()) {
    float w = float(width()), h = float(height());
    bool near = quad.center.x + reach >= -w && quad.center.x - reach <= 2 * w &&
                quad.center.y + reach >= -h && quad.center.y - reach <= 2 * h;
    if (near && !item.texture && item.sprite && item.uv.height > 0)
      textures_->Prefetch(*item.sprite, RasterHeight(item, quad));
    return;
  }
  quad.angle = std::atan2(m.b, m.a) / kDegToRad;
  // A mirrored transform is a rotation plus a vertical flip.
  bool mirrored = m.a * m.d - m.b * m.c < 0;
  quad.flipX = item.flipX;
  // A flip asked for and a mirrored transform cancel out. Mirroring in x gives an angle of 180
  // degrees, which together with the vertical flip is again a mirror in x.
  quad.flipY = item.flipY != mirrored;
  quad.color = item.color;
  quad.uv = item.uv;

  SDL_Texture* texture = item.texture;
  if (!texture && item.sprite) texture = textures_->Get(*item.sprite, RasterHeight(item, quad));
  // With no texture the item is left out and not counted in drawn_.
  if (!texture) return;
  // The clip is set before Draw because the painter stores the current one with each queued quad.
  // An item that wants a mask but has none above it is drawn unclipped.
  if (item.maskInteraction == SpriteMaskInteraction::VisibleInsideMask && item.mask)
    painter_->SetClip(item.mask->ScreenRect(camera));
  else
    painter_->SetClip(std::nullopt);
  painter_->Draw(texture, quad);
  ++drawn_;
}

SurfacePtr RenderSystem::Capture() const {
  if (painter_) painter_->Flush();  // what a test drew without presenting it
  return backend_->Capture();
}

bool RenderSystem::Screenshot(const std::string& path) const {
  SurfacePtr shot = Capture();
  if (!shot) return false;
  // A .bmp is written as it stands, for checkers that read pixels without a PNG decoder.
  const bool bmp = path.size() > 4 && path.compare(path.size() - 4, 4, ".bmp") == 0;
  if (bmp ? SDL_SaveBMP(shot.get(), path.c_str()) != 0
          : IMG_SavePNG(shot.get(), path.c_str()) != 0) {
    Log::Error("cannot write screenshot " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace eng
