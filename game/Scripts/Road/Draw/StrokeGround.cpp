/*
 * Strokes become drivable ground in MakeGround, which runs the other functions in a fixed order.
 * UpperEnvelope samples the strokes into pieces, Clip cuts them to the stretch between the pads,
 * and smoothing, slope clamping and rounding reshape their heights. Flat pads then extend the
 * outer ends, and only after that are gaps, respawn points, fuel and coins worked out, since they
 * read the finished surface through HeightAt. The helpers count on each piece having at least two
 * samples with x strictly increasing.
 */
#include "Scripts/Road/Draw/StrokeGround.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Road::Draw {
namespace {

using eng::Vec2;
using Line = std::vector<Vec2>;
// Minus infinity loses to every real height in std::max, so Highest can start from it, and it
// still marks a sample no stroke covers.
constexpr float kNone = -std::numeric_limits<float>::infinity();
constexpr float kSameX = 1e-3f;  // closer samples would fold the line back on itself

struct Span {
  float lo, hi;
};

// The size check comes first because an empty stroke has no smallest or largest x to read.
bool HasWidth(const Stroke& stroke, float step) {
  if (stroke.size() < 2) return false;
  auto [lo, hi] =
      std::minmax_element(stroke.begin(), stroke.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
  return hi->x - lo->x >= step;
}

// The x ranges the strokes cover, joined where they touch or lie closer than `bridge`.
std::vector<Span> CoveredSpans(const std::vector<Stroke>& strokes, const GroundSettings& s) {
  // Each segment adds its own span, so strokes that run backwards or loop need no special case.
  std::vector<Span> spans;
  for (const Stroke& stroke : strokes)
    if (HasWidth(stroke, s.step))
      for (size_t i = 1; i < stroke.size(); ++i)
        spans.push_back(
            {std::min(stroke[i - 1].x, stroke[i].x), std::max(stroke[i - 1].x, stroke[i].x)});
  std::sort(spans.begin(), spans.end(), [](Span a, Span b) { return a.lo < b.lo; });
  std::vector<Span> joined;
  // With bridge 4, spans 0..10, 2..5 and 13..20 become 0..20: the second lies inside the first, so
  // the larger end is kept, and the third starts only 3 further on. A span starting at 24 would
  // open a new piece, as 4 is not below bridge. This relies on the sort by left end.
  for (Span span : spans) {
    if (!joined.empty() && span.lo - joined.back().hi < s.bridge)
      joined.back().hi = std::max(joined.back().hi, span.hi);
    else
      joined.push_back(span);
  }
  return joined;
}

// The highest stroke over x, or kNone where no segment spans it (a bridged gap).
float Highest(const std::vector<Stroke>& strokes, float x, float step) {
  float best = kNone;
  for (const Stroke& stroke : strokes) {
    if (!HasWidth(stroke, step)) continue;
    for (size_t i = 1; i < stroke.size(); ++i) {
      const Vec2 a = stroke[i - 1], b = stroke[i];
      if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
      // A nearly vertical segment takes its higher end, which also avoids dividing by a width
      // close to zero.
      const float dx = b.x - a.x;
      const float y =
          std::abs(dx) < 1e-6f ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / dx;
      best = std::max(best, y);
    }
  }
  return best;
}

// Samples of one joined span: its two ends and every grid point between them.
std::vector<float> SampleXs(Span span, float step) {
  // With step 0.5, the span 0.3..1.2 gives 0.3, 0.5, 1.0 and 1.2. Multiplying k by step keeps
  // rounding errors from adding up along a long road. A grid point or end too close to the sample
  // before it is left out, so x keeps increasing by more than kSameX.
  std::vector<float> xs{span.lo};
  for (float k = std::ceil(span.lo / step); k * step < span.hi; k += 1)
    if (k * step - xs.back() > kSameX) xs.push_back(k * step);
  if (span.hi - xs.back() > kSameX) xs.push_back(span.hi);
  return xs;
}

// Heights where no stroke passes (inside a bridged gap) run straight across it.
void BridgeHoles(Line& line) {
  // The line's size stands for "no known height yet", so unknown samples before the first known
  // one stay kNone. Evenly spaced heights 2, none, none, 5 become 2, 3, 4, 5.
  size_t last = line.size();
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i].y == kNone) continue;
    if (last != line.size() && i > last + 1)
      for (size_t j = last + 1; j < i; ++j) {
        const float t = (line[j].x - line[last].x) / (line[i].x - line[last].x);
        line[j].y = line[last].y + (line[i].y - line[last].y) * t;
      }
    last = i;
  }
}

void Smooth(Line& line, int passes) {
  for (int pass = 0; pass < passes && line.size() > 4; ++pass) {
    // Averages read the heights from before the pass and go into a copy; writing in place would
    // feed new values into the next average. The two samples at either end keep their heights.
    Line out = line;
    for (size_t i = 2; i + 2 < line.size(); ++i) {
      float sum = 0;
      for (size_t j = i - 2; j <= i + 2; ++j) sum += line[j].y;
      out[i].y = sum / 5;
    }
    line = out;
  }
}

std::vector<Line> Clip(std::vector<Line> pieces, float left, float right) {
  std::vector<Line> out;
  for (Line& piece : pieces) {
    // Samples outside the limits are dropped without adding one at the limit itself, so a piece
    // may begin or end up to a step inside it. A single remaining sample has no width and makes no
    // piece.
    Line kept;
    for (Vec2 p : piece)
      if (p.x >= left && p.x <= right) kept.push_back(p);
    if (kept.size() >= 2) out.push_back(std::move(kept));
  }
  return out;
}

// Flat ground at `y` from `from` to `to` (exclusive of `to`) on the sampling grid.
void AppendFlat(Line& line, float from, float to, float y, float step) {
  for (float x = from; x < to - kSameX; x += step)
    if (line.empty() || x - line.back().x > kSameX) line.push_back({x, y});
}

// Gaps between the pieces do not count towards the drawn width.
float Width(const std::vector<Line>& pieces) {
  float w = 0;
  for (const Line& p : pieces) w += p.back().x - p.front().x;
  return w;
}

bool NearGap(const DrawnGround& g, float x, float margin) {
  for (const Gap& gap : g.gaps)
    if (x > gap.left - margin && x < gap.right + margin) return true;
  return false;
}

// Flat enough around x to start a car on, and clear of gaps.
bool FlatAt(const DrawnGround& g, float x, const GroundSettings& s) {
  if (NearGap(g, x, s.gapMargin)) return false;
  // The slope is the height difference over the 2 units between the two points: heights 3.0 and
  // 3.3 give 0.15, flat enough for a respawnSlope of 0.2, while 3.0 and 3.5 give 0.25 and are
  // refused.
  const auto a = HeightAt(g, x - 1), b = HeightAt(g, x + 1);
  return a && b && std::abs(*b - *a) / 2 <= s.respawnSlope;
}

void PlaceRespawnPoints(DrawnGround& g, const Course& c, const GroundSettings& s) {
  g.respawnPoints.push_back(g.start);
  // Places advance by the spacing whatever point was found, so a shifted respawn point does not
  // move the later ones. A place without flat ground inside its search range gets none.
  for (float at = c.startX + s.respawnSpacing; at < c.finishX - s.finishPad; at += s.respawnSpacing)
    for (float x = at; x <= at + s.respawnSearch && x < c.finishX - s.finishPad; x += s.step)
      if (FlatAt(g, x, s)) {
        g.respawnPoints.push_back({x, *HeightAt(g, x) + s.respawnHeight});
        break;
      }
}

void PlaceCollectables(DrawnGround& g, const Course& c, const GroundSettings& s) {
  // Fuel is placed before the coins, which check their distance to it. A can blocked by a gap
  // moves right by less than half the spacing, so it cannot reach the next can's place.
  for (float at = c.startX + s.fuelSpacing; at < c.finishX; at += s.fuelSpacing)
    for (float x = at; x < at + s.fuelSpacing / 2 && x < c.finishX; x += s.step)
      if (!NearGap(g, x, s.gapMargin) && HeightAt(g, x)) {
        g.fuel.push_back({x, *HeightAt(g, x) + s.fuelHeight});
        break;
      }
  for (float x = c.startX + s.coinSpacing; x < c.finishX; x += s.coinSpacing) {
    // A coin too near a can is left out, not moved: a can shifted to 103 removes the coin at 104.
    const bool byCan =
        std::any_of(g.fuel.begin(), g.fuel.end(), [x](Vec2 f) { return std::abs(f.x - x) < 1.5f; });
    if (!byCan && !NearGap(g, x, s.gapMargin) && HeightAt(g, x))
      g.coins.push_back({x, *HeightAt(g, x) + s.coinHeight});
  }
}

}  // namespace

std::vector<Line> UpperEnvelope(const std::vector<Stroke>& strokes, const GroundSettings& s) {
  std::vector<Line> pieces;
  for (Span span : CoveredSpans(strokes, s)) {
    Line line;
    for (float x : SampleXs(span, s.step)) line.push_back({x, Highest(strokes, x, s.step)});
    BridgeHoles(line);
    // Zero-width spans yield one sample and are dropped here, so later code can use front and back
    // and find a segment between them.
    if (line.size() >= 2 && line.front().y != kNone) pieces.push_back(std::move(line));
  }
  return pieces;
}

void ClampSlopes(std::vector<Line>& pieces, float maxSlope) {
  // The pointers string all pieces into one list, so the limit also holds across gaps: at slope
  // 0.7, the far side of a 5 unit gap is at most 3.5 higher or lower. They stay valid because only
  // heights change here.
  std::vector<Vec2*> all;
  for (Line& piece : pieces)
    for (Vec2& p : piece) all.push_back(&p);
  // The forward pass limits climbs and the backward pass limits drops. Both only lower samples, so
  // heights 0, 3, 0 one unit apart become 0, 0.7, 0 at slope 0.7.
  for (size_t i = 1; i < all.size(); ++i)
    all[i]->y = std::min(all[i]->y, all[i - 1]->y + maxSlope * (all[i]->x - all[i - 1]->x));
  for (size_t i = all.size(); i-- > 1;)
    all[i - 1]->y = std::min(all[i - 1]->y, all[i]->y + maxSlope * (all[i]->x - all[i - 1]->x));
}

std::optional<float> HeightAt(const DrawnGround& g, float x) {
  for (const Line& piece : g.pieces) {
    if (x < piece.front().x || x > piece.back().x) continue;
    // The range check above ensures a sample at or right of x exists. Only x exactly on the
    // piece's first sample gives begin, which has no left neighbour to interpolate from.
    auto it =
        std::lower_bound(piece.begin(), piece.end(), x, [](Vec2 p, float v) { return p.x < v; });
    if (it == piece.begin()) return it->y;
    const Vec2 a = *(it - 1), b = *it;
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  }
  return std::nullopt;
}

std::optional<DrawnGround> MakeGround(const std::vector<Stroke>& strokes, const Course& course,
                                      const GroundSettings& s, NoGround* why) {
  auto refuse = [why](const char* reason) {
    if (why) why->reason = reason;
    return std::nullopt;
  };
  std::vector<Line> pieces = UpperEnvelope(strokes, s);
  if (pieces.empty()) return refuse("nothing drawn");
  // Clipping comes before smoothing and clamping, so parts of the drawing outside the course
  // cannot influence the heights inside it.
  pieces = Clip(std::move(pieces), course.startX + s.startPad, course.finishX - s.finishPad);
  if (pieces.empty() || Width(pieces) < s.minDrawn)
    return refuse("too little drawn between the start and the finish");
  for (Line& piece : pieces) Smooth(piece, s.smoothPasses);
  ClampSlopes(pieces, s.maxSlope);
  for (Line& piece : pieces) Smooth(piece, s.roundPasses);

  // The pads continue the drawing's ends flat, out to the start and past the finish.
  Line& first = pieces.front();
  Line head;
  AppendFlat(head, course.startX - s.groundBehind, first.front().x, first.front().y, s.step);
  first.insert(first.begin(), head.begin(), head.end());
  Line& last = pieces.back();
  // AppendFlat stops kSameX short of its end, so twice that is added to let a sample falling
  // exactly on the end of the run be included.
  AppendFlat(last, last.back().x + s.step, course.finishX + s.finishRun + kSameX * 2, last.back().y,
             s.step);

  DrawnGround g;
  g.pieces = std::move(pieces);
  for (size_t i = 1; i < g.pieces.size(); ++i) {
    const Vec2 a = g.pieces[i - 1].back(), b = g.pieces[i].front();
    g.gaps.push_back({a.x, b.x, std::min(a.y, b.y)});
  }
  // The pads put ground under both the start and the finish, which is why these heights are read
  // without a check. Settings that shrink a pad to nothing would break that.
  g.start = {course.startX, *HeightAt(g, course.startX) + s.respawnHeight};
  g.finish = {course.finishX, *HeightAt(g, course.finishX)};
  PlaceRespawnPoints(g, course, s);
  PlaceCollectables(g, course, s);
  return g;
}

}  // namespace Road::Draw
