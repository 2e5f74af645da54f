// A fresh localization service over a headless world, as at the first start of the game on
// a device with the given languages: empty preferences in a temporary folder, the shipped
// tables unless a test writes its own, and the log captured.
#pragma once

#include <gtest/gtest.h>
#include "tests/ContentDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AppData.h"
#include "engine/services/Localization.h"
#include "engine/services/Preferences.h"

namespace l10n_test {

inline std::filesystem::path ShippedTables() {
  return TestContentDir() / "localization";
}

class LocalizationRun : public ::testing::Test {
 protected:
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("bb-l10n-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  eng::World world;
  std::vector<std::string> log;

  void SetUp() override {
    std::filesystem::remove_all(dir);
    eng::AppData::SetFolder(dir / "data");
    NewRun({"en-US"});
    eng::Localization::SetFolder(ShippedTables());
    eng::Log::KeepOn(false);
    eng::Log::SetEnabled(true);
    eng::Log::SetSink([this](eng::Log::Level, std::string_view l) { log.emplace_back(l); });
  }
  void TearDown() override {
    eng::Log::SetSink({});
    eng::Localization::Reset();
    std::filesystem::remove_all(dir);
  }

  // The game starting again on a device preferring `device`; stored preferences remain.
  void NewRun(std::vector<std::string> device) {
    eng::Preferences::Reload();
    eng::Localization::Reset();
    eng::Localization::SetDeviceLocales(std::move(device));
  }

  void StartAndWait() {
    auto init = eng::Localization::InitializationOperation();
    for (int frame = 0; frame < 10 && !init.IsDone(); ++frame) world.Step();
    ASSERT_TRUE(init.IsDone());
  }

  std::string Lookup(const std::string& table, const std::string& key) {
    auto answer = eng::Localization::GetLocalizedString(table, key);
    for (int frame = 0; frame < 10 && !answer.IsDone(); ++frame) world.Step();
    return answer.Result();
  }

  std::string SelectedCode() const {
    auto selected = eng::Localization::SelectedLocale();
    return selected ? selected->code : "none";
  }

  // Writes a tables folder of its own and points the service at it.
  void UseTables(const std::string& locales, const std::string& tableName,
                 const std::string& table) {
    const auto folder = dir / "localization";
    std::filesystem::create_directories(folder / "tables");
    std::ofstream(folder / "locales.json") << locales;
    std::ofstream(folder / "tables" / (tableName + ".json")) << table;
    eng::Localization::SetFolder(folder);
  }

  size_t LogCount(std::string_view line) const {
    return size_t(std::count(log.begin(), log.end(), line));
  }
};

}  // namespace l10n_test
