/*
 * Tests two halves of the parts catalogue: finding a part by id, and loading everything from JSON.
 * The lookup tests fill one CarsManager component with small hand-made lists, call its static
 * GetCarItem, and compare pointers and log lines. The loading tests edit a temp copy of four
 * shipped files, or plug in a resolver, and read the outcome of LoadCatalogue: a Catalogue with
 * its leftOut messages, or a CatalogueError. SetUp doubles as the reset to fresh copies between
 * edits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../Scenes/GameWorld.h"
#include "Content/GameContent.h"
#include "Scripts/Car/CarsManager.h"
#include "Scripts/Catalogue/CatalogueLoader.h"
#include "Scripts/LoaderStorage/CarDataFormat.h"
#include "tests/TempPath.h"

namespace fs = std::filesystem;

namespace {
std::shared_ptr<CarItemSO> Part(const std::string& id, CarItemType type) {
  auto p = std::make_shared<CarItemSO>();
  p->id = id;
  p->type = type;
  return p;
}
std::shared_ptr<CarItemListSO> List(std::string name,
                                    std::vector<std::shared_ptr<CarItemSO>> items) {
  auto l = std::make_shared<CarItemListSO>();
  l->name = std::move(name);
  l->items = std::move(items);
  return l;
}
}  // namespace

struct Lookups : ::testing::Test {
  GameWorld g;
  CarsManager* store = nullptr;
  // Body and wheel share an id, so only the pointer that comes back tells which list a lookup
  // reached.
  std::shared_ptr<CarItemSO> body = Part("twin", CarItemType::Body);
  std::shared_ptr<CarItemSO> wheel = Part("twin", CarItemType::Wheel);
  // The Engines list holds a second, separate part with the same id after this one; pointer
  // equality shows that the earlier one wins.
  std::shared_ptr<CarItemSO> firstDup = Part("dup", CarItemType::Engine);

  void SetUp() override {
    // The lookups are static and get no store passed in, so this component has to exist, with its
    // lists filled, before a test calls them.
    store = g.world.CreateObject("store")->AddComponent<CarsManager>();
    store->_carBodiesAll = List("Bodies", {body, Part("Jeep", CarItemType::Body)});
    store->_carWheels = List("Wheels", {wheel});
    store->_carEngines = List("Engines", {firstDup, Part("dup", CarItemType::Engine)});
    store->_carAccessories = List("Accessories", {});
  }
};

TEST_F(Lookups, ByIdAloneSearchesBodiesBeforeWheelsAndTakesTheFirstMatch) {
  EXPECT_EQ(CarsManager::GetCarItem("twin"), body);
  EXPECT_EQ(CarsManager::GetCarItem("twin", CarItemType::Wheel), wheel);
  EXPECT_EQ(CarsManager::GetCarItem("dup"), firstDup);
  EXPECT_EQ(CarsManager::GetCarItem("twin", CarItemType::Dummy), nullptr);
  EXPECT_TRUE(g.log.empty());
}

TEST_F(Lookups, MissesAreCaseSensitiveAndOnlyTheLookupByIdLogsThem) {
  // The typed lookup goes first because the next check needs an untouched log; the lookup by id
  // then adds the one expected line.
  EXPECT_EQ(CarsManager::GetCarItem("jeep", CarItemType::Body), nullptr);
  EXPECT_TRUE(g.log.empty()) << "a list lookup misses quietly";
  EXPECT_EQ(CarsManager::GetCarItem("jeep"), nullptr);
  EXPECT_EQ(g.log, (std::vector<std::string>{"NO Item with id jeep"}));
}

TEST_F(Lookups, ListWithoutItemsLogsOnEveryLookup) {
  store->_carAccessories->items.reset();
  EXPECT_EQ(CarsManager::GetCarItem("x", CarItemType::Accessories), nullptr);
  EXPECT_EQ(g.log,
            (std::vector<std::string>{"Trying get CarItem x with NULL items in Accessories"}));
  DummyHeadListSO heads{"Heads", std::nullopt};
  EXPECT_EQ(heads.GetItem("h"), nullptr);
  EXPECT_EQ(g.log.back(), "Trying get Head h with NULL items in Heads");
}

// Bad content is refused with the file and the field that is wrong.
struct CatalogueFiles : ::testing::Test {
  fs::path dir = UniqueTempPath("catalogue");
  void SetUp() override {
    // Clearing the folder first lets a test call SetUp again: copy_file fails on a target that
    // already exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "catalogue");
    for (auto name : {"parts.json", "heads.json", "cars.json", "roads.json"})
      fs::copy_file(fs::path(GameContent::DefaultContentDir()) / "catalogue" / name,
                    dir / "catalogue" / name);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Changes only the first occurrence of from, so the index expected in a message depends on the
  // order inside the file. If the text is absent, the ASSERT ends this helper and fails the test,
  // but the caller still runs on.
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(dir / "catalogue" / file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(dir / "catalogue" / file) << text;
  }
  // Gives an empty string when the catalogue loads, even if entries were left out, since only a
  // refusal holds a CatalogueError.
  std::string Error() {
    auto r = LoadCatalogue(dir, {});
    if (auto* e = std::get_if<CatalogueError>(&r)) return e->message;
    return "";
  }
};

TEST_F(CatalogueFiles, TheShippedCatalogueLoads) {
  auto r = LoadCatalogue(dir, {});
  ASSERT_TRUE(std::holds_alternative<Catalogue>(r)) << std::get<CatalogueError>(r).message;
  const auto& c = std::get<Catalogue>(r);
  EXPECT_GE(c.defaultCars->allCars.size(), 4u);
  EXPECT_GE(c.levels.size(), 5u);
  EXPECT_EQ(*c.defaultCars->allCars[0]->defaultCar->carId, c.defaultCars->allCars[0]->id);
}

// One entry that cannot be used is left out, named by file and field, and the rest loads:
// a game is not stopped by one bad part.
TEST_F(CatalogueFiles, AnEntryThatCannotBeUsedIsLeftOutNamingFileAndField) {
  struct Case {
    std::string file, from, to, expected;
  };
  // Each row makes one edit and gives the start of the first message it must cause. Turning the
  // first "Wheel" type into "Body", for instance, must be reported at wheels.items[0].type.
  const Case cases[] = {
      {"cars.json", "\"id\": \"car_red\"", "\"id\": \"../../evil\"",
       "cars.json: allCars[0].id: car ids may hold only"},
      {"cars.json", "\"headId\": \"head_boy\"", "\"headId\": \"head_nobody\"",
       "cars.json: allCars[0].defaultCar.headId: unknown head"},
      {"cars.json", "\"id\": \"body_jeep\"", "\"id\": \"body_tank\"",
       "cars.json: allCars[0].defaultCar.CarItems_body[0].id: unknown part 'body_tank'"},
      {"parts.json", "\"type\": \"Wheel\"", "\"type\": \"Body\"",
       "parts.json: wheels.items[0].type: does not match"},
      {"parts.json", "\"id\": \"wheel_big\"", "\"id\": \"body_jeep\"",
       "parts.json: wheels.items[1].id: part id 'body_jeep' is used twice"},
      {"heads.json", "\"headSortNum\": 20", "\"headSortNum\": \"high\"",
       "heads.json: items[0].headSortNum: expected an integer"},
      {"roads.json", "\"levelScene\": \"RoadMeadow\"", "\"levelScene\": \"\"",
       "roads.json: levels[0].levelScene: must not be empty"},
  };
  SetUp();
  auto whole = std::get<Catalogue>(LoadCatalogue(dir, {}));
  for (const Case& c : cases) {
    SetUp();
    Replace(c.file, c.from, c.to);
    auto r = LoadCatalogue(dir, {});
    ASSERT_TRUE(std::holds_alternative<Catalogue>(r)) << std::get<CatalogueError>(r).message;
    const auto& loaded = std::get<Catalogue>(r);
    ASSERT_FALSE(loaded.leftOut.empty()) << c.expected;
    // rfind with position 0 tests for a prefix: it gives 0 only when the message starts with the
    // expected text.
    EXPECT_EQ(loaded.leftOut[0].rfind(c.expected, 0), 0u) << loaded.leftOut[0];
    const std::size_t kept = loaded.bodies->items->size() + loaded.wheels->items->size() +
                             loaded.heads->items->size() + loaded.defaultCars->allCars.size() +
                             loaded.levels.size();
    const std::size_t all = whole.bodies->items->size() + whole.wheels->items->size() +
                            whole.heads->items->size() + whole.defaultCars->allCars.size() +
                            whole.levels.size();
    // A drop without a message would make this sum too small. With 20 entries, 19 kept and one
    // message reach 20; the sum may be larger, as a message may concern an entry outside the
    // counted lists.
    EXPECT_GE(kept + loaded.leftOut.size(), all) << "only what was left out is missing";
    EXPECT_LT(kept, all);
  }
}

// A default car's positions go to physics and drawing: one that is not a number, or is far
// past any car (1e39 is past every float), and a car of more parts than a save may hold leave
// that car out, named by file and field; the other cars load.
TEST_F(CatalogueFiles, ADefaultCarWithAPartOutOfPlaceOrTooManyPartsIsLeftOut) {
  const std::string position =
      "cars.json: allCars[0].defaultCar.CarItems_body[0].localPosition: "
      "expected three numbers between -1000 and 1000";
  // NaN and the infinities are strings because JSON has no such numbers; 1e39 exceeds the largest
  // float, about 3.4e38, and -1000.5 lies just below the lower bound. "many" is a marker for the
  // loop below and is not written to the file.
  const std::pair<nlohmann::json, std::string> cases[] = {
      {"NaN", position},       {"Infinity", position},
      {"-Infinity", position}, {1e39, position},
      {-1000.5, position},     {"many", "cars.json: allCars[0].defaultCar: at most 100 parts"},
  };
  const auto whole = std::get<Catalogue>(LoadCatalogue(dir, {}));
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value.dump());
    SetUp();
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(dir / "catalogue" / "cars.json"));
    nlohmann::json& parts = doc["allCars"][0]["defaultCar"]["CarItems_body"];
    // Copies the first part until the list holds kMaxParts + 1, the smallest count over the limit.
    if (value == "many")
      while (parts.size() <= kMaxParts) parts.push_back(parts[0]);
    else
      parts[0]["localPosition"][0] = value;
    std::ofstream(dir / "catalogue" / "cars.json") << doc.dump();
    auto r = LoadCatalogue(dir, {});
    ASSERT_TRUE(std::holds_alternative<Catalogue>(r)) << std::get<CatalogueError>(r).message;
    const auto& loaded = std::get<Catalogue>(r);
    EXPECT_EQ(loaded.leftOut, std::vector<std::string>{expected});
    EXPECT_EQ(loaded.defaultCars->allCars.size(), whole.defaultCars->allCars.size() - 1);
    for (const auto& car : loaded.defaultCars->allCars) EXPECT_NE(car->id, "car_red");
  }
}

// A road is used only when its own file loads.
TEST_F(CatalogueFiles, ARoadWhoseFileCannotBeUsedIsLeftOut) {
  CatalogueResolvers r;
  // A resolver answers nullopt for a usable road, or the reason it is not; the loader puts the
  // file and field in front of that reason, as the expected message shows.
  r.road = [](const std::string& scene) -> std::optional<std::string> {
    if (scene == "RoadSnow") return "roads/RoadSnow.json: ground[0].points: too many";
    return std::nullopt;
  };
  auto loaded = std::get<Catalogue>(LoadCatalogue(dir, r));
  EXPECT_EQ(loaded.leftOut,
            (std::vector<std::string>{"roads.json: levels[2].levelScene: roads/RoadSnow.json: "
                                      "ground[0].points: too many"}));
  for (const auto& level : loaded.levels) EXPECT_NE(level->levelScene, "RoadSnow");
}

// Only a file that cannot be used, or nothing usable left, refuses the catalogue.
TEST_F(CatalogueFiles, NothingUsableLeftRefusesTheCatalogue) {
  // Renaming the key makes the whole list missing, which refuses the catalogue, unlike one bad
  // entry inside the list.
  Replace("roads.json", "\"levels\"", "\"roads\"");
  EXPECT_EQ(Error().rfind("roads.json: levels: missing", 0), 0u) << Error();
  SetUp();
  CatalogueResolvers r;
  // Each road is rejected here, so all the entries are dropped, and having none left is an error
  // rather than an empty list.
  r.road = [](const std::string&) -> std::optional<std::string> { return "broken"; };
  auto none = LoadCatalogue(dir, r);
  ASSERT_TRUE(std::holds_alternative<CatalogueError>(none));
  EXPECT_EQ(std::get<CatalogueError>(none).message, "roads.json: levels: needs at least one road");
  SetUp();
  Replace("heads.json", "\"items\"", "\"items_\"");
  EXPECT_EQ(Error().rfind("heads.json: items: missing", 0), 0u) << Error();
}
