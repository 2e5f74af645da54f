/*
 * Builds the win and lose popups as object trees under a given canvas and hands each popup
 * component the pieces it will drive later. Both builders take the same path: an inactive holder,
 * the popup component, a shade with its panel, the pictures, the buttons, then the sounds, and
 * only then activation. Components therefore find their fields filled when they wake, which is why
 * new wiring belongs before the final SetActive(true). Later siblings draw over earlier ones, so
 * the order of creation is also the order of layers.
 */
#include "Scenes/RoadPopups.h"

#include "Content/GameContent.h"
#include "Scenes/MenuScreen.h"
#include "Scenes/PopupPanel.h"
#include "Scenes/UiBuilder.h"
#include "Scripts/Rewards/CoinJar.h"
#include "engine/ui/RectMask2D.h"

namespace Builders {
namespace {

using namespace Road::UI;
using L = RoadPopupLayout;

// The panel's middle while hidden: with a height of 760 its top edge is at -1200 + 380 = -820,
// below a centred canvas up to 1640 units tall.
constexpr float kPanelHidden = -1200;
constexpr eng::Vec2 kPanelSize{1100, 760};
// The panel's cream inside, less a little, so that nothing drawn in it covers the frame.
constexpr eng::Vec2 kInsideSize{930, 620};
constexpr eng::Vec2 kWinPictureAt{-230, 140};
constexpr eng::Vec2 kJarAt{110, 130}, kJarSize{200, 250};
constexpr float kStickerSize = 92;

// Full-screen shade, then the panel (below the screen until the popup opens).
struct PopupFrame {
  // The shade, with the panel as its child, so switching this one object shows or hides both.
  eng::Object* root;
  eng::Transform* panel;
};

PopupFrame PopupContent(eng::World& world, eng::Transform& canvas, const char* name) {
  auto* root = MakeImage(world, name, canvas, Placement::Stretched(), nullptr,
                         eng::Color{0.12f, 0.08f, 0.16f, 0.55f});
  auto* panel =
      MakePopupPanel(world, root->transform(), Placement::Centred({0, kPanelHidden}, kPanelSize));
  // The panel's picture takes no taps itself; the buttons placed on it are targets of their own.
  panel->raycastTarget = false;
  return {&root->object(), &panel->transform()};
}

eng::Transform* PopupButton(eng::World& world, eng::Transform& panel, const char* name, float x,
                            float size, const char* art, std::function<void()> onClick) {
  return &MakeRoundButton(world, name, panel, Placement::Centred({x, L::kRowY}, {size, size}), art,
                          std::move(onClick))
              ->transform();
}

// P must offer buttonBack, buttonRestart, bg, OnBackClick and OnRestartClick; both popups share
// this wiring and differ only in the size of the restart button.
template <class P>
void WireButtons(eng::World& world, P& popup, eng::Transform& panel, float restartSize) {
  // The handlers keep a Ref and test it at each tap, so a tap that outlives the popup does
  // nothing.
  eng::Ref<P> ref = &popup;
  popup.buttonBack =
      PopupButton(world, panel, "BackButton", L::kBackX, L::kBack, "art/ui/button_back.svg", [ref] {
        if (ref) ref->OnBackClick();
      });
  popup.buttonRestart = PopupButton(world, panel, "RestartButton", L::kRestartX, restartSize,
                                    "art/ui/button_restart.svg", [ref] {
                                      if (ref) ref->OnRestartClick();
                                    });
  popup.bg = &panel;
}

// The rays turn behind the win picture, clipped to the panel's inside.
eng::Transform* PlaceRays(eng::World& world, eng::Transform& panel) {
  // The clip spans x -465 to 465 and y -310 to 310, while the rays reach from x -610 and up to y
  // 520, so their left and top are cut off at the frame.
  auto* clip = MakeRect(world, "RaysClip", panel, Placement::Centred({0, 0}, kInsideSize));
  clip->AddComponent<eng::RectMask2D>();
  auto* lights =
      MakeArtPicture(world, "Lights", clip->transform(),
                     Placement::Centred(kWinPictureAt, {760, 760}), "art/ui/popup_lights.svg");
  return &lights->transform();
}

Rewards::JarFill* PlaceJar(eng::World& world, eng::Transform& panel) {
  const GameContent* content = GameContent::Current();
  auto* holder = MakeRect(world, "CoinJar", panel, Placement::Stretched());
  auto* fill = holder->AddComponent<Rewards::JarFill>();
  // The clip starts with no height and its pivot on the jar's floor, y = 130 - 125 = 5. Raising
  // its height to jarHeight (250) uncovers the coins upwards to y = 255.
  Placement clipAt = Placement::Centred({kJarAt.x, kJarAt.y - kJarSize.y / 2}, {kJarSize.x, 0});
  clipAt.pivot = {0.5f, 0};
  auto* clip = MakeRect(world, "JarCoinsClip", holder->transform(), clipAt);
  clip->AddComponent<eng::RectMask2D>();
  fill->coinsClip = clip->GetComponent<eng::RectTransform>();
  fill->jarHeight = kJarSize.y;
  // Coins hang from the clip's bottom edge at full jar size, so a growing clip reveals them
  // without moving or stretching them.
  Placement coinsAt = Placement::At({0.5f, 0}, {0, 0}, kJarSize);
  coinsAt.pivot = {0.5f, 0};
  MakeArtPicture(world, "JarCoins", clip->transform(), coinsAt, "art/ui/jar_coins.svg")
      ->preserveAspect = false;
  // Made after the coins so that the glass draws over them.
  auto* jar = MakeArtPicture(world, "Jar", holder->transform(),
                             Placement::Centred(kJarAt, kJarSize), "art/ui/jar.svg");
  jar->preserveAspect = false;
  fill->jar = &jar->transform();
  // Waits, inactive, at the middle of the win picture, where a coin's flight to the jar can begin.
  auto* coin =
      MakeArtPicture(world, "FlyingCoin", holder->transform(),
                     Placement::Centred(kWinPictureAt, {70, 70}), "roads/art/coin_gold.svg");
  coin->object().SetActive(false);
  fill->flyingCoin = coin;
  for (int i = 0; i < Rewards::CoinJar::kMaxStickers; ++i) {
    // Two columns filled row by row: slots 0 and 1 stand at (280, 235) and (390, 235), slot 2
    // starts the next row at (280, 130).
    const eng::Vec2 at{kJarAt.x + 170 + float(i % 2) * 110, kJarAt.y + 105 - float(i / 2) * 105};
    fill->stickerSlots.emplace_back(MakeArtPicture(
        world, "StickerSlot", holder->transform(),
        Placement::Centred(at, {kStickerSize, kStickerSize}), "art/ui/sticker_slot.svg"));
    // Kept in step with stickerSlots: the same index gives a slot and its sticker's art.
    fill->stickerArt.push_back(Art(Rewards::StickerArt(i)));
  }
  fill->emptySlotArt = Art("art/ui/sticker_slot.svg");
  // Without loaded content the jar is still built, only its clips stay unset.
  if (content) {
    fill->coinClip = content->Clip("coin");
    fill->stickerClip = content->Clip("sticker");
  }
  return fill;
}

}  // namespace

PopupRoadWin* PlaceWinPopup(eng::World& world, eng::Transform& canvas) {
  auto* holder = world.CreateObject("PopupRoadWin", &canvas);
  // Inactive until every field is set; see the activation at the end.
  holder->SetActive(false);
  holder->AddComponent<eng::RectTransform>()->Stretch();
  auto* popup = holder->AddComponent<PopupRoadWin>();
  PopupFrame frame = PopupContent(world, holder->transform(), "Content");
  popup->content = frame.root;
  popup->lights = PlaceRays(world, *frame.panel);
  MakeArtPicture(world, "WinPicture", *frame.panel, Placement::Centred(kWinPictureAt, {300, 300}),
                 "art/ui/popup_win.svg");
  popup->jar = PlaceJar(world, *frame.panel);
  // In the win row restart covers x -110 to 110 and next covers 165 to 455, so a larger size for
  // either eats into a gap of 55.
  WireButtons(world, *popup, *frame.panel, L::kRestartWin);
  eng::Ref<PopupRoadWin> ref = popup;
  popup->buttonNext = PopupButton(world, *frame.panel, "NextButton", L::kNextX, L::kNext,
                                  "art/ui/button_next.svg", [ref] {
                                    if (ref) ref->OnNextClick();
                                  });
  // Over the panel, so the bits fall in front of it too.
  auto* shower = MakeRect(world, "Confetti", frame.root->transform(), Placement::Stretched());
  popup->confetti = shower->AddComponent<Rewards::Confetti>();
  if (const GameContent* content = GameContent::Current()) {
    popup->audioWin = content->Clip("win");
    popup->roads = content->catalogue.levels;
  }
  holder->SetActive(true);
  return popup;
}

PopupRoadLose* PlaceLosePopup(eng::World& world, eng::Transform& canvas) {
  auto* holder = world.CreateObject("PopupRoadLose", &canvas);
  holder->SetActive(false);
  holder->AddComponent<eng::RectTransform>()->Stretch();
  auto* popup = holder->AddComponent<PopupRoadLose>();
  PopupFrame frame = PopupContent(world, holder->transform(), "Content");
  popup->content = frame.root;
  // This picture and the next share one rectangle, so the popup needs both handles to show one
  // without the other on top.
  popup->crashImage =
      &MakeArtPicture(world, "CrashPicture", *frame.panel, Placement::Centred({0, 130}, {420, 320}),
                      "art/ui/popup_crash.svg")
           ->transform();
  popup->benzoImage =
      &MakeArtPicture(world, "EmptyTankPicture", *frame.panel,
                      Placement::Centred({0, 130}, {420, 320}), "art/ui/popup_empty_tank.svg")
           ->transform();
  WireButtons(world, *popup, *frame.panel, L::kRestartLose);
  eng::Ref<PopupRoadLose> ref = popup;
  popup->buttonContinue = PopupButton(world, *frame.panel, "ContinueButton", L::kContinueX,
                                      L::kContinue, "art/ui/button_continue_ad.svg", [ref] {
                                        if (ref) ref->OnWatchAdsClick();
                                      });
  // Both looks of the continue button are loaded up front, so it can change between them; it
  // starts with the coloured one.
  popup->continueSprite = Art("art/ui/button_continue_ad.svg");
  popup->continueGreySprite = Art("art/ui/button_continue_ad_grey.svg");
  if (const GameContent* content = GameContent::Current()) {
    popup->audioLose = content->Clip("lose");
    popup->audioNotReady = content->Clip("boop");
  }
  holder->SetActive(true);
  return popup;
}

}  // namespace Builders
