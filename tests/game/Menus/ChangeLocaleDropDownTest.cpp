/*
 * Checks the dropdown that lets a player choose the language. Once the localization service is
 * ready, the component replaces the scene's placeholder with the service's languages and selects
 * the current one. From then on a change of the dropdown's value selects that locale. Readiness
 * takes frames to arrive, so the tests step the world and look at the options before and after it.
 */
#include "Scripts/Tools/ChangeLocaleDropDown.h"

#include <gtest/gtest.h>

#include "../Scenes/GameWorld.h"
#include "FreshLocalization.h"

namespace {

using eng::Localization;

// In the order the service lists them; the indices used below, such as 3 for "Français", are
// positions in this list.
const std::vector<std::string> kLanguages = {"English", "Español", "Deutsch", "Français",
                                             "Русский"};

// A language corner on a French device: the scene authored one placeholder option.
struct LanguageCorner : ::testing::Test {
  // Declaration order matters: members are initialized from top to bottom, and corner needs
  // game.world just as dropdown needs corner.
  GameWorld game;
  FreshLocalization localization{{"fr-FR"}};
  eng::Object* corner = game.world.CreateObject("LanguageCorner");
  eng::Dropdown* dropdown = corner->AddComponent<eng::Dropdown>();
  std::vector<std::string> changes;

  LanguageCorner() {
    dropdown->options = {{"…", nullptr}};
    // Registered under this fixture's address, the key by which the destructor removes it. Without
    // that removal the static event would keep a handler pointing at a destroyed fixture.
    Localization::SelectedLocaleChanged.Add(
        this, [this](const eng::Locale& l) { changes.push_back(l.code); });
  }
  ~LanguageCorner() { Localization::SelectedLocaleChanged.Remove(this); }

  Tools::ChangeLocaleDropDown* AddChanger() {
    auto* changer = corner->AddComponent<Tools::ChangeLocaleDropDown>();
    // Set before the first frame runs, so the component has its dropdown by the time it fills the
    // list.
    changer->dropdown = dropdown;
    return changer;
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& option : dropdown->options) texts.push_back(option.text);
    return texts;
  }
};

TEST_F(LanguageCorner, ListsTheLanguagesWithTheCurrentOneChosen) {
  AddChanger();
  game.Frames(3);
  EXPECT_EQ(Shown(), kLanguages);
  // The device's "fr-FR" is matched to the plain French entry.
  EXPECT_EQ(dropdown->value(), 3) << "Français";

  dropdown->SetValue(2);  // what a tap on "Deutsch" in the open list does
  EXPECT_EQ(Localization::SelectedLocale()->code, "de");
  // Just the pick is recorded; showing French at the start raised no change.
  EXPECT_EQ(changes, std::vector<std::string>{"de"});
}

TEST_F(LanguageCorner, KeepsTheScenesOptionsUntilTheServiceIsReady) {
  AddChanger();
  game.world.Step();
  EXPECT_FALSE(Localization::IsReady());
  EXPECT_EQ(Shown(), std::vector<std::string>{"…"});

  // The second step both completes the service and fills the list; there is no frame in between
  // that still shows the placeholder.
  game.world.Step();
  ASSERT_TRUE(Localization::IsReady());
  EXPECT_EQ(Shown(), kLanguages);
}

TEST_F(LanguageCorner, AServiceAlreadyReadyIsListedFromTheNextFrameOn) {
  Localization::InitializationOperation();
  game.Frames(2);
  ASSERT_TRUE(Localization::IsReady());
  AddChanger();
  game.world.Step();
  EXPECT_EQ(Shown(), std::vector<std::string>{"…"}) << "its first frame only starts the wait";
  game.world.Step();
  EXPECT_EQ(Shown(), kLanguages);
}

TEST_F(LanguageCorner, FillingItChoosesNoLanguage) {
  AddChanger();
  game.Frames(3);
  ASSERT_EQ(dropdown->value(), 3);
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(eng::Preferences::HasKey(Localization::kPreferenceKey))
      << "the device's language must not become the player's choice by itself";
  // One subscriber, the changer's own: filling the list over several frames must not subscribe it
  // twice, or a single pick would be handled twice.
  EXPECT_EQ(dropdown->onValueChanged.SubscriberCount(), 1u);
}

TEST_F(LanguageCorner, PickingByIndexReadsTheServicesList) {
  Localization::InitializationOperation();
  game.Frames(2);
  // Works without a changer in the scene. Of five languages, index 4 is the last; 5 and -1 fall
  // outside the list and are ignored, so neither the selection nor the stored preference moves
  // from "ru".
  Tools::ChangeLocaleDropDown::LocaleSelected(4);
  Tools::ChangeLocaleDropDown::LocaleSelected(5);
  Tools::ChangeLocaleDropDown::LocaleSelected(-1);
  EXPECT_EQ(changes, std::vector<std::string>{"ru"});
  EXPECT_EQ(eng::Preferences::GetString(Localization::kPreferenceKey), "ru");
}

}  // namespace
