#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/AppData.h"
#include "engine/services/Preferences.h"

namespace fs = std::filesystem;
using eng::Preferences;

struct PreferencesStore : ::testing::Test {
  fs::path dir =
      fs::temp_directory_path() /
      ("bb-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override {
    fs::remove_all(dir);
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
  eng::Log::SetSink([&](eng::Log::Level, std::string_view l) { log.emplace_back(l); });
  EXPECT_EQ(Preferences::GetInt("CarSelect_currentLevel", -1), -1);
  eng::Log::SetSink({});
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(fs::exists(dir / "prefs.json.bad"));
  Preferences::SetInt("CarSelect_currentLevel", 1);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("CarSelect_currentLevel"), 1);
}
