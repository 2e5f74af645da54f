// What the layout log names as a framed panel's parts: what draws below it and the places
// others draw over, each at what shows of it through the masks between it and the panel;
// nothing hidden, and no holder that only carries other parts.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "UiFixture.h"
#include "engine/ui/LayoutFrame.h"
#include "engine/ui/RectMask2D.h"

namespace {

class LayoutFrameParts : public ui_test::UiFixture {};

TEST_F(LayoutFrameParts, AreWhatShowsOfEachDrawnPartThroughItsMasks) {
  auto* panel = Box("Panel", {100, 100, 1000, 500});
  auto* frame = panel->AddComponent<eng::LayoutFrame>();
  frame->inside = {0.1f, 0.2f, 0.8f, 0.6f};
  Box("Picture", {50, 60, 200, 100}, panel);
  auto* clip = Box("Clip", {100, 100, 300, 200}, panel);
  clip->GetComponent<eng::Image>()->SetEnabled(false);  // a mask that draws nothing itself
  clip->AddComponent<eng::RectMask2D>();
  Box("Rays", {-100, -50, 900, 900}, clip);
  Box("Hidden", {0, 0, 2000, 2000}, panel)->SetActive(false);
  auto* holder = world.CreateObject("Holder", &panel->transform());
  holder->AddComponent<eng::RectTransform>()->Stretch();
  Box("Jar", {700, 100, 100, 150}, holder);
  auto* spot = world.CreateObject("Spot", &panel->transform());
  auto* rt = spot->AddComponent<eng::RectTransform>();
  rt->sizeDelta = {120, 80};  // centred in the panel: 540..660 across, 310..390 up

  std::map<std::string, eng::Rect> parts;
  for (const auto& part : frame->Parts()) parts[part.name] = part.rect;
  const std::map<std::string, eng::Rect> expected = {
      {"Picture", {150, 160, 200, 100}},
      {"Rays", {200, 200, 300, 200}},  // cut to its clip
      {"Jar", {800, 200, 100, 150}},
      {"Spot", {540, 310, 120, 80}},
  };
  ASSERT_EQ(parts.size(), expected.size());
  for (const auto& [name, want] : expected) {
    ASSERT_TRUE(parts.count(name)) << name;
    const eng::Rect got = parts[name];
    EXPECT_NEAR(got.x, want.x, 0.01f) << name;
    EXPECT_NEAR(got.y, want.y, 0.01f) << name;
    EXPECT_NEAR(got.width, want.width, 0.01f) << name;
    EXPECT_NEAR(got.height, want.height, 0.01f) << name;
  }
  const eng::Rect inside = frame->insideScreenRect();
  EXPECT_NEAR(inside.x, 200, 0.01f);
  EXPECT_NEAR(inside.y, 200, 0.01f);
  EXPECT_NEAR(inside.width, 800, 0.01f);
  EXPECT_NEAR(inside.height, 300, 0.01f);
}

}  // namespace
