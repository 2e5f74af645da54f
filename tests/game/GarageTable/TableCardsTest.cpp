// The table's cards: a part card pulled out of the table starts a drag of a new part at its
// exact thresholds; a head card changes the head on a tap within its exact tolerance.
#include <gtest/gtest.h>

#include "GarageTableWorld.h"
#include "Scenes/CarRig.h"
#include "Scripts/Garage/Table/DummySelector.h"
#include "Scripts/Garage/Table/TableItem.h"

namespace garage_table_test {
namespace {

using Garage::Table::TableController;

// The fixture hands the tests a finished panel: the table is built while the members are
// initialised, before SetUp runs.
struct TableCardsTest : GarageTableWorld {
  // Must stay declared above `table`, which binds to the controller inside it; members are
  // initialised in declaration order.
  Builders::PartsTable built = BuildTable();
  TableController& table = *built.controller;

  // The entry rise takes about half a second, so after 0.6 s the panel is at rest and a card's
  // centre read from the screen stays valid for the press that follows.
  void SetUp() override { Seconds(0.6f); }

  eng::Object& Card(const std::string& name) {
    eng::Object* found = nullptr;
    // Passing true takes in inactive objects as well, so a card can be looked up while another
    // table is shown.
    for (auto* item : table.object().GetComponentsInChildren<eng::RectTransform>(true))
      if (item->object().name() == name) found = &item->object();
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  eng::Object* Dragged() const { return dragger->_dragObject.get(); }
  // Nothing dragged, a dragged object without a CarItem and an item without data share the same
  // fallback, so a test expecting no part needs no null checks.
  std::string DraggedId() const {
    auto* item = Dragged() ? Dragged()->GetComponent<Car::Items::CarItem>() : nullptr;
    return item && item->itemData ? item->itemData->id : "";
  }
};

// One pull from a card's centre: the finger's final offset in pixels and whether a part should
// come out.
struct Pull {
  float dx, dy;
  bool creates;
};

TEST_F(TableCardsTest, APullOutCreatesAPartOnlyPastItsStrictThresholds) {
  // Both limits are strict: more than 40 px up and less than 70 px to either side. So {69, 41}
  // creates, while {70, 41} fails on the side, {0, 40} on the height and {30, -80} because it goes
  // down.
  const Pull pulls[] = {{69, 41, true},   {-69, 41, true}, {0, 41, true},   {70, 41, false},
                        {-70, 60, false}, {0, 40, false},  {30, -80, false}};
  for (const Pull& pull : pulls) {
    SCOPED_TRACE(testing::Message() << "pull " << pull.dx << ", " << pull.dy);
    // The log is shared by the pulls of this loop; without clearing it, a creation logged by an
    // earlier pull would count for a later one.
    g.log.clear();
    const eng::Vec2 start = CentreOf(Card("Card body_jeep"));
    Down(start);
    // The halfway point is below the height limit in each row (34.5, 20.5 for the first), so the
    // outcome is decided by the full offset.
    MoveTo(start + eng::Vec2{pull.dx / 2, pull.dy / 2});
    MoveTo(start + eng::Vec2{pull.dx, pull.dy});
    EXPECT_EQ(g.Logged("Create New Item"), pull.creates);
    EXPECT_EQ(DraggedId(), pull.creates ? "body_jeep" : "");
    // Lifted well above the panel: a created part is dropped on the car area, not thrown away.
    Up(start + eng::Vec2{pull.dx, 600});
    Seconds(0.5f);
    // A sideways pull also scrolls a full table: each pull starts from the list at rest.
    if (auto* list =
            Card("Card body_jeep").GetComponent<Garage::Table::TableItem>()->scrollView.get()) {
      // The scroll is stopped before the position is set, so that leftover movement does not carry
      // the list away from its start again.
      list->StopMovement();
      list->SetHorizontalNormalizedPosition(0);
    }
    g.Frames(1);
  }
}

// Being too far sideways only postpones the creation; the same press can still pull the part out
// later.
TEST_F(TableCardsTest, APullTooFarSidewaysCreatesOnceTheFingerComesBackWithin70px) {
  table.SwitchToWheel();
  // A table switch runs for 1.2 s; after 1.3 s the wheel cards have stopped moving and can be
  // measured.
  Seconds(1.3f);
  const eng::Vec2 at = CentreOf(Card("Card wheel_small"));
  Down(at);
  MoveTo(at + eng::Vec2{70, 20});
  // High enough now, 45 against 40, but 70 px sideways is exactly on the excluded limit.
  MoveTo(at + eng::Vec2{70, 45});
  EXPECT_EQ(Dragged(), nullptr);
  // One pixel back satisfies both limits at once, and the part appears on this very move.
  MoveTo(at + eng::Vec2{69, 45});
  EXPECT_EQ(DraggedId(), "wheel_small");
}

TEST_F(TableCardsTest, ThePulledPartFollowsTheFingerAndIsThrownAwayWhenLetGoOverThePanel) {
  const eng::Vec2 at = CentreOf(Card("Card body_buggy"));
  Down(at);
  MoveTo(at + eng::Vec2{0, 50});
  // A Ref rather than a raw pointer: it turns false once the object is destroyed, which the check
  // after the release depends on.
  eng::Ref<eng::Object> part = Dragged();
  ASSERT_TRUE(part);
  const eng::Vec2 above = at + eng::Vec2{100, 500};
  MoveTo(above);
  // The expected place is the finger's screen point put through the same main camera; only x and y
  // are compared, as depth is not the finger's to decide.
  const eng::Vec3 finger = camera->ScreenToWorldPoint({above.x, above.y, 0});
  EXPECT_NEAR(part->transform().position().x, finger.x, 1e-4);
  EXPECT_NEAR(part->transform().position().y, finger.y, 1e-4);

  MoveTo(at);  // back over the panel
  EXPECT_TRUE(TableController::isPointerOnTable);
  Up(at);
  EXPECT_FALSE(part) << "released over the panel: thrown away";
  EXPECT_TRUE(dropped.empty()) << "no placement";
  EXPECT_FALSE(TableController::isPointerOnTable) << "cleared once the lift is handled";
}

TEST_F(TableCardsTest, TheReleaseEndingAPullOutOnlyClearsItsFlagSoTheNextPressWorks) {
  const eng::Vec2 at = CentreOf(Card("Card body_jeep"));
  auto* card = Card("Card body_jeep").GetComponent<Garage::Table::TableItem>();
  // The second round is the real check: a flag left set by the first release would keep the same
  // card from giving another part.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Down(at);
    MoveTo(at + eng::Vec2{0, 60});
    EXPECT_TRUE(card->flagGetNewItem);
    eng::Ref<eng::Object> part = Dragged();
    EXPECT_TRUE(part);
    Up(at + eng::Vec2{0, 600});
    EXPECT_FALSE(card->flagGetNewItem);
    EXPECT_FALSE(card->isTouchMe);
    // An assertion that stops the test, since back() on an empty vector is undefined. The
    // fixture's OnObjectDragEnded handler fills this list.
    ASSERT_FALSE(dropped.empty());
    EXPECT_EQ(dropped.back().get(), part.get()) << "dropped on the car area";
    Seconds(0.5f);
  }
}

TEST_F(TableCardsTest, ATapOnAPartCardWigglesItAndFliesAGhostOfItsPartUpAndBack) {
  eng::Object& card = Card("Card body_jeep");
  const eng::Vec2 at = CentreOf(card);
  // Looks the ghost up afresh on each call, so it yields null after the ghost is gone instead of a
  // stale pointer.
  auto ghost = [this]() -> eng::Object* { return g.world.FindObject("PartGhost"); };
  Down(at);
  // A release slightly off the press point, 10 px sideways and 5 px up, still counts as a tap.
  Up(at + eng::Vec2{10, 5});
  EXPECT_TRUE(g.Logged("Garage: a tap on the card of body_jeep"));
  EXPECT_FALSE(Dragged()) << "a tap gives no part";
  EXPECT_NE(card.transform().localEulerZ(), 0.f) << "the card wiggles";
  ASSERT_NE(ghost(), nullptr);
  auto* rect = ghost()->GetComponent<eng::RectTransform>();
  const float startY = rect->screenRect().y;
  Seconds(Garage::Table::TableItem::kGhostUp);
  EXPECT_GT(rect->screenRect().y, startY + 100) << "up toward the car";
  // The extra 0.1 s covers frame rounding, so the ghost's return has surely ended. `rect` belongs
  // to the ghost and must not be used after this.
  Seconds(Garage::Table::TableItem::kGhostDown + 0.1f);
  EXPECT_EQ(ghost(), nullptr) << "back in the card and gone";
  EXPECT_NEAR(card.transform().localEulerZ(), 0.f, 1e-3f);

  Down(at);  // a pull still takes the part, with no ghost
  MoveTo(at + eng::Vec2{0, 60});
  EXPECT_EQ(DraggedId(), "body_jeep");
  Up(at + eng::Vec2{0, 600});
  EXPECT_EQ(ghost(), nullptr);
}

TEST_F(TableCardsTest, PartCardsIgnorePressesOutsideBuildMode) {
  for (auto mode : {Garage::GarageMode::Delete, Garage::GarageMode::Screw}) {
    // The mode can be set directly because the fixture keeps the garage controller disabled.
    garage->currentGarageMode = mode;
    const eng::Vec2 at = CentreOf(Card("Card body_jeep"));
    Down(at);
    auto* card = Card("Card body_jeep").GetComponent<Garage::Table::TableItem>();
    EXPECT_FALSE(card->isTouchMe);
    // Straight up by 80 px would create a part in build mode, so the missing log entry is due to
    // the mode alone.
    MoveTo(at + eng::Vec2{0, 80});
    Up(at + eng::Vec2{0, 80});
    EXPECT_FALSE(g.Logged("Create New Item"));
  }
}

struct HeadTap {
  // Offsets are measured from the card's centre, not from the previous position; an empty list
  // means press and release on the spot.
  std::vector<float> moves;  // sideways positions visited before the release
  bool changes;
};

TEST_F(TableCardsTest, AHeadCardChangesTheHeadOnlyOnATapWithinItsStrictTolerance) {
  Car::CarObject* car = Builders::PlaceCarRig(g.world, "Car");
  garage->carObject = car;
  table.SwitchToDummy();
  Seconds(1.3f);
  // The tolerance is strict at 40 px: 39 either way is a tap, 40 is not. {41, 0} shows that going
  // too far is remembered even when the finger returns to its start.
  const HeadTap taps[] = {{{}, true},    {{39}, true},     {{-39}, true},
                          {{40}, false}, {{41, 0}, false}, {{20, 39}, true}};
  for (const HeadTap& tap : taps) {
    SCOPED_TRACE(testing::Message()
                 << "tap with " << tap.moves.size() << " moves, changes " << tap.changes);
    // Reset before each tap, or a head set by an earlier row would hide a tap that did nothing.
    car->headId = "none";
    const eng::Vec2 at = CentreOf(Card("Head head_girl"));
    Down(at);
    eng::Vec2 last = at;
    // `last` keeps the final position so that the release happens where the finger stopped,
    // without adding a further move.
    for (float dx : tap.moves) MoveTo(last = at + eng::Vec2{dx, 0});
    Up(last);
    EXPECT_EQ(car->headId, tap.changes ? "head_girl" : "none");
    Seconds(0.5f);
  }
}

}  // namespace
}  // namespace garage_table_test
