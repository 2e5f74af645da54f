// The shipped box of parts and the slots' default cars, checked as a player would meet them:
// every screw point sits on its part, every part can be taken and placed with a sound, and
// every default car holds together from the driver outwards.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "CarModelWorld.h"
#include "Scripts/Car/Dummy.h"
#include "Scripts/Car/Items/CarItem.h"
#include "Scripts/Car/Items/Screw.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using Car::Items::CarItem;
using Car::Items::Screw;

// Joins the four part lists into one, skipping a list that is missing or has no items. Heads are
// not parts and are checked separately.
std::vector<std::shared_ptr<CarItemSO>> EveryPart(const Catalogue& c) {
  std::vector<std::shared_ptr<CarItemSO>> out;
  for (const auto& list : {c.bodies, c.engines, c.wheels, c.accessories})
    if (list && list->items) out.insert(out.end(), list->items->begin(), list->items->end());
  return out;
}

struct ContentBox : CarModelWorld {};

TEST_F(ContentBox, TheBoxHoldsEnoughOfEveryKind) {
  const Catalogue& c = content.catalogue;
  // These are lower bounds, so adding parts to the catalogue never breaks the test, while removing
  // too many does.
  const std::pair<const std::shared_ptr<CarItemListSO>*, size_t> wanted[] = {
      {&c.bodies, 6}, {&c.engines, 4}, {&c.wheels, 6}, {&c.accessories, 10}};
  for (const auto& [list, least] : wanted)
    EXPECT_GE((*list)->items->size(), least) << (*list)->name;
  EXPECT_GE(c.heads->items->size(), 8u);
  EXPECT_GE(c.defaultCars->allCars.size(), 6u);
}

TEST_F(ContentBox, EveryScrewPointLiesInsideItsPartsCollider) {
  for (const auto& record : EveryPart(content.catalogue)) {
    // The part is placed away from the origin, so a screw point or collider that ignored its
    // part's position would be caught.
    CarItem* item = Part(record->id, {3, -2, 0});
    ASSERT_TRUE(item->_collider2D) << record->id;
    // An empty screw list would let the loop below pass without checking anything.
    ASSERT_FALSE(item->screwsList.empty()) << record->id;
    for (size_t i = 0; i < item->screwsList.size(); ++i)
      EXPECT_TRUE(item->_collider2D->OverlapPoint(item->screwsList[i]->Position()))
          << record->id << " screw " << i + 1;
  }
}

// How well a part's collider matches its drawing: the share of the drawing's solid pixels the
// collider covers, and the share of the collider's pixels that are drawn.
struct ColliderFit {
  double drawingCovered = 0, colliderDrawn = 0;
};

// Samples the sprite's image file and asks the collider about the matching world point for each
// sample. An image that cannot be read gives 0 for both shares, which fails both thresholds of the
// test below.
ColliderFit FitOf(CarItem& item) {
  const auto* renderer = item.object().GetComponent<eng::SpriteRenderer>();
  SDL_Surface* raw = IMG_Load(renderer->sprite->path.c_str());
  if (!raw) return {};
  // Converted to four bytes per pixel in the order red, green, blue, alpha, so the arithmetic
  // below holds whatever format the file was decoded to.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  const eng::Rect b = renderer->bounds();
  long solid = 0, solidInside = 0, inside = 0, insideSolid = 0;
  // Every second pixel in each direction is enough for a share and needs a quarter of the collider
  // tests.
  for (int y = 0; y < s->h; y += 2)
    for (int x = 0; x < s->w; x += 2) {
      // Rows are stepped by pitch, not by width times four, because a surface may pad its rows.
      const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      // Maps the pixel's centre into the drawing's world bounds. Image rows run downwards and
      // world y upwards, so row 0 lands just below the top edge. In an image 200 pixels wide,
      // column 0 lies 0.5/200 of the width from the left.
      const eng::Vec2 at{b.x + (x + 0.5f) * b.width / s->w,
                         b.y + b.height - (y + 0.5f) * b.height / s->h};
      const bool isSolid = p[3] > 128, isInside = item._collider2D->OverlapPoint(at);
      solid += isSolid, solidInside += isSolid && isInside;
      inside += isInside, insideSolid += isInside && isSolid;
    }
  SDL_FreeSurface(s);
  // With 1000 solid samples, 800 of them inside, and 1600 samples inside in all, the shares are
  // 0.8 and 0.5, and both pass. A zero count gives 0 instead of a division by zero.
  return {solid ? double(solidInside) / solid : 0, inside ? double(insideSolid) / inside : 0};
}

// Thin parts (an antenna's whip, a propeller's sweep) leave much of their collider undrawn; a
// collider in the wrong place or of the wrong size leaves far more.
TEST_F(ContentBox, EveryColliderMatchesItsDrawing) {
  for (const auto& record : EveryPart(content.catalogue)) {
    const ColliderFit fit = FitOf(*Part(record->id));
    EXPECT_GE(fit.drawingCovered, 0.75) << record->id << ": the collider misses the drawing";
    EXPECT_GE(fit.colliderDrawn, 0.45) << record->id << ": the collider reaches past the drawing";
  }
}

TEST_F(ContentBox, EveryPartHasItsSoundsAndEveryEngineItsIdleAndSmoke) {
  for (const auto& record : EveryPart(content.catalogue)) {
    EXPECT_TRUE(record->audioItemTake) << record->id;
    EXPECT_TRUE(record->audioItemPlace) << record->id;
    // Smoke and the skeleton controller are asked of engines only; the two sounds above are asked
    // of every part.
    if (record->type != CarItemType::Engine) continue;
    EXPECT_TRUE(record->particleTemplate) << record->id;
    auto* item = Part(record->id);
    EXPECT_TRUE(item->hasSkeletonController) << record->id;
  }
  for (const auto& head : *content.catalogue.heads->items)
    EXPECT_TRUE(head->sprite && head->audioHeadChange) << head->id;
}

// Every part of the car with its screws, the figure first.
std::vector<CarItem*> PartsOf(Car::CarObject& car) {
  // The figure must stay at index 0, because the search for joined parts starts there.
  std::vector<CarItem*> parts{car.dummy->carItem.get()};
  for (eng::Transform* parent : {car.bodyParent.get(), car.engineParent.get(),
                                 car.accessoryParent.get(), car.wheelParent.get()})
    for (auto* item : parent->object().GetComponentsInChildren<CarItem>()) parts.push_back(item);
  return parts;
}

// Two parts are joined when one fastened screw of each lie within reach of each other. A close
// pair with either screw loose does not count.
bool Joined(const CarItem& a, const CarItem& b) {
  for (const auto& sa : a.screwsList)
    for (const auto& sb : b.screwsList)
      if (sa->IsActive() && sb->IsActive() && sa->IsHitAnotherScrew(*sb)) return true;
  return false;
}

TEST_F(ContentBox, EveryDefaultCarIsFullyFastenedFromTheDriver) {
  for (const auto& slot : content.catalogue.defaultCars->allCars) {
    Car::CarObject* car = LoadedCar(slot->id);
    const std::vector<CarItem*> parts = PartsOf(*car);
    ASSERT_GT(parts.size(), 4u) << slot->id;
    // A screw that meets another part's screw is fastened, and only such screws are.
    for (size_t i = 0; i < parts.size(); ++i)
      for (size_t s = 0; s < parts[i]->screwsList.size(); ++s) {
        // Checked in both directions: a fastened screw must meet one of another part, and a loose
        // one must meet none. The part itself is left out by j != i, since a screw is at distance
        // zero from itself and would always count as meeting.
        const Screw& screw = *parts[i]->screwsList[s];
        bool meets = false;
        for (size_t j = 0; j < parts.size(); ++j)
          if (j != i && screw.IsHitCarItemScrew(*parts[j])) meets = true;
        EXPECT_EQ(screw.IsActive(), meets)
            << slot->id << ": " << parts[i]->object().name() << " screw " << s + 1;
      }
    // Spreads outwards from the driver through joined pairs. If the driver holds the body and the
    // body holds a wheel, the wheel is reached through the body without touching the driver.
    // Marking a part as reached when it is queued keeps it from being queued twice, so the loop
    // ends.
    std::set<size_t> reached{0};
    for (std::vector<size_t> todo{0}; !todo.empty();) {
      const size_t at = todo.back();
      todo.pop_back();
      for (size_t j = 0; j < parts.size(); ++j)
        if (!reached.count(j) && Joined(*parts[at], *parts[j]))
          reached.insert(j), todo.push_back(j);
    }
    for (size_t j = 0; j < parts.size(); ++j)
      EXPECT_TRUE(reached.count(j))
          << slot->id << ": " << parts[j]->object().name() << " is not joined to the driver";
    // Removed at once, so the next slot's car is built without this one still standing in the
    // world.
    g.world.DestroyImmediate(&car->object());
  }
}

TEST_F(ContentBox, NoTwoSlotsShareABodyAndEachSlotIsNamedForAColour) {
  std::set<std::string> bodies;
  for (const auto& slot : content.catalogue.defaultCars->allCars) {
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(slot->id.rfind("car_", 0), 0u) << slot->id;
    const auto& body = slot->defaultCar->CarItems_body;
    ASSERT_TRUE(body && !body->empty()) << slot->id;
    // Inserting into the set reports false for an id already there, which marks the second slot
    // using the same body. Only the first body of each car is compared.
    EXPECT_TRUE(bodies.insert(*body->front()->id).second) << slot->id << " repeats a body";
  }
}

struct PaletteColour {
  const char* name;
  int r, g, b;
};
// The names must match what follows "car_" in the slot ids, since the last test compares them as
// text.
constexpr PaletteColour kSlotColours[] = {
    {"red", 0xff, 0x5a, 0x4e},    {"blue", 0x3f, 0xa9, 0xf5},   {"green", 0x5f, 0xcf, 0x5a},
    {"yellow", 0xff, 0xcb, 0x3d}, {"orange", 0xff, 0x8a, 0x2b}, {"purple", 0x9b, 0x7b, 0xea}};

// The slot colour most of the picture's solid pixels are closest to (outline and metal aside).
std::string DominantSlotColour(const std::string& svgPath) {
  SDL_Surface* raw = IMG_Load(svgPath.c_str());
  if (!raw) return "unreadable";
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  std::array<long, std::size(kSlotColours)> votes{};
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      // Nearly opaque pixels only: soft edges are blended and would blur the colour.
      if (p[3] < 250) continue;
      size_t best = 0;
      // Larger than any possible squared distance, which is at most 3 * 255 * 255 = 195075, so the
      // first colour compared is always taken.
      long bestDistance = 1L << 30;
      for (size_t c = 0; c < std::size(kSlotColours); ++c) {
        const long dr = p[0] - kSlotColours[c].r, dg = p[1] - kSlotColours[c].g,
                   db = p[2] - kSlotColours[c].b;
        if (const long d = dr * dr + dg * dg + db * db; d < bestDistance)
          best = c, bestDistance = d;
      }
      // Only pixels within 40 of a slot colour vote, compared as squares to avoid a root. The
      // pixel (255, 100, 80) is 104 from red in squares and votes for it; black is over 59000 from
      // its nearest colour, green, and votes for none.
      if (bestDistance < 40 * 40) ++votes[best];
    }
  SDL_FreeSurface(s);
  // On a tie the colour listed first wins. With no votes at all this points at the first entry,
  // whose zero count then yields "none".
  const size_t won = size_t(std::max_element(votes.begin(), votes.end()) - votes.begin());
  return votes[won] ? kSlotColours[won].name : "none";
}

TEST_F(ContentBox, EachSlotsCarIsPaintedInTheColourItIsNamedFor) {
  for (const auto& slot : content.catalogue.defaultCars->allCars) {
    // For "car_red" the underscore is at 3, so the text from 4 on is "red".
    const std::string colour = slot->id.substr(slot->id.find('_') + 1);
    const auto& body = slot->defaultCar->CarItems_body->front();
    // The colour is read from the catalogue's template for the body, so no car has to be built.
    auto record = CarsManager::GetCarItem(*body->id, CarItemType::Body);
    ASSERT_TRUE(record && record->template_) << slot->id;
    const auto* renderer = record->template_->GetComponent<eng::SpriteRenderer>();
    ASSERT_TRUE(renderer && renderer->sprite) << slot->id;
    EXPECT_EQ(DominantSlotColour(renderer->sprite->path), colour) << slot->id << ", " << *body->id;
  }
}

}  // namespace
