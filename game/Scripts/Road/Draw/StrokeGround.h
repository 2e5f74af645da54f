// StrokeGround: a child's finger strokes turned into a ground line a car can drive. The
// strokes are read as one line from left to right, their upper surface where they overlap,
// loop or run backwards; a gap narrower than `bridge` is closed, a wider one stays a gap. The
// line is sampled every `step` units, smoothed, lowered wherever it is steeper than
// `maxSlope` (the ground stays under what was drawn), its crests rounded (averaging keeps
// the slopes within `maxSlope`), and gets a flat pad
// at the start and at the finish. Respawn points go every `respawnSpacing` units on ground
// no steeper than `respawnSlope`; coins every `coinSpacing`, a fuel can every `fuelSpacing`.
//
// World units, y up. No engine beyond its vector type: tests and tools use it as it stands.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Road::Draw {

using Stroke = std::vector<eng::Vec2>;

struct GroundSettings {
  float bridge = 4;         // gaps narrower than this are closed
  float step = 0.5f;        // between samples of the line
  int smoothPasses = 3;     // of a five-sample average, before the slopes are clamped
  int roundPasses = 8;      // after: rounds the crests the clamp leaves (a car jumps off them)
  float maxSlope = 0.7f;    // rise over run: every default car climbs 0.8, two stall at 0.9
  float startPad = 8;       // flat ground right of the start
  float groundBehind = 12;  // flat ground left of the start
  float finishPad = 6;      // flat ground left of the finish
  float finishRun = 14;     // flat ground right of the finish
  float minDrawn = 2;       // a drawing covering less than this across makes no road
  float respawnSpacing = 50;
  float respawnSlope = 0.2f;   // flat enough to start a car on
  float respawnSearch = 20;    // how far right of its place a respawn point may move
  float respawnHeight = 2.2f;  // the car holder above the ground
  float gapMargin = 3;         // respawn points and coins keep this far from a gap's edge
  float coinSpacing = 8;
  float coinHeight = 1.2f;  // where the car's roof passes
  float fuelSpacing = 100;
  float fuelHeight = 1.1f;
};

// Where the drawn line may lie: the start's x and the finish flag's.
struct Course {
  float startX = 0, finishX = 100;
};

struct Gap {
  float left, right;  // where the ground ends and starts again
  float lowY;         // the lower of the two edges
};

struct DrawnGround {
  std::vector<std::vector<eng::Vec2>> pieces;  // left to right, each x strictly increasing
  std::vector<Gap> gaps;                       // between consecutive pieces
  eng::Vec2 start, finish;                     // the car holder's start, the finish's foot
  std::vector<eng::Vec2> respawnPoints;        // the start's first
  std::vector<eng::Vec2> coins, fuel;
};

struct NoGround {
  std::string reason;
};

// The upper surface of the strokes, left to right, as pieces sampled every `step` units on a
// grid from x = 0; gaps of `bridge` or more left open. Dots and strokes with no width are
// left out. Empty when nothing remains.
std::vector<std::vector<eng::Vec2>> UpperEnvelope(const std::vector<Stroke>& strokes,
                                                  const GroundSettings& s);
// Lowers the samples (all pieces, gaps counted as their width) until no slope exceeds
// maxSlope.
void ClampSlopes(std::vector<std::vector<eng::Vec2>>& pieces, float maxSlope);

// The whole conversion; NoGround when the drawing cannot make a road.
std::optional<DrawnGround> MakeGround(const std::vector<Stroke>& strokes, const Course& course,
                                      const GroundSettings& s, NoGround* why = nullptr);
// The ground's height at x: none over a gap or off the ends.
std::optional<float> HeightAt(const DrawnGround& g, float x);

}  // namespace Road::Draw
