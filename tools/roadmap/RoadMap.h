// RoadMap: a whole road drawn to one picture, for road authors and the README. The ground is
// drawn by the engine's spline ground exactly as the road shows it; over it go the markers:
// dead zones (red boxes), road objects (small squares, coloured by kind), respawn points (blue
// diamonds), the start (a green disc) and the finish (a chequered post).
#pragma once

#include <string>

#include "Scripts/Road/Data/RoadData.h"
#include "engine/render/RenderBackend.h"

namespace RoadMap {

struct Options {
  float pixelsPerUnit = 16;
  int maxWidth = 16000;    // wider roads are drawn at a lower density to fit
  std::string contentDir;  // where prop art is looked up; empty draws no props
  bool markers = true;     // false: only what the road shows, framed on its ground (a picture)
  float aspect = 0;        // width / height of the picture; 0 takes the road's own, more adds sky
};

// The map as a 32-bit RGBA surface (top row first); none with a logged reason.
eng::SurfacePtr Render(const Road::Data::RoadDef& road, const Options& options);
// The world rectangle a map of `road` shows (with its markers, or the ground alone).
eng::Rect Extent(const Road::Data::RoadDef& road, bool markers = true);
// Colour of a road object's marker, by kind.
eng::Color MarkerColor(const std::string& kind);

}  // namespace RoadMap
