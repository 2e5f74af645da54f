/*
 * Drives a button with one finger and checks its scale, its clicks and its toggle state and
 * picture. A press grows the button by a fifth, sliding off or lifting brings it back, and a lift
 * over the button that was pressed counts as a click. For a toggle, the click changes state and
 * picture first and then calls the listeners. The fixture makes buttons that are authored at a
 * scale other than 1, so a reset to 1 would be noticed. Down, MoveTo and Up each bring the button
 * up to date before they return, so the checks follow directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Utils/UIButtonScale.h"
#include "WidgetWorld.h"

namespace {

using widgets_test::FakeSprite;

constexpr eng::Vec2 kOnButton{150, 150};
constexpr eng::Vec2 kOffButton{800, 800};
constexpr eng::Vec3 kAuthored{2, 2, 1};
// 1.2 times kAuthored on each axis: 2 * 1.2 = 2.4 and 1 * 1.2 = 1.2.
constexpr eng::Vec3 kPressed{2.4f, 2.4f, 1.2f};

// Compares axis by axis with float tolerance, since 2 * 1.2 need not equal 2.4f to the last bit.
// `where` names the step that failed.
void ExpectScale(eng::Vec3 actual, eng::Vec3 expected, const std::string& where) {
  EXPECT_FLOAT_EQ(actual.x, expected.x) << where;
  EXPECT_FLOAT_EQ(actual.y, expected.y) << where;
  EXPECT_FLOAT_EQ(actual.z, expected.z) << where;
}

class UIButtonScaleTest : public widgets_test::WidgetWorld {
 protected:
  // A button over (100,100)-(300,200), authored at kAuthored, created and past its first frame.
  UIButtonScale* MakeButton(bool isToogle = false, bool isOneWay = false) {
    eng::Object* obj = Box("button", {100, 100, 200, 100});
    // The scale has to be set before the button is activated, because this is the size it grows
    // from and returns to.
    obj->transform().SetLocalScale(kAuthored);
    auto* button = obj->AddComponent<UIButtonScale>();
    button->isToogle = isToogle;
    button->isOneWay = isOneWay;
    button->normalSprite = normal;
    button->toogledSprite = toogled;
    obj->SetActive(true);
    game.world.Step();
    return button;
  }

  eng::SpritePtr normal = FakeSprite("normal");
  eng::SpritePtr toogled = FakeSprite("toogled");
};

TEST_F(UIButtonScaleTest, GrowsWhileHeldAndClicksOnRelease) {
  UIButtonScale* button = MakeButton();
  int clicks = 0;
  button->onClick.Add(this, [&](UIButtonScale&) { ++clicks; });

  Down(kOnButton);
  ExpectScale(button->transform().localScale(), kPressed, "held");
  EXPECT_EQ(clicks, 0);

  Up(kOnButton);
  ExpectScale(button->transform().localScale(), kAuthored, "released");
  EXPECT_EQ(clicks, 1);
}

// A popup that closes under the finger (its tick held to the end) shows its button at its size
// the next time, not still grown, and the lift that comes later clicks nothing.
TEST_F(UIButtonScaleTest, HiddenWhileHeldItComesBackAtItsSize) {
  UIButtonScale* button = MakeButton();
  int clicks = 0;
  button->onClick.Add(this, [&](UIButtonScale&) { ++clicks; });
  Down(kOnButton);
  button->object().SetActive(false);
  // The lift happens while the button is hidden, so the press has to be forgotten on hiding and
  // cannot wait for it.
  Up(kOnButton);
  button->object().SetActive(true);
  game.world.Step();
  ExpectScale(button->transform().localScale(), kAuthored, "shown again");
  EXPECT_FALSE(button->pointerDown);
  EXPECT_EQ(clicks, 0);
}

// One finger through four gestures, each row the state after one step.
TEST_F(UIButtonScaleTest, PressSlideOffSlideBackReleaseForEveryKindOfButton) {
  enum Finger { kPress, kSlide, kLift };
  constexpr eng::Vec2 kOn = kOnButton, kOff = kOffButton;
  // One move of the finger and what must hold after it. `clicks` is the total so far, not the
  // clicks of this row, and the last two fields give the expected state for a toggle and for a
  // one-way toggle.
  struct Step {
    Finger finger;
    eng::Vec2 at;
    eng::Vec3 scale;
    int clicks;
    bool toggleOn, oneWayOn;
  };
  // The rows build on each other, so their order matters. The first click turns both kinds of
  // toggle on; the second turns the plain toggle off again and leaves the one-way one on.
  const Step steps[] = {
      // slid off and back on before the release: one click
      {kPress, kOn, kPressed, 0, false, false},
      {kSlide, kOff, kAuthored, 0, false, false},
      {kSlide, kOn, kPressed, 0, false, false},
      {kLift, kOn, kAuthored, 1, true, true},
      // slid off and released outside: no click
      {kPress, kOn, kPressed, 1, true, true},
      {kSlide, kOff, kAuthored, 1, true, true},
      {kLift, kOff, kAuthored, 1, true, true},
      // pressed elsewhere and slid on: neither grows nor clicks
      {kPress, kOff, kAuthored, 1, true, true},
      {kSlide, kOn, kAuthored, 1, true, true},
      {kLift, kOn, kAuthored, 1, true, true},
      // a tap: the second click; a one-way toggle stays on
      {kPress, kOn, kPressed, 1, true, true},
      {kLift, kOn, kAuthored, 2, false, true},
  };
  struct Kind {
    const char* name;
    bool isToogle, isOneWay;
  };
  // All three kinds share the same rows for scale and clicks and differ only in the state column
  // they are checked against.
  const Kind kinds[] = {{"plain", false, false}, {"toggle", true, false}, {"one-way", true, true}};

  for (const Kind& kind : kinds) {
    UIButtonScale* button = MakeButton(kind.isToogle, kind.isOneWay);
    int clicks = 0;
    button->onClick.Add(this, [&](UIButtonScale&) { ++clicks; });
    int index = 0;
    for (const Step& step : steps) {
      if (step.finger == kPress)
        Down(step.at);
      else if (step.finger == kSlide)
        MoveTo(step.at);
      else
        Up(step.at);
      const std::string where = std::string(kind.name) + " step " + std::to_string(index++);
      ExpectScale(button->transform().localScale(), step.scale, where);
      EXPECT_EQ(clicks, step.clicks) << where;
      // A button that is no toggle keeps its state at false however often it is clicked.
      const bool state = !kind.isToogle ? false : kind.isOneWay ? step.oneWayOn : step.toggleOn;
      EXPECT_EQ(button->toogleState, state) << where;
    }
    // The next kind's button goes to the same place, so this one has to be gone at once or it
    // could take the finger. Its listener, which refers to the local counter, goes with it.
    game.world.DestroyImmediate(&button->object());
  }
}

TEST_F(UIButtonScaleTest, ListenersSeeTheNewStateAndPictureOfAToggle) {
  UIButtonScale* button = MakeButton(/*isToogle=*/true);
  auto* image = button->object().GetComponent<eng::Image>();
  EXPECT_EQ(image->sprite, normal) << "the first frame draws the toggle";

  struct Seen {
    bool state;
    eng::SpritePtr sprite;
  };
  std::vector<Seen> seen;
  // State and picture are copied during the call, which shows that both had already changed when
  // the listener ran.
  button->onClick.Add(this, [&](UIButtonScale& b) {
    seen.push_back({b.toogleState, b.object().GetComponent<eng::Image>()->sprite});
  });
  Tap(kOnButton);
  Tap(kOnButton);

  // Stops the test here if a click was missed, since the lines below index both entries.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].state);
  EXPECT_EQ(seen[0].sprite, toogled);
  EXPECT_FALSE(seen[1].state);
  EXPECT_EQ(seen[1].sprite, normal);
}

TEST_F(UIButtonScaleTest, ToggleStateCallsRedrawThePicture) {
  UIButtonScale* button = MakeButton(/*isToogle=*/true, /*isOneWay=*/true);
  auto* image = button->object().GetComponent<eng::Image>();

  button->SetToogleState(true);
  // No frame runs between the call and the check, so the picture has to be redrawn within the call
  // itself.
  EXPECT_EQ(image->sprite, toogled);
  button->ChangeToogleState();
  EXPECT_TRUE(button->toogleState) << "one way: a change only switches on";
  // The one-way rule limits ChangeToogleState only; SetToogleState can still switch the button
  // off.
  button->SetToogleState(false);
  EXPECT_EQ(image->sprite, normal);

  // Without the one-way rule the same call flips the state in both directions.
  button->isOneWay = false;
  button->ChangeToogleState();
  EXPECT_EQ(image->sprite, toogled);
  button->ChangeToogleState();
  EXPECT_EQ(image->sprite, normal);
}

TEST_F(UIButtonScaleTest, AToggleCreatedOnShowsItsToggledPictureFromTheFirstFrame) {
  eng::Object* obj = Box("button", {100, 100, 200, 100});
  auto* button = obj->AddComponent<UIButtonScale>();
  button->isToogle = true;
  // The field is written directly, without SetToogleState, so nothing has redrawn the picture yet.
  // The button has to do that by itself when it starts.
  button->toogleState = true;
  button->normalSprite = normal;
  button->toogledSprite = toogled;
  obj->SetActive(true);
  game.world.Step();
  EXPECT_EQ(obj->GetComponent<eng::Image>()->sprite, toogled);
}

TEST_F(UIButtonScaleTest, AButtonThatIsNotItselfScalesItsObjectTransform) {
  eng::Object* picture = game.world.CreateObject("picture");
  picture->transform().SetLocalScale(kAuthored);
  eng::Object* obj = Box("button", {100, 100, 200, 100});
  auto* button = obj->AddComponent<UIButtonScale>();
  // With IsMe off the finger is still caught by the button's own box, but the scaling goes to
  // objectTransform.
  button->IsMe = false;
  button->objectTransform = &picture->transform();
  obj->SetActive(true);

  Down(kOnButton);
  ExpectScale(picture->transform().localScale(), kPressed, "held");
  // The button's own transform must stay at 1, so the area that takes the finger does not grow
  // with the picture.
  ExpectScale(obj->transform().localScale(), eng::Vec3::One(), "the button itself");
  Up(kOnButton);
  ExpectScale(picture->transform().localScale(), kAuthored, "released");
}

}  // namespace
