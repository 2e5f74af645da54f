/*
 * Checks how the reminder queue goes to its JSON file and back, and what becomes of the file when
 * that fails. Damaged text ends up in a .bad file and an empty queue takes its place, a failed
 * save leaves the old file whole, and a path that is not a regular file stays untouched. Queues
 * are compared by value, often through a second store, so the result must come from disk. The
 * damaged samples are edits of one saved file and so depend on its exact spelling.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "NotificationsWorld.h"
#include "engine/services/NotificationsStore.h"
#include "tests/FileSizeLimit.h"

using namespace notifications_test;
using eng::NotificationsQueue;
using eng::NotificationsStore;

class Store : public NotificationsWorld {
 protected:
  std::filesystem::path file = dir / "notifications.json";

  // The three Adds give ids 1, 2 and 3, and Remove(1) takes out the first. Ids 2 and 3 stay with
  // the counter at 4, so a round trip also has to keep a gap in the ids.
  static NotificationsQueue TwoPending() {
    NotificationsQueue q;
    eng::Notification a;
    a.title = "Deine Autos warten!";
    a.body = "Kommt zurück in die Werkstatt";
    a.group = "game_channel0";
    a.deliveryTime = At("2027-01-09T10:00:00");
    a.badgeNumber = 1;
    q.Add(a, false);
    eng::Notification b;
    b.title = "second";
    b.deliveryTime = At("2028-02-29T23:59:59");
    b.smallIcon = "icon";
    b.largeIcon = "/pictures/large.png";
    q.Add(b, true);
    q.Remove(1);
    q.Add(a, false);
    return q;
  }
  // A valid file holding `n` pending reminders.
  std::string ManyPending(int n) const {
    NotificationsQueue q;
    eng::Notification a;
    a.deliveryTime = At("2027-01-09T10:00:00");
    for (int i = 0; i < n; ++i) q.Add(a, false);
    // A file of its own, so that building a sample does not overwrite the one under test.
    const std::filesystem::path many = dir / "many.json";
    NotificationsStore(many).Save(q);
    return Read(many);
  }
  std::string Read(const std::filesystem::path& p) const {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(Store, WhatIsSavedLoadsBackTheSame) {
  const NotificationsStore store(file);
  EXPECT_EQ(store.Load(), NotificationsQueue{}) << "no file yet";
  const NotificationsQueue queue = TwoPending();
  ASSERT_TRUE(store.Save(queue));
  EXPECT_EQ(NotificationsStore(file).Load(), queue);
  EXPECT_EQ(NotificationsStore(file).Load().nextId(), 4);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

// Each of these is set aside whole, byte for byte, and the store starts afresh.
TEST_F(Store, ADamagedFileIsKeptAsideLoggedAndReadAsEmpty) {
  const NotificationsStore store(file);
  ASSERT_TRUE(store.Save(TwoPending()));
  const std::string good = Read(file);
  // Changes the first match in a fresh copy of the good text. If the text is not found,
  // std::string::replace throws, so a sample that no longer matches the format fails loudly
  // instead of testing an unchanged file.
  auto replace = [&](std::string from, std::string to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // The good file has ids 2 and 3. A counter of 3 is damage because the next reminder would get an
  // id already in use.
  const std::string damaged[] = {
      "", good.substr(0, good.size() / 2), "[]", replace("\"version\": 1", "\"version\": 2"),
      replace("2027-01-09T10:00:00", "2027-02-30T10:00:00"),
      replace("\"id\": 3", "\"id\": 2"),  // twice the same id
      replace("\"nextId\": 4", "\"nextId\": 3"),
      // Ids and the counter run from 1 to one short of the int limit.
      replace("\"nextId\": 4", "\"nextId\": 2147483647"), replace("\"nextId\": 4", "\"nextId\": 0"),
      replace("\"id\": 3", "\"id\": 0"), replace("\"reschedule\": true", "\"reschedule\": \"yes\""),
      ManyPending(17), good + std::string(64 * 1024, ' '),  // valid, but past the bound in bytes
  };
  std::ofstream(file, std::ios::binary) << ManyPending(16);
  EXPECT_EQ(store.Load().records().size(), 16u) << "as many as the bound is not damaged";
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text.substr(0, 200));
    // Removes the copy from the previous round, so the comparison below cannot pass on an old one.
    std::filesystem::remove(file.string() + ".bad");
    std::ofstream(file, std::ios::binary) << text;
    log.clear();
    EXPECT_EQ(store.Load(), NotificationsQueue{});
    EXPECT_EQ(NotificationsStore(file).Load(), NotificationsQueue{}) << "a fresh file";
    EXPECT_EQ(Read(file.string() + ".bad"), text);
    // One line for two loads: the second load already found the fresh file and had nothing to
    // report.
    EXPECT_EQ(Logged("Pending notifications in " + file.string() + " cannot be read"), 1u);
  }
}

// Counters at the top of their range give ids that still save and load back.
TEST_F(Store, TheLastIdsAreGivenAndSavedAndASpentCounterNumbersThePendingOnesAfresh) {
  const NotificationsStore store(file);
  eng::Notification n;
  n.deliveryTime = At("2027-01-09T10:00:00");
  NotificationsQueue last;
  // Starts the counter one below kLastId: the first Add takes that id and leaves the counter at
  // kLastId, which still saves and loads.
  last.Restore({}, NotificationsQueue::kLastId - 1);
  EXPECT_EQ(last.Add(n, false).notification.id, NotificationsQueue::kLastId - 1);
  EXPECT_EQ(last.nextId(), NotificationsQueue::kLastId);
  ASSERT_TRUE(store.Save(last));
  EXPECT_EQ(store.Load(), last);

  // With the counter at kLastId the queue renumbers before it adds: the pending reminder becomes
  // 1, the new one gets 2 and the counter goes to 3.
  EXPECT_EQ(last.Add(n, true).notification.id, 2) << "spent: the pending one becomes 1";
  EXPECT_EQ(last.records().front().notification.id, 1);
  EXPECT_EQ(last.nextId(), 3);
  ASSERT_TRUE(store.Save(last));
  EXPECT_EQ(store.Load(), last);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".bad"));
}

TEST_F(Store, AFailedSaveKeepsThePreviousFile) {
  const NotificationsStore store(file);
  ASSERT_TRUE(store.Save(TwoPending()));
  const std::string before = Read(file);
  {
    // The limit object lives only in this block, around the one save that is meant to fail.
    FileSizeLimit full(8);  // the disk fills up while the new file is written
    EXPECT_FALSE(store.Save(NotificationsQueue{}));
  }
  EXPECT_EQ(Read(file), before);
  EXPECT_EQ(Logged("cannot write " + dir.string()), 1u);
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

// A folder or a FIFO in the file's place is logged with its path and read as none, without
// waiting on the FIFO or throwing; it is left where it is.
TEST_F(Store, AFileThatIsNotAFileIsLoggedAndReadAsNone) {
  for (bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
    const auto path = dir / (fifo ? "fifo.json" : "folder.json");
    const NotificationsStore store(path);
    // Nothing writes to the FIFO, so a plain blocking open for reading would hang here. The folder
    // is not empty, so a simple remove would fail on it.
    if (fifo)
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    else
      std::filesystem::create_directories(path / "inside");
    log.clear();
    EXPECT_EQ(store.Load(), NotificationsQueue{});
    EXPECT_EQ(NotificationsStore(path).Load(), NotificationsQueue{});
    // The two loads use different store objects, so reporting a path once does not depend on
    // keeping the same store.
    EXPECT_EQ(Logged("Pending notifications: cannot read " + path.string()), 1u) << "once";
    EXPECT_TRUE(std::filesystem::exists(path));
  }
}
