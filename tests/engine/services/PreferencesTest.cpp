/*
 * Drives the preferences store through its static interface and checks both the values it returns
 * and the prefs.json it leaves on disk. Setting a value saves at once; Reload forgets what is in
 * memory, and the file is read at the next access. That is why tests plant a file after Reload and
 * before the first Get, and why a Reload between Set and Get stands in for a new run. Log lines
 * are caught through a temporary sink.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/AppData.h"
#include "engine/services/Preferences.h"

namespace fs = std::filesystem;
using eng::Preferences;

struct PreferencesStore : ::testing::Test {
  // Named after the running test, so tests run side by side in separate processes do not share a
  // folder.
  fs::path dir =
      fs::temp_directory_path() /
      ("bb-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override {
    fs::remove_all(dir);
    // The folder is set before Reload, so values held from the previous test are dropped and the
    // next read looks in the new place.
    eng::AppData::SetFolder(dir);
    Preferences::Reload();
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(PreferencesStore, ValuesSurviveANewRun) {
  Preferences::SetInt("CarSelect_currentLevel", 3);
  Preferences::SetFloat("volume", 0.25f);
  Preferences::SetString("locale", "de");
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("CarSelect_currentLevel"), 3);
  // 0.25 is exact in binary, so comparing for equality holds after the trip through text.
  EXPECT_EQ(Preferences::GetFloat("volume"), 0.25f);
  EXPECT_EQ(Preferences::GetString("locale"), "de");
  EXPECT_EQ(Preferences::GetInt("missing", 7), 7);
  EXPECT_EQ(Preferences::GetInt("locale", 5), 5) << "a value of another type reads as missing";
  Preferences::DeleteKey("locale");
  EXPECT_FALSE(Preferences::HasKey("locale"));
}

TEST_F(PreferencesStore, DamagedFileIsLoggedKeptAndReadAsEmpty) {
  { std::ofstream(dir / "prefs.json") << "{\"CarSelect_currentLevel\": 2,"; }
  std::vector<std::string> log;
  // The sink refers to the local vector, so it must be taken out again before the vector goes.
  eng::Log::SetSink([&](eng::Log::Level, std::string_view l) { log.emplace_back(l); });
  EXPECT_EQ(Preferences::GetInt("CarSelect_currentLevel", -1), -1);
  eng::Log::SetSink({});
  // One line for the damaged file, though it is both reported and set aside.
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(fs::exists(dir / "prefs.json.bad"));
  Preferences::SetInt("CarSelect_currentLevel", 1);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("CarSelect_currentLevel"), 1);
}

// Anything but a flat object of the three kinds is damaged, and refusing it costs no more
// than reading it: a deeply nested value once made every save rewrite a file growing with
// the square of its depth.
TEST_F(PreferencesStore, OnlyFlatValuesOfTheThreeKindsAreAccepted) {
  // 100,000 nested arrays: reading that recurses once per level could exhaust the stack here.
  const std::string deep = "{\"CarSelect_currentLevel\":1,\"deep\":" + std::string(100000, '[') +
                           std::string(100000, ']') + "}";
  // Most of these hold a valid level of 1 beside the bad value, so getting -1 shows that the whole
  // file is refused, not just the offending key. The last two are valid JSON whose root is not an
  // object.
  const std::vector<std::string> damaged = {
      deep,
      "{\"CarSelect_currentLevel\":1,\"o\":{\"a\":1}}",
      "{\"CarSelect_currentLevel\":1,\"a\":[1,2]}",
      "{\"CarSelect_currentLevel\":1,\"b\":true}",
      "{\"CarSelect_currentLevel\":1,\"n\":null}",
      "[1]",
      "7",
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text.substr(0, 60));
    { std::ofstream(dir / "prefs.json") << text; }
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("CarSelect_currentLevel", -1), -1) << "read as empty";
    // The newest damaged copy has the plain ".bad" name, so each pass finds its own text there and
    // earlier ones move on to numbered names.
    std::ifstream kept(dir / "prefs.json.bad");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text) << "kept aside";
    Preferences::SetInt("CarSelect_currentLevel", 2);
    // The file should now hold only {"CarSelect_currentLevel":2}, 28 bytes; anything carried over
    // from the nested text would pass 64.
    EXPECT_LT(fs::file_size(dir / "prefs.json"), 64u) << "the next save is small";
  }
  EXPECT_TRUE(fs::exists(dir / "prefs.json.bad.2")) << "older copies are kept too";
}

TEST_F(PreferencesStore, WrittenCompactlyWithNoTemporaryLeft) {
  Preferences::SetInt("CarSelect_currentLevel", 3);
  Preferences::SetFloat("volume", 0.5f);
  Preferences::SetString("locale", "de");
  std::ifstream in(dir / "prefs.json");
  // Keys come out sorted, not in the order they were set: locale was set last but stands before
  // volume.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "{\"CarSelect_currentLevel\":3,\"locale\":\"de\",\"volume\":0.5}");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A folder or a FIFO where the file should be: the game plays on with preferences in memory,
// the reading and the first failed write each logged once with the path, and no wait or throw.
TEST_F(PreferencesStore, AFileThatIsNotAFileLeavesThePreferencesInMemory) {
  const fs::path file = dir / "prefs.json";
  for (bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
    // Clears what the previous pass left at this path before Reload, so the new folder or FIFO is
    // first met by the GetInt below. Opening a FIFO with no writer normally blocks, so a plain
    // open there would hang the test.
    fs::remove_all(file);
    Preferences::Reload();
    if (fifo)
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    else
      fs::create_directories(file / "inside");
    std::vector<std::string> log;
    eng::Log::SetSink([&](eng::Log::Level, std::string_view l) { log.emplace_back(l); });
    EXPECT_EQ(Preferences::GetInt("CarSelect_currentLevel", -1), -1);
    Preferences::SetInt("CarSelect_currentLevel", 2);
    Preferences::SetInt("CarSelect_currentLevel", 3);
    eng::Log::SetSink({});
    EXPECT_EQ(Preferences::GetInt("CarSelect_currentLevel"), 3);
    // Folder: one line for the failed read and one for the first failed write, while the second
    // write fails silently, making 2. FIFO: only the read is logged, making 1, as both writes
    // succeed.
    ASSERT_EQ(log.size(), fifo ? 1u : 2u) << "a FIFO is replaced by the first write";
    EXPECT_NE(log[0].find("cannot read " + file.string()), std::string::npos) << log[0];
    if (!fifo) {
      EXPECT_NE(log[1].find("Cannot write preferences"), std::string::npos) << log[1];
    }
  }
}
