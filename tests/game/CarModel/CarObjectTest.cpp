/*
 * Loads cars through the shared world fixture, changes them, saves them, and compares the built
 * parts with the stored records. The tests look at one car from two sides: the live objects under
 * its parent transforms, and the CarData it writes to the store. Where a test needs a special car,
 * it saves the record first and loads the slot afterwards, so the loader finds that record instead
 * of the default. Later tests strip physics and break joints on a loaded car, or hand it more
 * parts than it may hold.
 */
#include "CarModelWorld.h"
#include "Scripts/LoaderStorage/CarDataFormat.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

using Car::CarObject;
using Car::Items::CarItem;

namespace {

// A part without itemData is listed as "?", so a missing record shows up as a mismatch in the
// comparison instead of a crash.
std::vector<std::string> Ids(const std::vector<CarItem*>& items) {
  std::vector<std::string> out;
  for (auto* i : items) out.push_back(i->itemData ? i->itemData->id : "?");
  return out;
}

struct Entry {
  std::string id;
  eng::Vec3 position;
  std::vector<bool> screws;
  bool operator==(const Entry&) const = default;
};

// Flattens a car into plain values, so two cars compare by content and not by pointer. The order
// is body, engine, accessory, wheel, then list order, so a reordered save counts as different. A
// missing id becomes an empty string. Rotation is not copied, so these comparisons say nothing
// about it.
std::vector<Entry> Entries(const CarData& car) {
  std::vector<Entry> out;
  for (const auto* items :
       {&car.CarItems_body, &car.CarItems_engine, &car.CarItems_accessory, &car.CarItems_wheel})
    for (const auto& e : **items) {
      Entry entry{e->id.value_or(""), e->localPosition, {}};
      for (const auto& s : *e->screws) entry.screws.push_back(s->isActive);
      out.push_back(entry);
    }
  return out;
}

}  // namespace

struct CarObjects : CarModelWorld {};

TEST_F(CarObjects, LoadingASlotBuildsItsDefaultCarAroundTheFigure) {
  CarObject* car = LoadedCar("car_red");
  EXPECT_EQ(car->CarId(), "car_red");
  EXPECT_EQ(car->HeadId(), "head_boy");
  // Wheels come before accessories here, unlike the order in Entries. The figure's own part is
  // listed last, and only when the argument is true, which is why the next call counts five
  // instead of six.
  EXPECT_EQ(Ids(car->GetAllCarItems(true)),
            (std::vector<std::string>{"body_jeep", "engine_v2", "wheel_big", "wheel_big",
                                      "acc_lamp", "dummy_item"}));
  EXPECT_EQ(Ids(car->GetAllCarItems(false)).size(), 5u);
  EXPECT_EQ(car->dummy->HeadSpriteRenderer->sprite,
            content.catalogue.heads->GetItem("head_boy")->sprite);
}

// Nothing is moved between load and save, so the saved record must equal the default exactly,
// positions included. It is checked twice: in memory, and again as read back from the store.
TEST_F(CarObjects, SaveRightAfterLoadWritesWhatWasLoaded) {
  CarObject* car = LoadedCar("car_blue");
  car->SaveCar();
  auto defaults = CarsManager::Instance->DefaultCar("car_blue");
  ASSERT_TRUE(car->savedCarData);
  EXPECT_EQ(Entries(*car->savedCarData), Entries(*defaults));
  EXPECT_EQ(car->savedCarData->headId, "head_girl");
  // The figure's screws are stored in dummyItem, outside the four lists that Entries reads, so
  // they need a check of their own.
  std::vector<bool> figure;
  for (const auto& s : *car->savedCarData->dummyItem->screws) figure.push_back(s->isActive);
  EXPECT_EQ(figure, (std::vector<bool>{false, true}));
  auto reread = store->LoadCar("car_blue");
  ASSERT_TRUE(reread);
  EXPECT_EQ(Entries(*reread.value()), Entries(*defaults));
  EXPECT_TRUE(g.Logged("Saving... car car_blue, head head_girl"));
  EXPECT_TRUE(g.Logged("CollectItems Bodies Length 1"));
}

// Had the second load added to the first, the five red parts and four green ones would make nine,
// with two bodies under bodyParent. No frame runs in between, so the old parts must be gone from
// the lists as soon as LoadCar returns.
TEST_F(CarObjects, LoadingTwiceReplacesTheParts) {
  CarObject* car = LoadedCar("car_red");
  car->LoadCar("car_green", true, false);
  EXPECT_EQ(car->GetAllCarItems(false).size(), 4u);
  EXPECT_EQ(car->bodyParent->childCount(), 1);
}

TEST_F(CarObjects, AnInactivePartIsNeitherListedNorSaved) {
  CarObject* car = LoadedCar("car_red");
  // The lamp is this car's only accessory, so hiding it takes the count from five to four and
  // leaves the saved accessory list empty.
  car->accessoryParent->GetChild(0)->object().SetActive(false);
  EXPECT_EQ(car->GetAllCarItems(false).size(), 4u);
  car->SaveCar();
  EXPECT_TRUE(car->savedCarData->CarItems_accessory->empty());
}

TEST_F(CarObjects, AnUnknownPartIdIsSkippedAndTheRestOfTheCarBuilt) {
  // The bad id goes into the body list, which precedes the wheels in save order, so the wheel is
  // only built if loading carries on past the failure.
  auto car = std::make_shared<CarData>("car_red", "head_girl");
  car->CarItems_body->push_back(
      std::make_shared<CarItemData>("no_such_part", Vec3{}, Vec3{}, States({})));
  car->CarItems_wheel->push_back(
      std::make_shared<CarItemData>("wheel_small", Vec3{1, 0, 0}, Vec3{}, States({true, true})));
  ASSERT_TRUE(store->SaveCar("car_red", car).ok);
  CarObject* loaded = LoadedCar("car_red");
  EXPECT_TRUE(g.Logged("NO Item with id no_such_part"));
  EXPECT_EQ(Ids(loaded->GetAllCarItems(false)), (std::vector<std::string>{"wheel_small"}));
}

TEST_F(CarObjects, AHeadWithoutRecordKeepsTheLookButIsSaved) {
  // The green car's head brings its own arm sprites, which makes it possible to tell whether a
  // later head change touches the arms.
  CarObject* car = LoadedCar("car_green");
  auto* arm = car->dummy->LeftHand1SpriteRenderer.get();
  const auto robotArm = arm->sprite;
  car->ChangeHead("head_girl");  // no re-skins: the robot arms stay
  EXPECT_EQ(arm->sprite, robotArm);
  const auto girl = car->dummy->HeadSpriteRenderer->sprite;
  // An unknown id splits the state: HeadId takes the new value, while the sprite and GetHeadData
  // stay with the last head that was found. Saving uses HeadId.
  car->ChangeHead("head_nobody");
  EXPECT_EQ(car->HeadId(), "head_nobody");
  EXPECT_EQ(car->dummy->HeadSpriteRenderer->sprite, girl);
  EXPECT_EQ(car->dummy->GetHeadData()->id, "head_girl");
  car->SaveCar();
  EXPECT_EQ(car->savedCarData->headId, "head_nobody");
}

TEST_F(CarObjects, DeleteAllPhysicsLeavesNoJointBodyOrColliderButTheCarStillDraws) {
  CarObject* car = LoadedCar("car_red");
  // Shows that joints exist beforehand; without it the emptiness checks below could pass on a car
  // that never had any.
  ASSERT_FALSE(car->object().GetComponentsInChildren<eng::Joint2D>(true).empty());
  car->DeleteAllPhysics();
  EXPECT_TRUE(car->object().GetComponentsInChildren<eng::Joint2D>(true).empty());
  EXPECT_TRUE(car->object().GetComponentsInChildren<eng::Rigidbody2D>(true).empty());
  EXPECT_TRUE(car->object().GetComponentsInChildren<eng::Collider2D>(true).empty());
  EXPECT_EQ(car->object().GetComponentsInChildren<eng::SpriteRenderer>().size() > 20, true);
  // Two more frames let the world update and reveal anything that still relies on the removed
  // components.
  g.Frames(2);
}

TEST_F(CarObjects, BreakJointsDestroysTheFiguresJointsAtTheEndOfTheFrame) {
  CarObject* car = LoadedCar("car_red");
  const size_t joints = car->dummy->jointsToBreak.size();
  ASSERT_GT(joints, 0u);
  car->dummy->BreakJoints();
  // Destruction is deferred: the reference still tests true right after the call and turns false
  // once the frame has ended.
  EXPECT_TRUE(car->dummy->jointsToBreak[0]);
  g.Frames(1);
  for (const auto& joint : car->dummy->jointsToBreak) EXPECT_FALSE(joint);
}

TEST_F(CarObjects, AHeadIdOfNoneStaysNoneThroughLoadAndSave) {
  auto car = std::make_shared<CarData>("car_red", "unused");
  // The constructor was given a head, so it is cleared here. A missing head must stay distinct
  // from an empty id in the live car, in the saved record and in the reread one.
  car->headId = std::nullopt;
  ASSERT_TRUE(store->SaveCar("car_red", car).ok);
  CarObject* loaded = LoadedCar("car_red");
  EXPECT_FALSE(loaded->HeadId().has_value());
  EXPECT_EQ(loaded->dummy->GetHeadData(), nullptr) << "no head applied";
  loaded->SaveCar();
  ASSERT_TRUE(loaded->savedCarData);
  EXPECT_FALSE(loaded->savedCarData->headId.has_value()) << "not \"\"";
  auto reread = store->LoadCar("car_red");
  ASSERT_TRUE(reread);
  EXPECT_FALSE(reread.value()->headId.has_value());
}

TEST_F(CarObjects, ACarPastThePartLimitIsBuiltUpToIt) {
  CarObject* car = LoadedCar("car_red");
  CarData many("car_red", "head_girl");
  auto wheel = std::make_shared<CarItemData>("wheel_small", Vec3{}, Vec3{}, States({true}));
  auto body = std::make_shared<CarItemData>("body_jeep", Vec3{}, Vec3{}, States({}));
  // The bodies fill all but two places and come first in save order, so of the five wheels only
  // two fit: kMaxParts - 2 + 5 = kMaxParts + 3 requested, three dropped. All entries of a kind
  // share one record, which is enough since only counts matter.
  many.CarItems_body->assign(kMaxParts - 2, body);
  many.CarItems_wheel->assign(5, wheel);
  car->ShowCar(many, false, false);
  EXPECT_EQ(car->GetAllCarItems(false).size(), kMaxParts);
  EXPECT_EQ(car->wheelParent->childCount(), 2) << "the first parts in save order are kept";
  EXPECT_TRUE(g.Logged("The car holds " + std::to_string(kMaxParts + 3) +
                       " parts; only the first " + std::to_string(kMaxParts) + " are built"));
}
