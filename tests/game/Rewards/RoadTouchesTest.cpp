// The road as a child meets it: the scenery answers taps (the topmost picture under the
// finger wiggles and comes back to rest), and the progress bar's marker is a small picture of
// the car being driven, drawn over the fuel cans' icons.
#include <algorithm>
#include <set>

#include "../Road/RoadSceneWorld.h"
#include "Scripts/Road/UI/CarMiniature.h"
#include "Scripts/Road/UI/Progressbar.h"
#include "Scripts/Road/Utils/SceneryTap.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

using Road::Utils::SceneryTap;

namespace {

struct RoadTouches : RoadSceneWorld {
  SceneryTap* Taps() { return g.world.FindObjectOfType<SceneryTap>(); }
};

TEST_F(RoadTouches, TheSunCloudsTreesAndBlimpAnswerATap) {
  Load("RoadMeadow");
  SceneryTap* taps = Taps();
  ASSERT_NE(taps, nullptr);
  std::set<std::string> names;
  for (const auto& t : taps->targets) names.insert(t.name);
  for (const char* art : {"roads/art/sun.svg", "roads/art/cloud.svg", "roads/art/tree.svg",
                          "roads/art/blimp.svg", "roads/art/flowers.svg"})
    EXPECT_TRUE(names.count(art)) << art;
  EXPECT_FALSE(names.count("roads/art/sky_meadow.svg")) << "the sky itself does not wiggle";
}

TEST_F(RoadTouches, TheTopmostPictureUnderTheFingerWigglesAndComesBackToRest) {
  Load("RoadMeadow");
  SceneryTap* taps = Taps();
  ASSERT_NE(taps, nullptr);
  const auto sun = std::find_if(taps->targets.begin(), taps->targets.end(),
                                [](const auto& t) { return t.name == "roads/art/sun.svg"; });
  ASSERT_NE(sun, taps->targets.end());
  eng::SpriteRenderer& picture = *sun->picture.get();
  const eng::Rect r = picture.bounds();
  const eng::Vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
  const SceneryTap::Target* found = taps->TargetAt(middle);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->name, "roads/art/sun.svg");
  EXPECT_EQ(taps->TargetAt({middle.x, r.y + r.height + 50}), nullptr) << "empty sky";

  // A picture drawn over the sun takes the tap.
  auto* cover = g.world.CreateObject("Cover")->AddComponent<eng::SpriteRenderer>();
  cover->sprite = picture.sprite;
  cover->sortingLayerName = picture.sortingLayerName;
  cover->sortingOrder = int16_t(picture.sortingOrder + 1);
  cover->transform().SetPosition(picture.transform().position());
  taps->targets.push_back({cover, nullptr, "cover", {1, 1, 1}});
  EXPECT_EQ(taps->TargetAt(middle)->name, "cover");
  cover->object().SetActive(false);
  EXPECT_EQ(taps->TargetAt(middle)->name, "roads/art/sun.svg") << "a hidden one does not";

  const eng::Vec3 rest = picture.transform().localScale();
  taps->Answer(*sun);
  Seconds(0.05f);
  EXPECT_NE(picture.transform().localEulerZ(), 0.f);
  taps->Answer(*sun);  // again while it still wiggles
  Seconds(0.6f);
  EXPECT_NEAR(picture.transform().localEulerZ(), 0.f, 1e-3f);
  EXPECT_NEAR(picture.transform().localScale().x, rest.x, 1e-4f);
  const auto taps_heard = std::count_if(g.log.begin(), g.log.end(), [](const auto& line) {
    return line.rfind("Scenery tapped: roads/art/sun.svg", 0) == 0;
  });
  EXPECT_EQ(taps_heard, 2);
}

TEST_F(RoadTouches, TheBarsMarkerIsTheDrivenCarOverTheFuelIcons) {
  for (int slot : {0, 2}) {
    SCOPED_TRACE(slot);
    Load("RoadMeadow", slot);
    g.Frames(1);
    auto* marker = g.world.FindObjectOfType<Road::UI::CarMiniature>();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->captured);
    // One image per sprite the car draws, the head among them.
    auto* road = g.world.FindObjectOfType<Scenes::RoadSceneManager>();
    int drawn = 0;
    std::set<const eng::Sprite*> carSprites;
    for (auto* r : road->carObject->object().GetComponentsInChildren<eng::SpriteRenderer>())
      if (r->sprite && r->isActiveAndEnabled() && r->color.a > 0) {
        ++drawn;
        carSprites.insert(r->sprite.get());
      }
    EXPECT_EQ(marker->transform().childCount(), drawn);
    const auto* head = road->carObject->dummy->HeadSpriteRenderer.get();
    ASSERT_NE(head, nullptr);
    bool headShown = false;
    for (auto* image : marker->object().GetComponentsInChildren<eng::Image>())
      headShown |= image->sprite == head->sprite;
    EXPECT_TRUE(headShown);
    // The fuel icons come before the marker among the bar's children: drawn under it.
    auto* bar = g.world.FindObjectOfType<Road::UI::Progressbar>();
    ASSERT_TRUE(bar->iconLayer);
    EXPECT_GT(bar->iconLayer->childCount(), 0);
    EXPECT_LT(bar->iconLayer->GetSiblingIndex(), marker->transform().GetSiblingIndex());
  }
}

}  // namespace
