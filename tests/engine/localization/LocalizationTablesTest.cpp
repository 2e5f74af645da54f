/*
 * Checks the loading of localization tables, first the shipped ones and then small folders written
 * by the tests. A load yields either a usable set of locales and entries or nothing, and the
 * problems it meets go to the log, which the folder tests count.
 */
#include "engine/services/LocalizationTables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "LocalizationRun.h"

namespace l10n_test {
namespace {

using eng::LocalizationTables;

// Reads the table files a second time as plain JSON to learn which keys exist, then asks the
// loaded tables for each key in each locale. A table added to the folder is therefore covered
// without a change here.
TEST(ShippedTables, EveryEntryIsTranslatedIntoEveryLanguage) {
  auto tables = LocalizationTables::Load(ShippedTables());
  ASSERT_TRUE(tables);
  EXPECT_EQ(tables->defaultLocale().code, "en");
  ASSERT_EQ(tables->locales().size(), 5u);

  int entries = 0;
  for (const auto& file : std::filesystem::directory_iterator(ShippedTables() / "tables")) {
    std::ifstream in(file.path());
    const auto table = nlohmann::json::parse(in);
    for (const auto& [key, unused] : table.items()) {
      ++entries;
      for (const auto& locale : tables->locales()) {
        // A table goes by its file name without the extension, so "Roads.json" is asked for as
        // "Roads".
        const std::string* text = tables->Find(file.path().stem().string(), key, locale.code);
        EXPECT_TRUE(text && !text->empty())
            << file.path().stem() << "/" << key << " in " << locale.code;
      }
    }
  }
  // An empty folder would pass the loop above without a single check.
  EXPECT_GT(entries, 0);
}

// Keys are looked up by exact name, so renaming one in the tables without the code that asks for
// it shows up here.
TEST(ShippedTables, HoldTheEntriesTheGameAsksFor) {
  auto tables = LocalizationTables::Load(ShippedTables());
  ASSERT_TRUE(tables);
  for (const char* key : {"notification_tittle", "notification_body"})
    EXPECT_TRUE(tables->Find("ForParents", key, "en")) << key;

  const std::pair<const char*, const char*> roads[] = {{"RoadMeadow", "Sunny Meadow"},
                                                       {"RoadDesert", "Desert Dunes"},
                                                       {"RoadSnow", "Snowy Hills"},
                                                       {"RoadJungle", "Jungle Jumps"},
                                                       {"RoadMoon", "Moon Craters"}};
  for (const auto& [scene, title] : roads) {
    const std::string* text = tables->Find("Roads", scene, "en");
    ASSERT_TRUE(text) << scene;
    EXPECT_EQ(*text, title);
  }
  const std::string* question = tables->Find("UI", "DeleteCarQuestion", "en");
  ASSERT_TRUE(question);
  EXPECT_EQ(*question, "Start this car again from the beginning?");
}

// Loads from the folder that UseTables writes. UseTables has to come first in a test, since it
// creates the directories that WriteTable needs.
class TablesFolder : public LocalizationRun {
 protected:
  std::optional<LocalizationTables> Load() {
    return LocalizationTables::Load(dir / "localization");
  }
  void WriteTable(const std::string& name, const std::string& text) {
    std::ofstream(dir / "localization" / "tables" / (name + ".json")) << text;
  }
};

TEST_F(TablesFolder, ALocaleListWithoutItsDefaultIsRejected) {
  // The default "de" is not among the listed locales, and that rejects the whole load rather than
  // picking another default.
  UseTables(R"({"default": "de", "locales": [{"code": "en", "name": "English"}]})", "UI", "{}");
  EXPECT_FALSE(Load());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("default locale"), std::string::npos);
}

TEST_F(TablesFolder, ADamagedTableIsLeftOutAndTheOthersLoad) {
  UseTables(R"({"default": "en", "locales": [{"code": "en", "name": "English"}, {"code": "es"}]})",
            "UI", R"({"Yes": {"en": "Yes"}, "Odd": "not an entry", "Num": {"en": 3}})");
  // The text breaks off in the middle of a value, so the file as a whole cannot be parsed.
  WriteTable("Broken", R"({"Yes": {"en": )");
  auto tables = Load();
  ASSERT_TRUE(tables);
  EXPECT_EQ(tables->locales().size(), 1u) << "a locale without a name is left out";
  ASSERT_TRUE(tables->Find("UI", "Yes", "en"));
  // Damage is contained at its own level: a number in place of text loses that text, and a broken
  // file loses its table, while "Yes" in the same table as "Num" is still found.
  EXPECT_FALSE(tables->Find("UI", "Num", "en"));
  EXPECT_FALSE(tables->Find("Broken", "Yes", "en"));
  EXPECT_EQ(log.size(), 3u) << "the nameless locale, the odd entry and the broken file";
}

}  // namespace
}  // namespace l10n_test
