// The road popups as a child meets them: on the win popup the next road is the largest
// button, on the lose popup play again is, and the advert's continue sits away from the
// middle; every part stays inside the panel's frame; the continue button is grey while no
// advert can play (a press shakes it, softly) and comes back when one is ready.
#include <gtest/gtest.h>

#include "../OnRoad/OnRoadWorld.h"
#include "Scenes/RoadHud.h"
#include "Scripts/Road/UI/RoadUI.h"
#include "engine/render/Screen.h"
#include "engine/services/ScriptedAds.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

using namespace Road::UI;

namespace {

struct Popups : OnRoadWorld {
  RoadUI* ui = nullptr;

  void Build() {
    auto* start = g.world.CreateObject("Start");
    auto* end = g.world.CreateObject("End");
    end->transform().SetPosition({100, 0, 0});
    Builders::PlaceRoadHud(g.world, {&start->transform(), &end->transform(), nullptr});
    ui = g.world.FindObjectOfType<RoadUI>();
    g.Frames(1);
  }
  static eng::Rect At(eng::Transform* t) {
    return t->object().GetComponent<eng::RectTransform>()->screenRect();
  }
  static float Width(eng::Transform* t) { return At(t).width; }
  static bool Inside(const eng::Rect& in, const eng::Rect& r) {
    return r.x >= in.x && r.y >= in.y && r.x + r.width <= in.x + in.width &&
           r.y + r.height <= in.y + in.height;
  }
  // The panel's cream inside, where the frame ends (popup_bg.svg: 34..866 of 900 across,
  // 32..562 of 600 down).
  static eng::Rect FrameInside(eng::Transform* panel) {
    const eng::Rect p = At(panel);
    return {p.x + p.width * 34 / 900, p.y + p.height * 38 / 600, p.width * 832 / 900,
            p.height * 530 / 600};
  }
};

TEST_F(Popups, TheLargestButtonLeadsOnAndEverythingStaysInsideTheFrame) {
  Build();
  PopupRoadWin& win = *ui->popupRoadWin;
  PopupRoadLose& lose = *ui->popupRoadLose;
  win.OpenPopup();
  lose.OpenPopup();
  Seconds(2.5f);  // risen, buttons grown
  EXPECT_GT(Width(win.buttonNext.get()), Width(win.buttonRestart.get()));
  EXPECT_GT(Width(win.buttonNext.get()), Width(win.buttonBack.get()));
  EXPECT_GT(Width(lose.buttonRestart.get()), Width(lose.buttonContinue.get()));
  EXPECT_GT(Width(lose.buttonRestart.get()), Width(lose.buttonBack.get()));
  const eng::Rect panel = At(lose.bg.get());
  const eng::Rect cont = At(lose.buttonContinue.get());
  EXPECT_GT(cont.x, panel.x + panel.width / 2 + Width(lose.buttonRestart.get()) / 2)
      << "the advert is off the middle, clear of play again";
  const eng::Rect winInside = FrameInside(win.bg.get());
  for (auto* button : {win.buttonBack.get(), win.buttonRestart.get(), win.buttonNext.get()})
    EXPECT_TRUE(Inside(winInside, At(button))) << button->object().name();
  const eng::Rect loseInside = FrameInside(lose.bg.get());
  for (auto* button : {lose.buttonBack.get(), lose.buttonRestart.get(), lose.buttonContinue.get()})
    EXPECT_TRUE(Inside(loseInside, At(button))) << button->object().name();
  // The rays turn behind the win picture but are clipped to the frame's inside.
  auto* clip = win.lights->parent();
  ASSERT_NE(clip->object().GetComponent<eng::RectMask2D>(), nullptr) << "nothing clips the rays";
  EXPECT_TRUE(Inside(FrameInside(win.bg.get()),
                     clip->object().GetComponent<eng::RectMask2D>()->screenRect()));
  EXPECT_FALSE(Inside(At(clip), At(win.lights.get()))) << "the rays reach past the clip";
}

TEST_F(Popups, TheRisenPanelKeepsClearOfTheScreensTopAndBottomOnShortScreens) {
  Build();
  PopupRoadWin& win = *ui->popupRoadWin;
  PopupRoadLose& lose = *ui->popupRoadLose;
  const eng::Screen before = eng::Screen::Current();
  struct Case {
    int width, height;
  };
  // A tablet, a 21:9 phone (where the panel rising to its usual place touched the top) and a
  // desktop window wider still (where the panel is taller than the screen's room).
  for (Case c : {Case{2048, 1536}, Case{2520, 1080}, Case{1500, 520}}) {
    eng::Screen::Set({c.width, c.height, 400, {}});
    const float margin = 0.02f * float(c.height);
    for (auto [popup, bg] : {std::pair<PopupBase*, eng::Transform*>{&win, win.bg.get()},
                             std::pair<PopupBase*, eng::Transform*>{&lose, lose.bg.get()}}) {
      popup->OpenPopup();
      Seconds(2.5f);
      const eng::Rect panel = At(bg);
      EXPECT_GE(panel.y, margin) << c.width << " x " << c.height;
      EXPECT_LE(panel.y + panel.height, float(c.height) - margin) << c.width << " x " << c.height;
      popup->ClosePopup();
    }
  }
  eng::Screen::Set(before);
}

TEST_F(Popups, ContinueIsGreyUntilAnAdvertIsReadyAndAPressThenShakesIt) {
  eng::ads::AdsScript script;
  script.failLoads = -1;  // no advert, ever
  eng::ads::UseProvider(std::make_unique<eng::ads::ScriptedAds>(script));
  SingletonClass<Utils::Ads::AdsController>::Instance();
  Build();
  PopupRoadLose& lose = *ui->popupRoadLose;
  lose.OpenPopup();
  Seconds(2);
  auto* image = lose.buttonContinue->object().GetComponent<eng::Image>();
  EXPECT_FALSE(lose.continueReady());
  EXPECT_EQ(image->sprite, lose.continueGreySprite);
  const eng::Vec3 still = lose.buttonContinue->localScale();
  Seconds(0.5f);
  EXPECT_EQ(lose.buttonContinue->localScale().x, still.x) << "grey does not breathe";
  lose.OnWatchAdsClick();
  Seconds(0.1f);
  EXPECT_NE(lose.buttonContinue->localEulerZ(), 0.f) << "a gentle no";
  EXPECT_EQ(Count("Continue: no advert to show yet"), 1);
  EXPECT_EQ(Count("Rewarded not ready"), 1) << "and it asks for an advert again";
  Seconds(0.5f);
  EXPECT_NEAR(lose.buttonContinue->localEulerZ(), 0.f, 1e-3f);
}

TEST_F(Popups, ContinueComesBackInColourWhenAnAdvertIsReady) {
  eng::ads::AdsScript script;
  script.failLoads = 1;  // the first load fails, the retry five seconds later loads
  eng::ads::UseProvider(std::make_unique<eng::ads::ScriptedAds>(script));
  SingletonClass<Utils::Ads::AdsController>::Instance();
  Build();
  PopupRoadLose& lose = *ui->popupRoadLose;
  auto* image = lose.buttonContinue->object().GetComponent<eng::Image>();
  Seconds(1);
  EXPECT_FALSE(lose.continueReady());
  EXPECT_EQ(image->sprite, lose.continueGreySprite);
  Seconds(Utils::Ads::AdsController::kLoadRetryDelay + 1);
  EXPECT_TRUE(lose.continueReady());
  EXPECT_EQ(image->sprite, lose.continueSprite);
  const float before = lose.buttonContinue->localScale().x;
  Seconds(0.5f);
  EXPECT_GT(lose.buttonContinue->localScale().x, before) << "it breathes";
}

}  // namespace
