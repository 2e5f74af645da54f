/*
 * Drives a three-option dropdown with simulated taps and direct calls, and checks its value, its
 * caption text and the change events it raises. The constructor builds the control and a listener
 * that appends each raised value to `raised`, so one vector comparison checks both how many events
 * came and what they carried. A tap spans two frames, a press and a release, so the tests look at
 * the state after the release frame.
 */
#include "engine/ui/Dropdown.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

class DropdownTest : public ui_test::UiFixture {
 protected:
  DropdownTest() {
    auto* obj = Box("Languages", {100, 800, 400, 80});
    auto* caption = world.CreateObject("Label", &obj->transform());
    caption->AddComponent<eng::RectTransform>()->Stretch();
    dropdown = obj->AddComponent<eng::Dropdown>();
    dropdown->captionText = caption->AddComponent<eng::Text>();
    dropdown->itemHeight = 80;
    dropdown->AddOptions(std::vector<std::string>{"English", "Deutsch", "Français"});
    dropdown->onValueChanged.Add(this, [this](int v) { raised.push_back(v); });
  }
  // Screen centre of the open list's item i (the list hangs below the caption).
  eng::Vec2 Item(int i) const { return {300, 800 - 80 * i - 40.f}; }

  eng::Dropdown* dropdown;
  std::vector<int> raised;
};

TEST_F(DropdownTest, TappingAnOptionChoosesItAndRaisesTheEventOnce) {
  EXPECT_EQ(dropdown->captionText->text, "English");
  Tap({300, 840});
  ASSERT_TRUE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->items().size(), 3u);

  Tap(Item(2));
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(raised, std::vector<int>{2});
  EXPECT_EQ(dropdown->captionText->text, "Français");
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(world.FindObject("Dropdown List"), nullptr) << "the list is gone after the frame";

  Tap({300, 840});
  Tap(Item(2));
  EXPECT_EQ(raised, std::vector<int>{2}) << "choosing the current option raises nothing";
}

TEST_F(DropdownTest, ATapBesideTheOpenListClosesItWithoutChoosing) {
  Tap({300, 840});
  // The open list spans x 100 to 500 and y 560 to 800 (three items of 80 below the caption), so
  // this point misses both the list and the caption.
  Tap({1500, 200});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_TRUE(raised.empty());
}

TEST_F(DropdownTest, SettingWithoutNotifyAndRefillingRaiseNothing) {
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(dropdown->captionText->text, "Deutsch");

  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->captionText->text, "");
  dropdown->AddOptions(std::vector<std::string>{"Español", "Italiano"});
  // Two options leave 1 as the highest index, so 7 becomes 1.
  dropdown->SetValueWithoutNotify(7);
  EXPECT_EQ(dropdown->value(), 1) << "clamped to the options";
  EXPECT_TRUE(raised.empty());

  dropdown->SetValue(0);
  EXPECT_EQ(raised, std::vector<int>{0});
}

}  // namespace
