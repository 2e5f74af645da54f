/*
 * Exercises file replacement, the keeping of damaged copies and the sweep of leftover temporaries
 * against real files in a scratch folder. The tests judge by what is on disk afterwards: a reader
 * returns a file's whole content and a counter tells how many entries the folder holds, so a stray
 * temporary shows up as one entry too many. The fixture empties the folder before a test and
 * removes it after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/services/AtomicFile.h"
#include "engine/services/DamagedFile.h"
#include "tests/FileSizeLimit.h"
#include "tests/TempPath.h"

namespace fs = std::filesystem;

namespace {
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
// Counts direct children only, folders included; nothing below them is visited.
std::size_t Entries(const fs::path& dir) {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}
}  // namespace

struct AtomicFile : ::testing::Test {
  fs::path dir = UniqueTempPath("atomic");
  // Clearing first matters when an earlier run ended before TearDown.
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(AtomicFile, WritersOfOneFileNeverShareATemporary) {
  const fs::path target = dir / "car.save";
  std::vector<std::thread> writers;
  std::atomic<int> failures{0};
  for (char c : {'a', 'b', 'c', 'd'}) {
    writers.emplace_back([&, c] {
      // Lengths run from 1000 to 1199 and each thread has its own letter, so bytes mixed from two
      // writers would show as a second letter in the result.
      for (int i = 0; i < 200; ++i)
        if (!eng::WriteFileAtomically(target, std::string(1000 + i, c)).ok) ++failures;
    });
  }
  for (auto& w : writers) w.join();
  EXPECT_EQ(failures, 0);
  // Which thread finishes last is not fixed, so the content is compared with its own first letter;
  // the size check before it keeps last[0] in range.
  const std::string last = Read(target);
  ASSERT_GE(last.size(), 1000u);
  EXPECT_EQ(last, std::string(last.size(), last[0])) << "one writer's whole content";
  EXPECT_EQ(Entries(dir), 1u) << "no temporary left behind";
}

TEST_F(AtomicFile, AFailedWriteLeavesTheOldContentAndNoTemporary) {
  const fs::path target = dir / "prefs.json";
  ASSERT_TRUE(eng::WriteFileAtomically(target, std::string("old")).ok);
  {
    // The 3 bytes of "old" fit under 8 and the 100 new ones do not. The limit is confined to this
    // block, so the checks after it run without it.
    FileSizeLimit full(8);
    auto result = eng::WriteFileAtomically(target, std::string(100, 'n'));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(target.string()), std::string::npos) << result.error;
  }
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Entries(dir), 1u);
  // A missing parent folder is not created for the caller: the write reports failure.
  EXPECT_FALSE(eng::WriteFileAtomically(dir / "missing" / "x", std::string("x")).ok);
}

TEST_F(AtomicFile, DamagedCopiesShiftAndTheOldestIsDropped) {
  const fs::path file = dir / "c.save";
  for (int i = 0; i < 5; ++i) {
    { std::ofstream(file) << "damaged " << i; }
    // Rounds 0, 2 and 4 copy, rounds 1 and 3 move. The next round writes the file anew either way,
    // so both modes feed one series of copies.
    EXPECT_EQ(eng::KeepDamagedFile(file, i % 2 ? eng::KeepAside::Move : eng::KeepAside::Copy), "");
    EXPECT_EQ(fs::exists(file), i % 2 == 0) << "a copy leaves it, a move takes it away";
  }
  // Age 0 is the newest: after rounds 0 to 4 it holds "damaged 4", age 1 holds "damaged 3", and so
  // on back.
  for (int age = 0; age < eng::kKeptDamagedCopies; ++age)
    EXPECT_EQ(Read(eng::DamagedCopyName(file, age)), "damaged " + std::to_string(4 - age));
  EXPECT_FALSE(fs::exists(eng::DamagedCopyName(file, eng::kKeptDamagedCopies)));
}

// A writer killed mid-write leaves its temporary for ever unless the next start removes it;
// only the writer's own names, only those older than this process, only in that folder.
TEST_F(AtomicFile, StaleTemporariesGoAtTheNextStart) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // A name counts as a temporary only with a nonempty base, a dot, three dash-separated numbers
  // and a final ".tmp". The false rows each break one part: two numbers instead of three, a letter
  // in a number, no dot before the numbers, no base name, or something after ".tmp".
  const std::pair<const char*, bool> files[] = {{"car_red.save.4242-0-12345.tmp", true},
                                                {"prefs.json.7-3-99.tmp", true},
                                                {"car_red.save", false},
                                                {"notes.tmp", false},
                                                {"car_red.save.4242-0-12345.tmp.bad", false},
                                                {"car_red.save.4242-12345.tmp", false},
                                                {"car_red.save.42x-0-1.tmp", false},
                                                {"car_red.save4242-0-1.tmp", false},
                                                {".4242-0-1.tmp", false}};
  for (const auto& [name, stale] : files) {
    std::ofstream(dir / name) << name;
    // Set after the stream has closed, because writing would move the time forward again.
    fs::last_write_time(dir / name, old);
  }
  fs::create_directories(dir / "saves");
  std::ofstream(dir / "saves" / "car_blue.save.1-1-1.tmp") << "below";
  fs::last_write_time(dir / "saves" / "car_blue.save.1-1-1.tmp", old);
  // The name fits the pattern, so its fresh write time alone keeps it.
  const fs::path writing = dir / "car_blue.save.1-2-3.tmp";  // a writer of this process
  std::ofstream(writing) << "now";
  const auto sweep = eng::RemoveStaleTemporaries(dir);
  EXPECT_TRUE(sweep.errors.empty());
  EXPECT_EQ(sweep.removed.size(), 2u);
  for (const auto& [name, stale] : files) EXPECT_EQ(fs::exists(dir / name), !stale) << name;
  EXPECT_TRUE(fs::exists(writing));
  EXPECT_TRUE(fs::exists(dir / "saves" / "car_blue.save.1-1-1.tmp"));
  // A folder that does not exist is nothing to sweep, not an error.
  EXPECT_TRUE(eng::RemoveStaleTemporaries(dir / "missing").errors.empty());
}
