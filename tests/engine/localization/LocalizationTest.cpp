/*
 * Checks the localization service as the game meets it: start, choice of language, lookups and
 * what happens when something is missing. Starting and looking up both give operations that finish
 * in a later frame, so the tests step the world until an answer is there. The language comes from
 * the stored choice if the game has it, then from the device's list, then from the default.
 */
#include "engine/services/Localization.h"

#include "LocalizationRun.h"

namespace l10n_test {
namespace {

using eng::Localization;

TEST_F(LocalizationRun, ReadyInALaterFrameThenAnswersInTheChosenLanguage) {
  auto init = Localization::InitializationOperation();
  bool called = false;
  init.Completed([&](bool ok) { called = ok; });
  EXPECT_FALSE(init.IsDone());
  // Until the start is done there are no locales to offer, so a language menu has to wait for it.
  EXPECT_TRUE(Localization::AvailableLocales().empty());

  world.Step();
  ASSERT_TRUE(init.IsDone());
  EXPECT_TRUE(called);
  EXPECT_EQ(SelectedCode(), "en");
  EXPECT_EQ(Lookup("Roads", "RoadMeadow"), "Sunny Meadow");

  Localization::SetSelectedLocale({"de", ""});
  EXPECT_EQ(Lookup("Roads", "RoadMeadow"), "Sonnige Wiese");
}

TEST_F(LocalizationRun, OffersTheFiveLanguagesByTheirOwnNames) {
  StartAndWait();
  std::vector<std::string> names;
  for (const auto& locale : Localization::AvailableLocales()) names.push_back(locale.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"English", "Español", "Deutsch", "Français", "Русский"}));
}

// Walks the device's list in order and takes the first language the game has, ignoring region,
// letter case and the kind of separator.
TEST_F(LocalizationRun, FirstStartFollowsTheDeviceWhenTheGameHasItsLanguage) {
  struct Case {
    std::vector<std::string> device;
    std::string expected;
  };
  // "pt-BR" has no match, so "en-GB" gives "en" before "de" is reached; with no match at all, or
  // an empty list, the default is taken.
  const Case cases[] = {
      {{"es"}, "es"},    {{"de-AT"}, "de"},    {{"ru_RU"}, "ru"},
      {{"FR-ca"}, "fr"}, {{"ja", "fr"}, "fr"}, {{"pt-BR", "en-GB", "de"}, "en"},
      {{"ja"}, "en"},    {{}, "en"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device.empty() ? "no device language" : c.device.front());
    // The cases share one preferences folder, so a language taken from the device must not be
    // stored as a choice, or the first case's "es" would win in all later ones.
    NewRun(c.device);
    StartAndWait();
    EXPECT_EQ(SelectedCode(), c.expected);
  }
}

TEST_F(LocalizationRun, ThePlayersChoiceOutlivesTheRunAndOutranksTheDevice) {
  StartAndWait();
  std::vector<std::string> raised;
  Localization::SelectedLocaleChanged.Add(this,
                                          [&](const eng::Locale& l) { raised.push_back(l.code); });
  Localization::SetSelectedLocale({"es", ""});
  Localization::SetSelectedLocale({"es", ""});
  // The handler refers to a local vector, so it is removed before the test goes on to a new run.
  Localization::SelectedLocaleChanged.Remove(this);
  EXPECT_EQ(raised, std::vector<std::string>{"es"}) << "choosing the current one raises nothing";

  // The device now asks for German, so Spanish can only come from the stored choice.
  NewRun({"de"});
  StartAndWait();
  EXPECT_EQ(SelectedCode(), "es");
  EXPECT_EQ(Lookup("UI", "Back"), "Atrás");
}

TEST_F(LocalizationRun, AStoredChoiceTheGameNoLongerHasFallsBackToTheDevice) {
  eng::Preferences::SetString(Localization::kPreferenceKey, "it");
  NewRun({"ru"});
  StartAndWait();
  EXPECT_EQ(SelectedCode(), "ru");
}

TEST_F(LocalizationRun, ChoosingIsRefusedBeforeReadyAndForUnknownLocales) {
  Localization::SetSelectedLocale({"de", ""});
  StartAndWait();
  EXPECT_EQ(SelectedCode(), "en") << "a choice before the service is ready is dropped";

  Localization::SetSelectedLocale({"it", "Italiano"});
  EXPECT_EQ(SelectedCode(), "en");
  EXPECT_EQ(LogCount("Localization: the game has no locale \"it\""), 1u);
  // Neither the choice made too early nor the unknown one may be stored, or it would come back at
  // the next start.
  EXPECT_FALSE(eng::Preferences::HasKey(Localization::kPreferenceKey));
}

TEST_F(LocalizationRun, AMissingEntryFallsBackToEnglishThenToItsKeyAndIsLoggedOnce) {
  UseTables(R"({"default": "en", "locales": [{"code": "en", "name": "English"},
                                              {"code": "es", "name": "Español"}]})",
            "UI", R"({"Both": {"en": "Back", "es": "Atrás"}, "EnglishOnly": {"en": "Garage"}})");
  // Begins the run again after the tables are written, now with Spanish preferred; the folder set
  // by UseTables stays in force.
  NewRun({"es"});
  StartAndWait();

  // The second round must give the same answers without adding to the log.
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_EQ(Lookup("UI", "Both"), "Atrás");
    EXPECT_EQ(Lookup("UI", "EnglishOnly"), "Garage");
    EXPECT_EQ(Lookup("UI", "Nowhere"), "Nowhere");
    EXPECT_EQ(Lookup("NoSuchTable", "Back"), "Back");
  }
  EXPECT_EQ(LogCount("Localization: \"UI/EnglishOnly\" has no \"es\" text; showing \"en\""), 1u);
  EXPECT_EQ(LogCount("Localization: no entry \"UI/Nowhere\"; showing the key"), 1u);
  EXPECT_EQ(LogCount("Localization: no entry \"NoSuchTable/Back\"; showing the key"), 1u);
  // Eight lookups leave three lines, one for each entry that was missing something.
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(LocalizationRun, LookupsAnswerInALaterFrameEvenWhenReady) {
  auto early = Localization::GetLocalizedString("UI", "Yes");
  StartAndWait();
  ASSERT_TRUE(early.IsDone()) << "a lookup made before the start waits for the tables";
  EXPECT_EQ(early.Result(), "Yes");

  Localization::SetSelectedLocale({"fr", ""});
  auto answer = Localization::GetLocalizedString("UI", "Yes");
  std::string delivered;
  answer.Completed([&](const std::string& s) { delivered = s; });
  // The tables are already loaded, yet the answer still waits for a step, so callers see the same
  // order of events in either case.
  EXPECT_FALSE(answer.IsDone());
  EXPECT_EQ(delivered, "");
  world.Step();
  EXPECT_EQ(delivered, "Oui");
}

TEST_F(LocalizationRun, AnAnswerUsesTheLocaleSelectedWhenItArrives) {
  StartAndWait();
  auto answer = Localization::GetLocalizedString("UI", "No");
  // Changed between the question and the step that answers it: the text is chosen on delivery,
  // hence German.
  Localization::SetSelectedLocale({"de", ""});
  world.Step();
  EXPECT_EQ(answer.Result(), "Nein");
}

TEST_F(LocalizationRun, UnreadableTablesStillCompleteInEnglishWithKeys) {
  eng::Localization::SetFolder(dir / "missing");
  NewRun({"de"});
  // Kept so that its result can be read after the wait: done says only that the start is over,
  // while the result says whether the tables were read.
  auto init = Localization::InitializationOperation();
  StartAndWait();
  EXPECT_FALSE(init.Result());
  EXPECT_EQ(SelectedCode(), "en");
  // No table could be read, so the answer is the key itself.
  EXPECT_EQ(Lookup("UI", "Back"), "Back");
}

}  // namespace
}  // namespace l10n_test
