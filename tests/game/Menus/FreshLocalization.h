// The localization service as at the game's first start on a device preferring `device`:
// empty preferences in a temporary folder and the shipped tables. Construct it after the
// world, so its Reset also drops work pending from an earlier test.
#pragma once

#include <gtest/gtest.h>
#include "tests/ContentDir.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/AppData.h"
#include "engine/services/Localization.h"
#include "engine/services/Preferences.h"

struct FreshLocalization {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("bb-menus-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));

  explicit FreshLocalization(std::vector<std::string> device) {
    std::filesystem::remove_all(dir);
    eng::AppData::SetFolder(dir);
    eng::Preferences::Reload();
    eng::Localization::Reset();
    eng::Localization::SetFolder(TestContentDir() / "localization");
    eng::Localization::SetDeviceLocales(std::move(device));
  }
  ~FreshLocalization() {
    eng::Localization::Reset();
    std::filesystem::remove_all(dir);
  }
};
