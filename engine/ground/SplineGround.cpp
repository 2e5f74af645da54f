/*
 * Samples a Catmull-Rom curve through the control points into a polyline, then derives the edge
 * collider, the height lookups and the drawing from those samples. SetControlPoints resamples,
 * drops the old art and refreshes the collider. SubmitDrawItems lays out tiles when there is no
 * art or when settings, pixel density or renderer have changed, rasterizes the tiles near the view
 * and queues them with plain quads for the ground underneath. Tiles take their surface from
 * SurfaceHeightAt, so pixels and lookups agree. Art's destructor frees no textures, so ReleaseArt
 * must run before art_ is dropped.
 */
#include "engine/ground/SplineGround.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"

namespace eng {

// The values are in the order fill, strip, stripEdge. Grass shares the default branch, so a value
// outside the enum also gets grass colours.
GroundColors GroundColors::Of(GroundSurface surface) {
  switch (surface) {
    case GroundSurface::Sand:
      return {Color::Hex(0xc98d4e), Color::Hex(0xf2cf7e), Color::Hex(0xfbe6a8)};
    case GroundSurface::Snow:
      return {Color::Hex(0x7f8fa6), Color::Hex(0xf4f8fc), Color::Hex(0xffffff)};
    case GroundSurface::Grass:
    default:
      return {Color::Hex(0x8a5a32), Color::Hex(0x5fb53c), Color::Hex(0x8ede5a)};
  }
}

// A stretch of the ground: the band around the curve is a texture, the ground below it a
// plain quad.
struct SplineGround::Tile {
  float x0 = 0, x1 = 0;               // local x
  float bandBottom = 0, bandTop = 0;  // local y
  SDL_Texture* texture = nullptr;
  bool made = false;  // rasterized (a failure is not retried every frame)
  // Compared with Art::frame, which starts at 1, so 0 means not drawn yet.
  uint64_t drawnInFrame = 0;
};

// Defined here because the header only declares Tile, and a vector of Tile needs the full type to
// be built and destroyed.
SplineGround::Art::Art() = default;
SplineGround::Art::~Art() = default;

// art_ is left out on purpose: textures have one owner, so a copy starts without art and
// rasterizes its own. The samples are copied, which spares a resample.
SplineGround::SplineGround(const SplineGround& other)
    : ComponentT(other),
      surface(other.surface),
      fillColor(other.fillColor),
      stripColor(other.stripColor),
      stripThickness(other.stripThickness),
      bottom(other.bottom),
      sampleSpacing(other.sampleSpacing),
      sortingLayerName(other.sortingLayerName),
      sortingOrder(other.sortingOrder),
      controlPoints_(other.controlPoints_),
      surfacePoints_(other.surfacePoints_),
      monotonic_(other.monotonic_),
      autoCollider_(other.autoCollider_),
      collider_(other.collider_) {}

SplineGround::~SplineGround() {
  ReleaseArt();
}

// A copy arrives with its samples but perhaps no collider of its own, since SetControlPoints was
// never called on it; this makes one.
void SplineGround::Awake() {
  if (autoCollider_ && surfacePoints_.size() >= 2) RebuildCollider();
}

// Frees the textures as soon as the component is destroyed; the destructor's second call then
// finds art_ empty and does nothing.
void SplineGround::OnDestroy() {
  ReleaseArt();
}

Vec2 SplineGround::Evaluate(const std::vector<Vec2>& points, int segment, float t) {
  const int n = static_cast<int>(points.size());
  if (n == 0) return {};
  // Clamping the index repeats the end points. For points (0,0), (1,1), (2,0), segment 0 uses
  // (0,0) as both p0 and p1, and t = 0.5 gives (0.4375, 0.5625).
  auto at = [&](int i) { return points[std::clamp(i, 0, n - 1)]; };
  const Vec2 p0 = at(segment - 1), p1 = at(segment), p2 = at(segment + 1), p3 = at(segment + 2);
  const float t2 = t * t, t3 = t2 * t;
  // Uniform Catmull-Rom: passes through p1 at t = 0 and p2 at t = 1.
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
          (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
         0.5f;
}

void SplineGround::SetControlPoints(std::vector<Vec2> points) {
  controlPoints_ = std::move(points);
  // Resampling comes first because the collider reads the new samples. The art must be dropped by
  // hand: ArtKey holds no points, so a changed curve would otherwise keep its old tiles.
  Resample();
  ReleaseArt();
  if (autoCollider_) RebuildCollider();
}

void SplineGround::Resample() {
  surfacePoints_.clear();
  const int n = static_cast<int>(controlPoints_.size());
  monotonic_ = false;
  if (n < 2) {
    surfacePoints_ = controlPoints_;
    return;
  }
  // The floor keeps a zero or negative spacing out of the division below. Since only
  // SetControlPoints resamples, a new sampleSpacing shows at its next call.
  const float spacing = std::max(sampleSpacing, 0.01f);
  for (int i = 0; i + 1 < n; ++i) {
    const float chord = Vec2::Distance(controlPoints_[i], controlPoints_[i + 1]);
    // Chord length undercounts a curved segment a little; the spacing is a target, not a bound.
    const int steps = std::clamp(static_cast<int>(std::ceil(chord / spacing)), 1, 4096);
    // Each segment adds its start but not its end, so joints are not doubled; the last control
    // point follows after the loop. A chord of 0.5 at spacing 0.2 makes 3 steps: the start plus
    // samples at t = 1/3 and 2/3.
    surfacePoints_.push_back(controlPoints_[i]);
    for (int s = 1; s < steps; ++s)
      surfacePoints_.push_back(Evaluate(controlPoints_, i, float(s) / float(steps)));
  }
  surfacePoints_.push_back(controlPoints_.back());
  // Tests the samples rather than the control points, because the curve can swing back in x
  // between them. Equal x values still count as sorted.
  monotonic_ = std::is_sorted(surfacePoints_.begin(), surfacePoints_.end(),
                              [](const Vec2& a, const Vec2& b) { return a.x < b.x; });
}

std::optional<float> SplineGround::SurfaceHeightAt(float x) const {
  const auto& pts = surfacePoints_;
  if (pts.size() < 2) return std::nullopt;
  auto height = [&](size_t i) -> std::optional<float> {
    const Vec2 a = pts[i], b = pts[i + 1];
    const float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
    if (x < lo || x > hi) return std::nullopt;
    // A nearly vertical segment would divide by almost zero below, so its higher end is the
    // answer.
    if (hi - lo < 1e-6f) return std::max(a.y, b.y);
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  };
  // A curve that runs left to right crosses each x once (twice at a shared sample): asked every
  // frame by whoever follows the ground, so the segment is found by halving.
  if (monotonic_) {
    if (x < pts.front().x || x > pts.back().x) return std::nullopt;
    // Finds the first sample at or right of x; the segment ending there is i. With samples at x =
    // 0, 1, 2, asking for 1 gives i = 0, and segment 1 is tried too because it starts at that same
    // sample.
    auto it =
        std::lower_bound(pts.begin(), pts.end(), x, [](const Vec2& p, float v) { return p.x < v; });
    size_t i = it == pts.begin() ? 0 : size_t(it - pts.begin()) - 1;
    std::optional<float> best = height(std::min(i, pts.size() - 2));
    if (i + 1 < pts.size() - 1)
      if (auto next = height(i + 1); next && (!best || *next > *best)) best = next;
    return best;
  }
  // A curve that doubles back can cross x several times, so every segment is tried and the highest
  // crossing wins.
  std::optional<float> best;
  for (size_t i = 0; i + 1 < pts.size(); ++i)
    if (auto y = height(i); y && (!best || *y > *best)) best = y;
  return best;
}

void SplineGround::SetAutoGenerateCollider(bool on) {
  if (autoCollider_ == on) return;
  autoCollider_ = on;
  if (on) RebuildCollider();
}

int SplineGround::rasterizedTiles() const {
  if (!art_) return 0;
  int n = 0;
  for (const Tile& tile : art_->tiles) n += tile.texture != nullptr;
  return n;
}

EdgeCollider2D* SplineGround::generatedCollider() const {
  return autoCollider_ ? collider_.get() : nullptr;
}

void SplineGround::RebuildCollider() {
  if (surfacePoints_.size() < 2) return;
  EdgeCollider2D* edge = collider_.get();
  // After a copy the reference may still name another object's collider. Writing to that one would
  // reshape the other piece, so this object gets its own.
  if (!edge || &edge->object() != &object()) {
    edge = object().AddComponent<EdgeCollider2D>();
    collider_ = edge;
  }
  edge->points = surfacePoints_;
}

void SplineGround::ReleaseArt() {
  if (!art_) return;
  // SDL frees a renderer's textures along with it, so they are destroyed here only while that
  // renderer is still alive.
  if (RenderSystem::Alive(art_->renderSerial)) {
    for (Tile& tile : art_->tiles)
      if (tile.texture) SDL_DestroyTexture(tile.texture);
    if (art_->fill) SDL_DestroyTexture(art_->fill);
  }
  art_.reset();
}

GroundColors SplineGround::colors() const {
  GroundColors c = GroundColors::Of(surface);
  if (fillColor) c.fill = *fillColor;
  // An overriding strip colour also replaces the edge line, which then no longer stands out.
  if (stripColor) c.strip = c.stripEdge = *stripColor;
  return c;
}

// Holds the settings baked into the tiles. bottom belongs here because it limits how far a band
// reaches; sorting layer and order do not, as they are read afresh each frame.
std::vector<float> SplineGround::ArtKey() const {
  const GroundColors c = colors();
  std::vector<float> key{stripThickness, bottom};
  for (const Color& k : {c.fill, c.strip, c.stripEdge}) key.insert(key.end(), {k.r, k.g, k.b, k.a});
  return key;
}

namespace {

constexpr int kTilePixels = 256;  // tile width in pixels
constexpr int kSpareTiles = 4;    // rasterized tiles kept beyond those a frame draws

// The strip's depth straight down at a slope, so that it keeps its thickness across the curve
// (held at three times on cliffs, where straight down is nearly along the curve).
float VerticalDepth(float thickness, float slope) {
  // Slope 1 gives about 1.41 times the thickness; the cap takes over at a slope of about 2.83.
  return thickness * std::min(std::sqrt(1 + slope * slope), 3.f);
}

// Coverage scales alpha alone and leaves the colour unmultiplied, as SDL_BLENDMODE_BLEND expects.
uint32_t Pack(const SDL_PixelFormat* format, Color c, float coverage) {
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); };
  return SDL_MapRGBA(format, byte(c.r), byte(c.g), byte(c.b), byte(c.a * coverage));
}

}  // namespace

void SplineGround::LayOutTiles(float ppu) {
  art_->tiles.clear();
  if (surfacePoints_.size() < 2) return;
  float lo = surfacePoints_.front().x, hi = lo;
  for (Vec2 p : surfacePoints_) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
  // At 64 pixels per unit a tile is 4 units wide; the last one is cut off at the curve's end.
  const float width = kTilePixels / ppu;
  // Three thicknesses is the most VerticalDepth can return, so the strip ends inside the band and
  // the quad below continues in plain fill colour.
  const float deepest = VerticalDepth(stripThickness, 0) * 3 + 2 / ppu;
  for (float x0 = lo; x0 < hi; x0 += width) {
    Tile tile;
    tile.x0 = x0;
    tile.x1 = std::min(x0 + width, hi);
    float top = -INFINITY, low = INFINITY;
    for (size_t i = 0; i + 1 < surfacePoints_.size(); ++i) {
      const Vec2 a = surfacePoints_[i], b = surfacePoints_[i + 1];
      if (std::max(a.x, b.x) < tile.x0 || std::min(a.x, b.x) > tile.x1) continue;
      top = std::max({top, a.y, b.y});
      low = std::min({low, a.y, b.y});
    }
    // No segment touched this stretch, so top and low still hold their infinities.
    if (top < low) continue;
    // One pixel of headroom leaves space for the soft edge above the highest point.
    tile.bandTop = top + 1 / ppu;
    tile.bandBottom = std::max(low - deepest, bottom);
    if (tile.bandTop > tile.bandBottom) art_->tiles.push_back(tile);
  }
}

SDL_Texture* SplineGround::TileTexture(Tile& tile) {
  if (tile.made) return tile.texture;
  // Set before anything can fail, so that a failure counts as done too.
  tile.made = true;
  const float ppu = art_->pixelsPerUnit;
  const int w = std::max(1, static_cast<int>(std::ceil((tile.x1 - tile.x0) * ppu)));
  const int h =
      std::clamp(static_cast<int>(std::ceil((tile.bandTop - tile.bandBottom) * ppu)), 1, 4096);
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!pixels) return nullptr;
  const GroundColors c = colors();
  // Derived from the rounded size, so the texture spans the tile exactly. A band of 5000 pixels is
  // held to 4096 rows, each covering slightly more height.
  const float px = (tile.x1 - tile.x0) / float(w), py = (tile.bandTop - tile.bandBottom) / float(h);
  const float edge = std::min(stripThickness * 0.2f, 0.08f);
  auto* row0 = static_cast<uint8_t*>(pixels->pixels);
  for (int col = 0; col < w; ++col) {
    const float x = tile.x0 + (float(col) + 0.5f) * px;
    const auto surfaceY = SurfaceHeightAt(x);
    const auto left = SurfaceHeightAt(x - px), right = SurfaceHeightAt(x + px);
    // Slope across the two neighbouring columns; at the ends of the curve one is missing and the
    // ground counts as flat.
    const float slope = left && right ? (*right - *left) / (2 * px) : 0;
    const float depth = VerticalDepth(stripThickness, slope);
    for (int row = 0; row < h; ++row) {
      auto* out = reinterpret_cast<uint32_t*>(row0 + row * pixels->pitch) + col;
      const float yTop = tile.bandTop - float(row) * py;  // the pixel spans [yTop - py, yTop]
      if (!surfaceY) {
        *out = 0;
        continue;
      }
      const float below = *surfaceY - (yTop - py * 0.5f);  // depth of the pixel's centre
      // The share of the pixel's height under the surface: for a pixel from 1.00 to 1.02 and a
      // surface at 1.015 it is 0.75.
      const float coverage = Clamp01((*surfaceY - (yTop - py)) / py);
      const Color& colour = below < edge * VerticalDepth(1, slope) ? c.stripEdge
                            : below < depth                        ? c.strip
                                                                   : c.fill;
      *out = Pack(pixels->format, colour, coverage);
    }
  }
  tile.texture = SDL_CreateTextureFromSurface(art_->renderer, pixels.get());
  if (tile.texture) SDL_SetTextureBlendMode(tile.texture, SDL_BLENDMODE_BLEND);
  return tile.texture;
}

// Tiles near the view are kept for when the camera turns back, a fixed few beyond those the
// frame draws; past that the ones farthest from the view give their pixels back first (they
// are drawn again if it returns). A tile the frame draws is never let go.
void SplineGround::KeepTiles(float centerX) {
  std::vector<Tile*> spare;
  for (Tile& tile : art_->tiles)
    if (tile.texture && tile.drawnInFrame != art_->frame) spare.push_back(&tile);
  const size_t keep = size_t(kSpareTiles);
  if (spare.size() <= keep) return;
  auto distance = [centerX](const Tile* t) { return std::fabs((t->x0 + t->x1) / 2 - centerX); };
  std::sort(spare.begin(), spare.end(),
            [&](const Tile* a, const Tile* b) { return distance(a) > distance(b); });
  // The farthest come first, so of 7 spare tiles the first 3 are released.
  for (size_t i = 0; i + keep < spare.size(); ++i) {
    SDL_DestroyTexture(spare[i]->texture);
    spare[i]->texture = nullptr;
    // Without this TileTexture would keep returning the null texture when the view comes back.
    spare[i]->made = false;
  }
}

void SplineGround::SubmitDrawItems(DrawList& list) {
  RenderSystem* render = RenderSystem::Current();
  const Camera* camera = Camera::main();
  if (!render || !render->ok() || !camera || surfacePoints_.size() < 2) return;
  const Affine toWorld = transform().localToWorld();
  // The lower limit keeps ppu above zero for an object scaled flat; LayOutTiles divides by it.
  const float scale = std::max(std::sqrt(toWorld.c * toWorld.c + toWorld.d * toWorld.d), 1e-6f);
  const float ppu = camera->pixelsPerUnit() * scale;
  // Redrawn when the density moves by more than a quarter, so zooming keeps the edge crisp
  // without rasterizing every frame.
  std::vector<float> key = ArtKey();
  // Art made at 100 pixels per unit stays in use from 75 to 125. A different render serial means
  // the textures belong to another renderer and cannot be drawn with this one.
  if (art_ && (art_->renderSerial != render->serial() || art_->key != key ||
               ppu > art_->pixelsPerUnit * 1.25f || ppu < art_->pixelsPerUnit * 0.75f))
    ReleaseArt();
  if (!art_) {
    art_ = std::make_unique<Art>();
    art_->pixelsPerUnit = ppu;
    art_->renderer = render->renderer();
    art_->renderSerial = render->serial();
    art_->key = std::move(key);
    LayOutTiles(ppu);
    // The texture is plain white and tinted by the item's colour when drawn.
    const uint32_t white = 0xffffffffu;
    art_->fill =
        SDL_CreateTexture(art_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (art_->fill) SDL_UpdateTexture(art_->fill, nullptr, &white, 4);
  }
  // Only tiles near the view are rasterized; the rest wait until the camera comes close.
  const Rect view = camera->viewRect();
  const Affine toLocal = toWorld.Inverse();
  // The view grown by half its size on each side, in local space to match the tiles: a view from 0
  // to 10 becomes -5 to 15.
  const Rect near = toLocal.ApplyToRect(
      {view.x - view.width / 2, view.y - view.height / 2, view.width * 2, view.height * 2});
  const int layer = SortingLayers::IndexOf(sortingLayerName);
  const Color fill = colors().fill;
  for (Tile& tile : art_->tiles) {
    if (tile.x1 < near.x || tile.x0 > near.x + near.width) continue;
    DrawItem item;
    item.toWorld = toWorld;
    item.objectLayer = object().layer();
    if (tile.bandBottom > bottom && art_->fill) {
      item.texture = art_->fill;
      item.color = fill;
      item.local = {tile.x0, bottom, tile.x1 - tile.x0, tile.bandBottom - bottom};
      list.Add(item, layer, sortingOrder, toWorld.tz);
    }
    if (tile.bandTop < near.y) continue;
    if (SDL_Texture* texture = TileTexture(tile)) {
      tile.drawnInFrame = art_->frame;
      item.texture = texture;
      item.color = Color::White();
      item.local = {tile.x0, tile.bandBottom, tile.x1 - tile.x0, tile.bandTop - tile.bandBottom};
      list.Add(item, layer, sortingOrder, toWorld.tz);
    }
  }
  // Must run after the loop has stamped the drawn tiles and before the counter moves on. Otherwise
  // those tiles would look spare, and textures already in the list could be destroyed.
  KeepTiles(near.x + near.width / 2);
  ++art_->frame;
}

}  // namespace eng
