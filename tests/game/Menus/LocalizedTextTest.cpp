/*
 * Drives one localized label through language changes in a stepped world: it shows its table
 * entry, takes a new language only on a later step and ignores changes while its object is
 * inactive.
 */
#include "Utils/LocalizedText.h"

#include <gtest/gtest.h>

#include "../Scenes/GameWorld.h"
#include "FreshLocalization.h"
#include "engine/ui/Text.h"

namespace {

TEST(LocalizedText, ShowsTheEntryAndFollowsTheLanguage) {
  GameWorld game;
  FreshLocalization localization{{"en"}};
  auto* title = game.world.CreateObject("RoadTitle");
  auto* text = title->AddComponent<eng::Text>();
  auto* localized = title->AddComponent<Utils::LocalizedText>();
  localized->SetEntry("Roads", "RoadSnow");
  game.Frames(2);
  EXPECT_EQ(text->text, "Snowy Hills");

  eng::Localization::SetSelectedLocale({"ru", ""});
  EXPECT_EQ(text->text, "Snowy Hills") << "the new text arrives in a later frame";
  game.world.Step();
  EXPECT_EQ(text->text, "Снежные холмы");

  title->SetActive(false);
  eng::Localization::SetSelectedLocale({"es", ""});
  game.Frames(2);
  EXPECT_EQ(text->text, "Снежные холмы") << "an inactive text does not listen";
  // Reactivation has to look the entry up anew, because the Spanish change came while nothing was
  // listening.
  title->SetActive(true);
  game.world.Step();
  EXPECT_EQ(text->text, "Colinas nevadas");
}

}  // namespace
