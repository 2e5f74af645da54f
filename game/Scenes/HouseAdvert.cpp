/*
 * Turns a kind string into an advert provider: none at all, a scripted one that fails to load or
 * to show, or the house adverts, which get BuildGaragePicture as a callback along with two
 * sprites. The picture is made of art images on the card the callback is handed. Its car is an
 * empty rectangle that slides, while the body and wheels are children with tweens of their own, so
 * the movements add up without writing to the same transform.
 */
#include "Scenes/HouseAdvert.h"

#include "Scenes/MenuScreen.h"
#include "Scenes/UiBuilder.h"
#include "engine/services/HouseAds.h"
#include "engine/services/ScriptedAds.h"
#include "engine/tween/Tween.h"

namespace Builders {
namespace {

eng::Image* Piece(eng::World& world, const char* name, eng::Transform& parent, const Placement& at,
                  const char* art) {
  auto* image = MakeImage(world, name, parent, at, Art(art));
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// Tweens on the card run in unscaled time and die with it.
void BuildGaragePicture(eng::World& world, eng::Transform& card) {
  Piece(world, "Garage", card, Placement::Stretched(), "art/backgrounds/garage_bg.svg")
      ->preserveAspect = false;
  // The 800 wide car starts centred at -1400, so its right edge is at -1000, beyond the card's
  // left edge at -960, and it comes in from out of sight.
  auto* car = MakeRect(world, "Car", card, Placement::Centred({-1400, -120}, {800, 420}));
  eng::Ref<eng::RectTransform> carRect = car->GetComponent<eng::RectTransform>();
  eng::To([carRect] { return carRect ? carRect->anchoredPosition.x : 0.f; },
          [carRect](float x) {
            if (carRect) carRect->anchoredPosition.x = x;
          },
          0, 1.6f)
      .SetEase(eng::Ease::OutBack)
      .SetUpdate(true)
      .SetTarget(car);
  auto* body = Piece(world, "Body", car->transform(), Placement::Centred({0, 60}, {800, 320}),
                     "art/parts/body_jeep.svg");
  eng::DOScale(body->transform(), eng::Vec3{1.04f, 0.95f, 1}, 0.35f)
      .SetLoops(-1, eng::LoopType::Yoyo)
      .SetEase(eng::Ease::InOutSine)
      .SetUpdate(true);
  for (float x : {-220.f, 220.f}) {
    auto* wheel = Piece(world, "Wheel", car->transform(), Placement::Centred({x, -90}, {250, 250}),
                        "art/parts/wheel_big.svg");
    // The turn is negative, clockwise, to match a car rolling to the right; linear easing lets one
    // turn run into the next without slowing.
    eng::DOLocalRotate(wheel->transform(), {0, 0, -360}, 1.2f, eng::RotateMode::FastBeyond360)
        .SetLoops(-1)
        .SetEase(eng::Ease::Linear)
        .SetUpdate(true);
  }
  int n = 0;
  // The card is 1920 wide and, from 16:9 to 21:9, 1080 to 823 high: the screws, pulsing to
  // 1.35 times their size, stay inside its top edge at every shape.
  for (eng::Vec2 at : {eng::Vec2{-620, 250}, eng::Vec2{460, 280}, eng::Vec2{0, 320}}) {
    auto* screw =
        Piece(world, "Screw", card, Placement::Centred(at, {110, 110}), "art/parts/screw.svg");
    eng::DOScale(screw->transform(), 1.35f, 0.5f)
        .SetDelay(0.2f * float(n++))
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetUpdate(true);
  }
}

}  // namespace

// The caller must accept null, which is the answer for "none". A kind not matched below, misspelt
// ones included, gets the house adverts.
std::unique_ptr<eng::ads::AdsProvider> MakeAdsProvider(const std::string& kind) {
  if (kind == "none") return nullptr;
  if (kind == "fail-load") {
    eng::ads::AdsScript script;
    script.failLoads = -1;
    return std::make_unique<eng::ads::ScriptedAds>(script);
  }
  if (kind == "fail-show") {
    eng::ads::AdsScript script;
    script.failShow = true;
    return std::make_unique<eng::ads::ScriptedAds>(script);
  }
  eng::ads::HouseAdvertLook look;
  look.buildPicture = BuildGaragePicture;
  look.closeButton = Art("art/ui/button_close.svg");
  look.waitDot = Art("art/ui/hold_dot.svg");
  return std::make_unique<eng::ads::HouseAds>(std::move(look));
}

}  // namespace Builders
