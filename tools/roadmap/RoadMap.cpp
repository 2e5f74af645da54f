/*
 * Draws a road off screen and returns the picture as a surface. Extent chooses the world
 * rectangle; Render fits it to the requested aspect, picks a pixel density and fills a temporary
 * world with a camera, the ground and the props. Once that world is drawn and captured, the
 * markers are plotted straight into the captured pixels. Canvas maps them through the same camera,
 * so they line up with the ground beneath.
 */
#include "RoadMap.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/ground/SplineGround.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace RoadMap {
namespace {

using eng::Color;
using eng::Vec2;

constexpr Color kStart = Color::Hex(0x1fa33a), kRespawn = Color::Hex(0x2f6fe0);
// The dead zone colour is translucent, so the road stays visible through it.
constexpr Color kDeadZone = Color::Hex(0xe02f2f, 0.35f), kOutline = Color::Hex(0x202020);

// Any other name, including an empty one, becomes grass.
eng::GroundSurface SurfaceOf(const std::string& name) {
  if (name == "sand") return eng::GroundSurface::Sand;
  if (name == "snow") return eng::GroundSurface::Snow;
  return eng::GroundSurface::Grass;
}

// Pixel plotting on the captured frame, in world coordinates through the map's camera.
class Canvas {
 public:
  // Keeps references only, so the surface and the camera must outlive the canvas.
  Canvas(SDL_Surface& s, const eng::Camera& camera) : s_(s), camera_(camera) {}

  float ppu() const { return camera_.pixelsPerUnit(); }
  Vec2 ToPixel(Vec2 world) const {
    const eng::Vec3 p = camera_.WorldToScreenPoint(world);
    return {p.x, float(s_.h) - p.y};  // image rows run down
  }
  // Pixels outside the picture are dropped here, so callers may draw across its edges. Colours mix
  // by alpha: a channel of 200 under a 0 at alpha 0.35 becomes 130. The result is always fully
  // opaque.
  void Blend(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= s_.w || y >= s_.h) return;
    auto* p = static_cast<uint8_t*>(s_.pixels) + y * s_.pitch + x * 4;
    const float k[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) p[i] = uint8_t(std::lround(p[i] * (1 - c.a) + k[i] * 255 * c.a));
    p[3] = 255;
  }
  // A world box; `inside(u, v)` picks the colour from where the pixel lies in it (0..1).
  template <class F>
  void Box(Vec2 min, Vec2 max, F inside) {
    // The world's upper left corner becomes the first pixel corner because image rows run down; v
    // therefore grows downwards.
    const Vec2 a = ToPixel({min.x, max.y}), b = ToPixel({max.x, min.y});
    // Rounding outwards and forcing at least one pixel keeps tiny boxes visible and the divisions
    // below away from zero. u and v start at 0 and stay below 1.
    const int x0 = int(std::floor(a.x)), x1 = std::max(x0 + 1, int(std::ceil(b.x)));
    const int y0 = int(std::floor(a.y)), y1 = std::max(y0 + 1, int(std::ceil(b.y)));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (auto c = inside(float(x - x0) / float(x1 - x0), float(y - y0) / float(y1 - y0)))
          Blend(x, y, *c);
  }
  void Fill(Vec2 min, Vec2 max, Color c) {
    Box(min, max, [c](float, float) { return std::optional<Color>(c); });
  }
  // A disc or diamond of `radius` world units (at least 4 pixels) with a dark rim.
  void Mark(Vec2 at, float radius, Color c, bool diamond) {
    // 4 / ppu is four pixels in world units. At 4 pixels per unit that is 1, so a 0.5 marker
    // doubles its radius.
    const float r = std::max(radius, 4 / ppu());
    Box(at - Vec2{r, r}, at + Vec2{r, r}, [&](float u, float v) -> std::optional<Color> {
      const float du = u * 2 - 1, dv = v * 2 - 1;
      // Both shapes share one test, a distance that reaches 1 at the edge. At du = dv = 0.7 the
      // diamond gives 1.4, outside, while the disc gives 0.99, on the rim.
      const float d = diamond ? std::abs(du) + std::abs(dv) : std::sqrt(du * du + dv * dv);
      if (d > 1) return std::nullopt;
      return d > 0.75f ? kOutline : c;
    });
  }

 private:
  SDL_Surface& s_;
  const eng::Camera& camera_;
};

void PlaceGround(eng::World& world, const Road::Data::GroundPiece& piece) {
  auto* ground = world.CreateObject("ground")->AddComponent<eng::SplineGround>();
  ground->SetAutoGenerateCollider(false);
  ground->surface = SurfaceOf(piece.surface);
  ground->fillColor = piece.fill;
  ground->stripColor = piece.top;
  // The piece must have at least one point. The ground's flat bottom lies `depth` below the lowest
  // one: lowest -2 with depth 5 gives -7.
  float lowest = piece.points.front().y;
  for (Vec2 p : piece.points) lowest = std::min(lowest, p.y);
  ground->bottom = lowest - piece.depth;
  ground->SetControlPoints(piece.points);
}

void PlaceProp(eng::World& world, const Road::Data::Picture& prop, const std::string& contentDir) {
  auto sprite = eng::Sprite::Load((std::filesystem::path(contentDir) / prop.art).string());
  // Art that does not load is skipped, and so is a sprite without a size, since the scale below
  // divides by it.
  if (!sprite || sprite->size().x <= 0 || sprite->size().y <= 0) return;
  eng::Object* o = world.CreateObject("prop");
  o->transform().SetPosition({prop.at.x, prop.at.y, prop.depth});
  // Stretches the sprite to the size the road asks for: 6 units from a 4 unit wide sprite is a
  // scale of 1.5.
  o->transform().SetLocalScale({prop.size.x / sprite->size().x, prop.size.y / sprite->size().y, 1});
  auto* r = o->AddComponent<eng::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = int16_t(prop.order);
}

// Later markers cover earlier ones, so dead zones go first and the start disc ends up on top.
void DrawMarkers(Canvas& canvas, const Road::Data::RoadDef& road) {
  for (const auto& zone : road.deadZones)
    canvas.Fill(zone.center - zone.size / 2, zone.center + zone.size / 2, kDeadZone);
  for (const auto& object : road.objects) {
    const Color c = MarkerColor(object.kind);
    canvas.Box(object.at - Vec2{0.25f, 0.25f}, object.at + Vec2{0.25f, 0.25f},
               [c](float u, float v) -> std::optional<Color> {
                 const bool rim = u < 0.15f || u > 0.85f || v < 0.15f || v > 0.85f;
                 return rim ? kOutline : c;
               });
  }
  for (Vec2 p : road.respawnPoints) canvas.Mark(p, 0.45f, kRespawn, true);
  // The finish: a chequered post three units tall, half a unit wide.
  canvas.Box(road.finish - Vec2{0.25f, 0}, road.finish + Vec2{0.25f, 3},
             [](float u, float v) -> std::optional<Color> {
               // Two columns by twelve rows make squares of 0.25 units; the upper left one is
               // dark.
               const bool dark = (int(u * 2) + int(v * 12)) % 2 == 0;
               return dark ? kOutline : Color::White();
             });
  canvas.Mark(road.start, 0.5f, kStart, false);
}

}  // namespace

Color MarkerColor(const std::string& kind) {
  if (kind == "coin") return Color::Hex(0xf5c518);
  if (kind == "coin_silver") return Color::Hex(0xc8ccd4);
  if (kind == "fuel") return Color::Hex(0xff7a1a);
  return Color::Hex(0xa04fd0);  // obstacles and whatever comes later
}

// Beginning at the start point gives even a road without ground a 4 by 7 rectangle. Points
// spanning 0..100 by 0..10 give x -2, y -3, width 104 and height 17.
eng::Rect Extent(const Road::Data::RoadDef& road, bool markers) {
  Vec2 lo = road.start, hi = road.start;
  auto take = [&](Vec2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  };
  for (const auto& g : road.ground)
    for (Vec2 p : g.points) take(p);
  if (markers) {
    // Only the top of the post is taken; the 3 units of room added below still reach its foot when
    // the finish is the lowest point.
    take(road.finish + Vec2{0, 3});
    for (Vec2 p : road.respawnPoints) take(p);
    for (const auto& o : road.objects) take(o.at);
    for (const auto& z : road.deadZones) take(z.center - z.size / 2), take(z.center + z.size / 2);
  }
  // Room around it: some ground below the lowest point, some sky above the highest.
  return {lo.x - 2, lo.y - 3, hi.x - lo.x + 4, hi.y - lo.y + 7};
}

eng::SurfacePtr Render(const Road::Data::RoadDef& road, const Options& options) {
  eng::Rect extent = Extent(road, options.markers);
  if (options.aspect > 0) {
    // Sky above a long road, or room either side of a short one: the art keeps its shape.
    if (extent.width > extent.height * options.aspect) {
      // y is the lower edge and stays put, so the extra height is all sky. 104 by 17 at aspect 2
      // becomes 104 by 52.
      extent.height = extent.width / options.aspect;
    } else {
      // Must run before the width changes, as it needs the old one. 10 by 17 at aspect 2 becomes
      // 34 wide and moves 12 to the left.
      extent.x -= (extent.height * options.aspect - extent.width) / 2;
      extent.width = extent.height * options.aspect;
    }
  }
  float ppu = std::max(options.pixelsPerUnit, 1.f);
  // Applied after the minimum of 1, so the width limit wins. 2000 units at 16 would need 32000
  // pixels; a limit of 16000 lowers the density to 8.
  ppu = std::min(ppu, float(options.maxWidth) / extent.width);
  const int width = std::max(1, int(std::ceil(extent.width * ppu)));
  const int height = std::max(1, int(std::ceil(extent.height * ppu)));

  eng::World world;
  auto& render = world.AddSystem(std::make_unique<eng::RenderSystem>(width, height));
  if (!render.ok()) return nullptr;
  eng::Object* eye = world.CreateObject("camera");
  eye->transform().SetPosition({extent.x + extent.width / 2, extent.y + extent.height / 2, -10});
  auto* camera = eye->AddComponent<eng::Camera>();
  // Uses the rounded-up pixel height rather than the extent's, so the scale stays at `ppu` and the
  // view only gains a fraction of a pixel.
  camera->orthographicSize = float(height) / ppu / 2;
  camera->backgroundColor = road.sky;
  for (const auto& piece : road.ground) PlaceGround(world, piece);
  if (!options.contentDir.empty())
    for (const auto& prop : road.props) PlaceProp(world, prop, options.contentDir);

  render.Draw(world);
  eng::SurfacePtr shot = render.Capture();
  if (!shot) return nullptr;
  if (!options.markers) return shot;
  // Plotting needs the camera, so it happens while the local world still exists.
  Canvas canvas(*shot, *camera);
  DrawMarkers(canvas, road);
  return shot;
}

}  // namespace RoadMap
