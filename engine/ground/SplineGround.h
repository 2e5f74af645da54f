// SplineGround: a side-on ground piece shaped by a smooth curve through authored control
// points (Catmull-Rom, so the curve passes through every point). It draws the ground below
// the curve filled down to `bottom`, with a surface strip (grass, sand, snow) along the top,
// rasterized at the pixel density of the main camera so it stays crisp on any screen. Only the
// stretch around the view holds pixels: tiles are drawn as the camera nears them, and besides
// those a frame draws only a fixed few are kept, the nearest.
//
// Collider: while autoGenerateCollider is on, the piece keeps an EdgeCollider2D on its own
// object through the sampled curve, rebuilt whenever the points change. Switching it off
// leaves the collider that is there alone (a caller that makes its own solid shape reads its
// points, then removes it) and never rebuilds one.
//
// Drawing settings are plain fields, picked up at the next frame drawn. Everything is in the
// object's local space; x of the control points should increase (the
// fill hangs from the highest part of the curve over each x).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawItem.h"

namespace eng {

class EdgeCollider2D;

enum class GroundSurface { Grass, Sand, Snow };

// The colours a surface kind draws with unless the piece overrides them.
struct GroundColors {
  Color fill;
  Color strip;
  Color stripEdge;  // a thin line along the very top of the strip
  static GroundColors Of(GroundSurface surface);
};

class SplineGround : public ComponentT<SplineGround>, public DrawSource {
 public:
  GroundSurface surface = GroundSurface::Grass;
  std::optional<Color> fillColor, stripColor;  // none: the surface kind's colours
  float stripThickness = 0.35f;                // world units, measured across the curve
  float bottom = -20;                          // local y the fill reaches down to
  float sampleSpacing = 0.2f;  // world units between sampled curve points (at least 0.01)
  std::string sortingLayerName = "Default";
  int16_t sortingOrder = 0;

  SplineGround() = default;
  SplineGround(const SplineGround& other);
  ~SplineGround() override;

  const std::vector<Vec2>& controlPoints() const { return controlPoints_; }
  // Resamples the curve and, with automatic colliders on, rebuilds the edge collider.
  void SetControlPoints(std::vector<Vec2> points);

  // The curve sampled from the first control point to the last, every control point
  // included; fewer than two control points give the points themselves.
  const std::vector<Vec2>& SurfacePoints() const { return surfacePoints_; }
  // The curve's y over local x: the highest crossing; none outside the curve's x range.
  std::optional<float> SurfaceHeightAt(float x) const;

  bool autoGenerateCollider() const { return autoCollider_; }
  void SetAutoGenerateCollider(bool on);
  // Tiles holding pixels now (for tests and tools).
  int rasterizedTiles() const;
  // The collider this piece made and still keeps up; none when off or never made.
  EdgeCollider2D* generatedCollider() const;

  // A point of the Catmull-Rom curve through `points`: segment i (from point i to i + 1) at
  // t in [0, 1]; the ends repeat their end points.
  static Vec2 Evaluate(const std::vector<Vec2>& points, int segment, float t);

  void SubmitDrawItems(DrawList& list) override;
  void VisitRefs(RefVisitor& visit) override { visit(collider_); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Tile;  // one rasterized stretch of the ground
  struct Art {
    std::vector<Tile> tiles;
    SDL_Texture* fill = nullptr;  // one pixel of the fill colour, for the ground below the tiles
    float pixelsPerUnit = 0;
    SDL_Renderer* renderer = nullptr;
    uint64_t renderSerial = 0;
    std::vector<float> key;  // the settings it was drawn with
    uint64_t frame = 1;      // frames drawn, to tell the tiles this one draws
    Art();
    ~Art();
  };

  void Resample();
  void RebuildCollider();
  void LayOutTiles(float pixelsPerUnit);
  void KeepTiles(float centerX);
  SDL_Texture* TileTexture(Tile& tile);
  GroundColors colors() const;
  std::vector<float> ArtKey() const;
  void ReleaseArt();

  std::vector<Vec2> controlPoints_;
  std::vector<Vec2> surfacePoints_;
  bool monotonic_ = false;  // x never decreases along the samples
  bool autoCollider_ = true;
  Ref<EdgeCollider2D> collider_;
  std::unique_ptr<Art> art_;
};

}  // namespace eng
