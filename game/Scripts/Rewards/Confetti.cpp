/*
 * Creates a batch of coloured child images above the rectangle and hands each to tweens that move
 * it down, turn it and finally destroy it. Nothing is updated per frame here; the child objects
 * themselves are the only record of a shower in progress.
 */
#include "Scripts/Rewards/Confetti.h"

#include <array>
#include <random>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Rewards {
namespace {

constexpr std::array<uint32_t, 6> kColours = {0xff5a4e, 0x3fa9f5, 0xffcb3d,
                                              0x5fcf5a, 0x9b7bea, 0xff8a2b};

}  // namespace

void Confetti::Play() {
  auto* area = object().GetComponent<eng::RectTransform>();
  if (!area) return;
  const eng::Rect r = area->rect();
  const eng::Vec2 size{r.width, r.height};
  // The pieces share this generator, so adding, removing or reordering a draw changes everything
  // drawn after it.
  std::mt19937 random(27);
  auto between = [&random](float a, float b) {
    return std::uniform_real_distribution<float>(a, b)(random);
  };
  for (int i = 0; i < kPieces; ++i) {
    auto* bit = world().CreateObject("Confetti", &transform());
    auto* rect = bit->AddComponent<eng::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    const float x = between(-0.5f, 0.5f) * size.x;
    // With a height of 1000, a bit starts at 530 to 760 and ends at -560, outside both edges.
    rect->anchoredPosition = {x, size.y / 2 + between(30, 260)};
    rect->sizeDelta = {between(22, 34), between(12, 20)};
    auto* image = bit->AddComponent<eng::Image>();
    image->color = eng::Color::Hex(kColours[size_t(i) % kColours.size()]);
    image->raycastTarget = false;
    // The latest end is 0.8 + 3.6 + 0.05 = 4.45 seconds, just within kLongest. A longer fall needs
    // the 3.7 raised too.
    const float fall = between(2.2f, 3.6f), delay = between(0, kLongest - 3.7f);
    bit->transform().SetLocalEulerZ(between(0, 360));
    eng::DOAnchorPos(*rect, {x + between(-160, 160), -size.y / 2 - 60}, fall)
        .SetEase(eng::Ease::InSine)
        .SetDelay(delay);
    eng::DOLocalRotate(bit->transform(), {0, 0, between(-720, 720)}, fall,
                       eng::RotateMode::FastBeyond360)
        .SetEase(eng::Ease::Linear)
        .SetDelay(delay);
    eng::Ref<eng::Object> ref = bit;
    // A tween that moves nothing serves as a timer, ending shortly after the fall and the turn.
    eng::To([] { return 0.f; }, [](float) {}, 1, fall + delay + 0.05f)
        .SetTarget(bit)
        .OnComplete([ref] {
          if (ref) ref->world().Destroy(ref.get());
        });
  }
}

int Confetti::piecesFalling() const {
  return int(transform().childCount());
}

}  // namespace Rewards
