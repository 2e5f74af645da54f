// A headless world holding one scheduler object, with the log captured and the app data
// folder in a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AppData.h"
#include "engine/services/NotificationsClock.h"
#include "tests/TempPath.h"

namespace notifications_test {

inline eng::LocalTime At(const std::string& text) {
  return *eng::ParseLocalTime(text);
}

class NotificationsWorld : public ::testing::Test {
 protected:
  std::filesystem::path dir =
      UniqueTempPath(std::string("notifications-") +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
  std::vector<std::string> log;

  void SetUp() override {
    std::filesystem::remove_all(dir);
    eng::AppData::SetFolder(dir);
    eng::Log::KeepOn(false);
    eng::Log::SetEnabled(true);
    eng::Log::SetSink([this](eng::Log::Level, std::string_view l) { log.emplace_back(l); });
  }
  void TearDown() override {
    world.reset();
    eng::Log::SetSink({});
    std::filesystem::remove_all(dir);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }
  // The game closed and started again: a new world, the files as they were.
  void Restart() {
    world.reset();
    world = std::make_unique<eng::World>();
  }
  size_t Logged(std::string_view start) const {
    return size_t(std::count_if(log.begin(), log.end(),
                                [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
  }
};

}  // namespace notifications_test
