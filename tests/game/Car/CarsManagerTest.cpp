/*
 * Exercises the car store against real files in a temporary folder: first load, saving, resetting,
 * and what happens to files that are damaged, unreadable or name unknown parts. The fixture points
 * AppData at the folder and gives the store two default cars; a test must run one frame before the
 * store will load. Tests then put bytes or odd file types at a car's save path, call LoadCar or
 * SaveCar, and check the returned car, the log lines and the copies kept aside. A default car is
 * recognised by pointer, a car read from a file by its contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <sys/stat.h>

#include "../Scenes/GameWorld.h"
#include "Scripts/Car/CarsManager.h"
#include "Scripts/LoaderStorage/CarDataFormat.h"
#include "engine/services/AppData.h"
#include "engine/services/DamagedFile.h"
#include "tests/ContentDir.h"
#include "tests/FileSizeLimit.h"
#include "tests/TempPath.h"
#include "tests/game/LoaderStorage/HostileSaves.h"

namespace fs = std::filesystem;

namespace {

std::shared_ptr<CarData> BuiltCar(const std::string& id) {
  auto car = std::make_shared<CarData>(id, "head_boy");
  auto screws = CarItemData::Screws(std::in_place);
  screws->push_back(std::make_shared<ScrewData>(true));
  screws->push_back(std::make_shared<ScrewData>(false));
  car->CarItems_body->push_back(
      std::make_shared<CarItemData>("body_jeep", Vec3{0.5f, -1.25f, 0}, Vec3{3.1f, 2, 0}, screws));
  car->CarItems_wheel->push_back(std::make_shared<CarItemData>(
      "wheel_big", Vec3{0.1f, 1e-7f, 0}, Vec3{-2, 0.3f, 0}, CarItemData::Screws(std::in_place)));
  return car;
}

// A file that is missing or cannot be opened gives an empty vector, the same as an empty file.
std::vector<char> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Matches any part of a line, so callers can leave out the text around it.
bool Logged(const std::vector<std::string>& log, const std::string& text) {
  return std::any_of(log.begin(), log.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace

// Each test gets its own world, folder and store. defaultRed is the very object placed in the
// catalogue, so comparing a loaded car's pointer with it tells the default record from a car
// decoded from a file.
struct CarStore : ::testing::Test {
  GameWorld g;
  fs::path dir = UniqueTempPath("store");
  CarsManager* store = nullptr;
  std::shared_ptr<CarData> defaultRed = std::make_shared<CarData>("car_red", "head_girl");
  std::vector<std::string> resets;

  void SetUp() override {
    fs::remove_all(dir);
    // The folder is set before the store exists, so that whatever the store does from its creation
    // on uses the temporary folder and not a real one.
    eng::AppData::SetFolder(dir);
    store = g.world.CreateObject("store")->AddComponent<CarsManager>();
    store->_defaultCars = std::make_shared<CarSelectItems>();
    for (auto [id, car] : {std::pair{"car_red", defaultRed},
                           std::pair{"car_blue", std::make_shared<CarData>("car_blue", "h")}})
      store->_defaultCars->allCars.push_back(
          std::make_shared<CarSelectItemInfo>(CarSelectItemInfo{id, car, nullptr}));
    // The event is static and outlives the fixture, so TearDown removes this listener; otherwise a
    // later reset would call into a destroyed test. Each entry also notes whether the save file
    // existed when the event was raised.
    CarsManager::CarResetEvent.Add(this, [this](const std::string& id) {
      resets.push_back(id + (fs::exists(store->FilePathToCarSave(id)) ? " written" : " missing"));
    });
  }
  void TearDown() override {
    CarsManager::CarResetEvent.Remove(this);
    fs::remove_all(dir);
  }
  std::string File(const std::string& id) { return store->FilePathToCarSave(id); }
};

TEST_F(CarStore, FirstLoadWritesTheDefaultCarAndReturnsTheCatalogueRecordItself) {
  EXPECT_FALSE(store->LoadCar("car_red")) << "not ready before its first frame";
  g.Frames(1);
  EXPECT_TRUE(fs::is_directory(dir / "saves"));
  g.log.clear();
  auto car = store->LoadCar("car_red");
  ASSERT_TRUE(car);
  EXPECT_EQ(car.value(), defaultRed);
  EXPECT_EQ(File("car_red"), (dir / "saves" / "car_red.save").string());
  EXPECT_TRUE(fs::exists(File("car_red")));
  // The log is compared whole, so a line added to or dropped from the first load fails here. The
  // order matters too: the default is fetched before it is written.
  EXPECT_EQ(g.log, (std::vector<std::string>{"Get DefaultCar car_red",
                                             "save car at path " + File("car_red")}));
  auto again = store->LoadCar("car_red");
  ASSERT_TRUE(again);
  EXPECT_NE(again.value(), defaultRed) << "the second load reads the file";
  EXPECT_EQ(again.value()->headId, "head_girl");
}

TEST_F(CarStore, SaveThenLoadGivesTheSameCarBitForBit) {
  g.Frames(1);
  ASSERT_TRUE(store->SaveCar("car_red", BuiltCar("car_red")).ok);
  auto loaded = store->LoadCar("car_red");
  ASSERT_TRUE(loaded);
  const auto& body = (*loaded.value()->CarItems_body)[0];
  EXPECT_EQ(body->id, "body_jeep");
  EXPECT_EQ(body->localPosition, (Vec3{0.5f, -1.25f, 0}));
  EXPECT_EQ((*body->screws)[1]->isActive, false);
  // Compared exactly, not within a tolerance: a store that rounded the number to a few decimals
  // would turn 1e-7f into 0.
  EXPECT_EQ((*loaded.value()->CarItems_wheel)[0]->localPosition.y, 1e-7f);
  EXPECT_TRUE(loaded.value()->CarItems_engine->empty());
  EXPECT_EQ(loaded.value()->dummyItem->id, "dummy_item");
}

TEST_F(CarStore, ResetWritesTheDefaultThenRaisesOnce) {
  g.Frames(1);
  store->SaveCar("car_red", BuiltCar("car_red"));
  ASSERT_TRUE(store->ResetCar("car_red").ok);
  EXPECT_EQ(resets, (std::vector<std::string>{"car_red written"}));
  auto loaded = store->LoadCar("car_red");
  ASSERT_TRUE(loaded);
  // BuiltCar has one body and the default none, so an empty list shows that the reset replaced the
  // saved car.
  EXPECT_TRUE(loaded.value()->CarItems_body->empty());
  // car_purple is not in the catalogue, so there is no default to write; the reset fails and the
  // event count stays at 1.
  EXPECT_FALSE(store->ResetCar("car_purple").ok) << "no slot, nothing written";
  EXPECT_EQ(resets.size(), 1u);
}

TEST_F(CarStore, DamagedFilesAreKeptAsideAndTheDefaultCarLoads) {
  g.Frames(1);
  auto good = EncodeCarData(*BuiltCar("car_red"));
  ASSERT_TRUE(good);
  std::vector<std::uint8_t> nanPart = good.value();
  // The body's local x (the first Single after the first "x" member name's record) made NaN.
  const std::vector<std::uint8_t> half = {0x00, 0x00, 0x00, 0x3F};  // 0.5f, the body's local x
  auto at = std::search(nanPart.begin(), nanPart.end(), half.begin(), half.end());
  ASSERT_NE(at, nanPart.end());
  // Overwrites the four bytes of 0.5f in place with a NaN, low byte first. The length and the
  // records around it stay as they were, so the file is damaged in this value alone.
  std::copy_n(std::vector<std::uint8_t>{0x00, 0x00, 0xC0, 0x7F}.begin(), 4, at);
  std::vector<std::string> damaged = {
      "", "this is not a save file at all, just some words",
      std::string(good.value().begin(), good.value().begin() + good.value().size() / 2),
      std::string(nanPart.begin(), nanPart.end()), std::string(kMaxSaveBytes + 1, 'x')};
  for (const auto& [name, bytes] : hostile::All()) damaged.emplace_back(bytes.begin(), bytes.end());
  std::vector<std::vector<char>> kept;
  for (const std::string& content : damaged) {
    { std::ofstream(File("car_red"), std::ios::binary) << content; }
    // Read before the load, which replaces the file with the default car. Inserting at the front
    // makes the index the copy's age: kept[0] is the newest, matching DamagedCopyName(path, 0).
    kept.insert(kept.begin(), Bytes(File("car_red")));
    g.log.clear();
    auto loaded = store->LoadCar("car_red");
    ASSERT_TRUE(loaded) << "length " << content.size();
    EXPECT_EQ(loaded.value(), defaultRed) << "the slot's default car, as on a first launch";
    ASSERT_FALSE(g.log.empty());
    EXPECT_NE(g.log[0].find(File("car_red") + " is damaged"), std::string::npos) << g.log[0];
    auto reread = store->LoadCar("car_red");
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread.value()->headId, "head_girl") << "the default car was written in its place";
    // Checked after each damaged file, so the shifting of older copies is followed step by step:
    // after the second file, copy 0 holds the second and copy 1 the first. The bound on age leaves
    // out copies that have already been dropped.
    for (std::size_t age = 0; age < kept.size() && age < eng::kKeptDamagedCopies; ++age)
      EXPECT_EQ(Bytes(eng::DamagedCopyName(File("car_red"), static_cast<int>(age))), kept[age])
          << "copy " << age << " after " << kept.size() << " damaged files";
  }
  // Ages count from 0, so this name is one past the oldest copy kept.
  EXPECT_FALSE(fs::exists(eng::DamagedCopyName(File("car_red"), eng::kKeptDamagedCopies)))
      << "the oldest copies are dropped";
}

TEST_F(CarStore, UnsafeCarIdsNeverBecomePaths) {
  g.Frames(1);
  for (const std::string id : {"../escape", "a/b", "", "car red", "..", "car\\x"}) {
    EXPECT_EQ(store->FilePathToCarSave(id), "") << id;
    EXPECT_FALSE(store->SaveCar(id, BuiltCar("x")).ok) << id;
    EXPECT_FALSE(store->LoadCar(id)) << id;
  }
  // This is where "../escape" would land if it were joined to the saves folder.
  EXPECT_FALSE(fs::exists(dir / "escape.save"));
}

TEST_F(CarStore, AFailedSaveKeepsThePreviousCar) {
  g.Frames(1);
  ASSERT_TRUE(store->SaveCar("car_red", BuiltCar("car_red")).ok);
  const auto before = Bytes(File("car_red"));
  {
    // The limit lasts for this block, so the reads after it work normally. The save must fail
    // without having touched the old file, which the byte comparison below shows.
    FileSizeLimit full(16);  // the disk is full after 16 bytes
    EXPECT_FALSE(store->SaveCar("car_red", std::make_shared<CarData>("car_red", "other")).ok);
  }
  EXPECT_EQ(Bytes(File("car_red")), before);
  // Counts the entries of the saves folder: car_red.save and nothing else.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "saves"), fs::directory_iterator()), 1)
      << "no temporary is left behind";
}

// A save that is there but cannot be read may still hold a child's car: the slot shows its
// default car, and the first save moves the file aside before writing, or is refused.
TEST_F(CarStore, ASaveThatCannotBeReadIsNeverSavedOver) {
  g.Frames(1);
  // Both sit at the save's path without being regular files. The folder is not empty, so a plain
  // remove could not clear it, and opening a FIFO for reading can block until a writer appears, so
  // a load that simply opened it might hang.
  const std::pair<const char*, void (*)(const fs::path&)> cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }}};
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    // Starts each case from an empty folder, so that copy 0 can come from this case alone.
    fs::remove_all(dir / "saves");
    fs::create_directories(dir / "saves");
    make(File("car_red"));
    g.log.clear();
    auto loaded = store->LoadCar("car_red");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.value(), defaultRed);
    EXPECT_TRUE(Logged(g.log, "cannot read " + File("car_red")));
    EXPECT_FALSE(fs::is_regular_file(File("car_red"))) << "nothing was written over it";
    ASSERT_TRUE(store->SaveCar("car_red", BuiltCar("car_red")).ok);
    // Looks at the type without opening the entry, which matters for the FIFO. The folder or FIFO
    // keeps its type when moved, so this shows that the thing itself was set aside.
    const auto kept = fs::symlink_status(eng::DamagedCopyName(File("car_red"), 0)).type();
    EXPECT_TRUE(kept == fs::file_type::directory || kept == fs::file_type::fifo);
    auto saved = store->LoadCar("car_red");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved.value()->CarItems_body->size(), 1u) << "the save landed after the move";
  }
  // When the file cannot be moved aside (here the older copies block the way), nothing is saved.
  fs::remove_all(dir / "saves");
  fs::create_directories(dir / "saves");
  fs::create_directories(File("car_red"));
  // Age 2 is a folder with something in it and age 1 a plain file, which cannot be renamed over
  // that folder. The older copies therefore cannot shift to make room.
  fs::create_directories(eng::DamagedCopyName(File("car_red"), 2) / "full");
  std::ofstream(eng::DamagedCopyName(File("car_red"), 1)) << "older";
  ASSERT_TRUE(store->LoadCar("car_red"));
  const auto refused = store->SaveCar("car_red", BuiltCar("car_red"));
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("is not saved over"), std::string::npos) << refused.error;
  // The refusal leaves the unreadable entry where it was.
  EXPECT_TRUE(fs::is_directory(File("car_red")));
}

// A part this version does not know (a newer game's, a removed one) is lost at the next save,
// so the file as it was is copied aside first, once.
TEST_F(CarStore, ASaveNamingAnUnknownPartIsKeptBeforeItsFirstSave) {
  g.Frames(1);
  // Makes a parts list holding the given ids. emplace makes the inner list exist even with no ids,
  // so an empty catalogue differs from an absent one.
  auto known = [](std::vector<std::string> ids) {
    auto list = std::make_shared<CarItemListSO>();
    list->items.emplace();
    for (auto& id : ids) {
      list->items->push_back(std::make_shared<CarItemSO>());
      list->items->back()->id = id;
    }
    return list;
  };
  // These ids cover both parts of BuiltCar, so its first load and save must leave no copy aside;
  // the test then renames the body to an id outside the list.
  store->_carBodiesAll = known({"body_jeep"});
  store->_carWheels = known({"wheel_big"});
  store->_carEngines = store->_carAccessories = known({});
  ASSERT_TRUE(store->SaveCar("car_red", BuiltCar("car_red")).ok);
  ASSERT_TRUE(store->LoadCar("car_red"));
  ASSERT_TRUE(store->SaveCar("car_red", BuiltCar("car_red")).ok);
  EXPECT_FALSE(fs::exists(eng::DamagedCopyName(File("car_red"), 0))) << "nothing unknown";

  auto newer = BuiltCar("car_red");
  (*newer->CarItems_body)[0]->id = "body_rocket";
  ASSERT_TRUE(store->SaveCar("car_red", newer).ok);
  // Taken before the load and the next save, as this is what the copy must match byte for byte.
  const auto original = Bytes(File("car_red"));
  g.log.clear();
  // The load is where the unknown part is noticed and logged, but it does not copy the file; the
  // copy is looked for after the save that follows.
  ASSERT_TRUE(store->LoadCar("car_red"));
  EXPECT_TRUE(Logged(g.log, "unknown part body_rocket"));
  ASSERT_TRUE(store->SaveCar("car_red", BuiltCar("car_red")).ok);
  EXPECT_EQ(Bytes(eng::DamagedCopyName(File("car_red"), 0)), original);
  ASSERT_TRUE(store->SaveCar("car_red", BuiltCar("car_red")).ok);
  EXPECT_FALSE(fs::exists(eng::DamagedCopyName(File("car_red"), 1))) << "kept once, not per save";
}

// The reader's limits are the writer's: a car past them is never written, so the next visit
// never sets a file aside that this visit wrote.
// Positions reach physics and drawing: a part at 1e30 is as damaged as one at NaN. The cars
// of earlier versions (the fuzzer's seeds were written by one) and a part at the bound load.
TEST_F(CarStore, ASavePlacingAPartWhereNoCarKeepsOneIsDamaged) {
  g.Frames(1);
  const float inf = std::numeric_limits<float>::infinity();
  // `axis` picks x, y or z as 0, 1 or 2, and `dummy` puts the value in the dummy item instead of
  // the first body. 1000.5 lies just outside the bound, so it tests the limit itself, on z.
  struct Case {
    float value;
    int axis;
    bool dummy;
    const char* field;
  } cases[] = {
      {std::nanf(""), 0, false, "CarItems_body[0]"}, {inf, 1, false, "CarItems_body[0]"},
      {1e30f, 0, false, "CarItems_body[0]"},         {-1e30f, 1, false, "CarItems_body[0]"},
      {1000.5f, 2, false, "CarItems_body[0]"},       {1e30f, 0, true, "dummyItem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
    auto car = BuiltCar("car_red");
    Vec3& at = c.dummy ? car->dummyItem->localPosition : (*car->CarItems_body)[0]->localPosition;
    (c.axis == 0 ? at.x : c.axis == 1 ? at.y : at.z) = c.value;
    // EncodeCarData writes such a position without complaint, so the test can put the file in
    // place itself; SaveCar refuses the same car further down.
    auto bytes = EncodeCarData(*car);
    ASSERT_TRUE(bytes);
    {
      std::ofstream out(File("car_red"), std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size());
    }
    g.log.clear();
    auto loaded = store->LoadCar("car_red");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.value(), defaultRed);
    EXPECT_TRUE(Logged(g.log, File("car_red") + " is damaged (CarData." + c.field +
                                  ".localPosition: expected three numbers between -1000 and "
                                  "1000"))
        << g.log[0];
    EXPECT_EQ(Bytes(eng::DamagedCopyName(File("car_red"), 0)),
              std::vector<char>(bytes.value().begin(), bytes.value().end()));
    EXPECT_FALSE(store->SaveCar("car_red", car).ok) << "nor is such a car written";
  }
  // The bounds are inclusive: -1000 and 1000 themselves must both save and load.
  auto edge = BuiltCar("car_red");
  (*edge->CarItems_body)[0]->localPosition = Vec3{-1000, 1000, 0};
  ASSERT_TRUE(store->SaveCar("car_red", edge).ok);
  EXPECT_EQ((*store->LoadCar("car_red").value()->CarItems_body)[0]->localPosition.y, 1000);
  const auto seed = TestContentDir().parent_path() / "tests/fuzz/seeds/mono-parts.save";
  fs::copy_file(seed, File("car_red"), fs::copy_options::overwrite_existing);
  auto earlier = store->LoadCar("car_red");
  ASSERT_TRUE(earlier);
  // The file sits in the car_red slot but carries car_2, so the store neither rejects nor rewrites
  // an id that differs from the slot's.
  EXPECT_EQ(earlier.value()->carId, "car_2") << "a save of an earlier version loads as it is";
}

TEST_F(CarStore, ACarTheReaderWouldRefuseIsNotWritten) {
  g.Frames(1);
  auto full = BuiltCar("car_red");
  const auto wheel = full->CarItems_wheel->front();
  // The limit counts bodies and wheels together: one body leaves room for kMaxParts - 1 wheels.
  // The entries added share one wheel object, yet each counts as a part.
  while (full->CarItems_body->size() + full->CarItems_wheel->size() < kMaxParts)
    full->CarItems_wheel->push_back(wheel);
  ASSERT_TRUE(store->SaveCar("car_red", full).ok) << "as many parts as a save may hold";
  full->CarItems_wheel->push_back(wheel);
  const auto refused = store->SaveCar("car_red", full);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("would not load again"), std::string::npos) << refused.error;
  ASSERT_TRUE(store->LoadCar("car_red")) << "the last good car still loads";
  // The file still has the full car from before the refused save, without the extra wheel.
  EXPECT_EQ((*store->LoadCar("car_red").value()->CarItems_wheel).size(), kMaxParts - 1);
}

// Validate gives an empty list where a car has none but leaves a null dummyItem null. For a car
// that already has its lists, the pointers are compared rather than the contents, so replacing a
// list with an equal copy would fail.
TEST(CarRecord, ValidateFillsOnlyMissingArrays) {
  CarData none;
  none.Validate();
  EXPECT_TRUE(none.CarItems_body && none.CarItems_body->empty());
  EXPECT_TRUE(none.CarItems_wheel && none.CarItems_wheel->empty());
  EXPECT_EQ(none.dummyItem, nullptr);
  auto built = BuiltCar("c");
  auto bodies = built->CarItems_body;
  built->Validate();
  EXPECT_EQ(built->CarItems_body, bodies);
}
