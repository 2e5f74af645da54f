/*
 * Plays the game's own rewarded advert as a card built from scene objects. LoadRewarded hands out
 * an advert holding a copy of the look; its Show builds the card, whose component then counts
 * time, lights the dots, reveals the close button and fires the reward callback. The button leads
 * back to the advert's Close, which removes the card before reporting the closing. The advert and
 * its card refer to each other without owning: the advert keeps a Ref to the card's root, the
 * card's callbacks a weak pointer to the advert.
 */
#include "engine/services/HouseAds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng::ads {
namespace {

constexpr int kCardSortingOrder = 30000;  // over every canvas of the game

class HouseRewardedAd;

// The card on screen: counts unscaled time, shows the close button, reports the reward.
class HouseAdvertCard : public ComponentT<HouseAdvertCard> {
 public:
  // Emptied when it fires, so an empty function also means that the reward has been reported.
  std::function<void()> onWatched;  // once, at the advert's length
  float closeAfter = 5, length = 5;
  Ref<Object> closeButton;
  std::vector<Ref<Object>> waitDots;  // clockwise from the top
  float shownFor = 0;

  // Hands over each object reference the component holds; a new Ref field has to be added here
  // too.
  void VisitRefs(RefVisitor& v) override {
    v(closeButton);
    for (auto& dot : waitDots) v(dot);
  }

 protected:
  void Update() override {
    shownFor += world().unscaledDeltaTime();
    // The share of the wait that has passed, capped at 1. A wait of zero or less counts as over,
    // which also avoids dividing by zero.
    const float waited = closeAfter > 0 ? std::min(1.f, shownFor / closeAfter) : 1;
    // With 16 dots and a 5 second wait, 2.5 seconds give 0.5 * 16 = 8 lit dots. The small addition
    // keeps a product that rounding left just under a whole number from losing a dot.
    const int lit = int(waited * float(waitDots.size()) + 1e-4f);
    for (int i = 0; i < int(waitDots.size()); ++i)
      if (waitDots[size_t(i)]) waitDots[size_t(i)]->SetActive(i < lit);
    if (shownFor >= closeAfter && closeButton && !closeButton->activeSelf())
      closeButton->SetActive(true);
    if (shownFor >= length && onWatched) {
      // The callback is moved out and the field cleared before the call, so it cannot fire again
      // in a later frame, and it stays alive in the local variable while it runs.
      auto watched = std::move(onWatched);
      onWatched = nullptr;
      watched();
    }
  }
};

// The card may outlive the advert (a caller that drops it without Destroy): the card's
// callbacks hold the advert weakly, and a card whose advert is gone closes by itself.
class HouseRewardedAd : public RewardedAd, public std::enable_shared_from_this<HouseRewardedAd> {
 public:
  explicit HouseRewardedAd(const HouseAdvertLook& look) : look_(look) {}

  // An advert shows once: shown_ is never reset, so after a close the caller has to load another.
  bool CanShowAd() const override { return !destroyed() && !shown_ && World::Current(); }
  void Show(std::function<void(const Reward&)> onReward) override {
    if (!CanShowAd()) return;
    shown_ = true;
    Log::Info("House advert shown");
    BuildCard(*World::Current(), std::move(onReward));
    ReportOpened();
  }
  void Destroy() override {
    MarkDestroyed();
    RemoveCard();
  }

 private:
  void BuildCard(World& world, std::function<void(const Reward&)> onReward) {
    Object* root = world.CreateObject(HouseAds::kCardName);
    // Keeps the card up, with its pending reward, when another scene is loaded.
    world.DontDestroyOnLoad(*root);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kCardSortingOrder;
    canvas->matchWidthOrHeight = 0;  // laid out against the width, as the road's HUD
    Object* card = world.CreateObject("Card", &root->transform());
    card->AddComponent<RectTransform>()->Stretch();
    card->GetComponent<RectTransform>()->sizeDelta = {0, 0};
    card->AddComponent<Image>()->color = look_.background;  // also takes every touch
    if (look_.buildPicture) look_.buildPicture(world, card->transform());

    // The close and its ring keep to the safe area: a phone's rounded corner or notch would
    // otherwise cut them.
    Object* safe = world.CreateObject("Safe", &card->transform());
    auto* safeRect = safe->AddComponent<RectTransform>();
    const Screen& screen = Screen::Current();
    const Rect& area = screen.safeArea;
    const float w = float(screen.width), h = float(screen.height);
    // Anchors are fractions of the parent, so the pixel area is divided by the screen size. On a
    // screen 2000 wide, a safe area from x 100 with width 1800 gives anchors 0.05 and 0.95.
    safeRect->SetAnchors({area.x / w, area.y / h},
                         {(area.x + area.width) / w, (area.y + area.height) / h});
    safeRect->sizeDelta = {0, 0};
    const float s = look_.closeButtonSize;
    // An offset inwards from the top right corner, shared by the button and the ring around it: a
    // size of 200 gives (-170, -170).
    const Vec2 closeAt{-s * 0.85f, -s * 0.85f};
    std::vector<Ref<Object>> dots;
    // Without a dot sprite no ring is built, and the card's Update then has no dots to light.
    for (int i = 0; look_.waitDot && i < look_.waitDots; ++i) {
      // Sine for x and cosine for y start the ring at the top and run clockwise. With 16 dots and
      // a size of 200, dot 4 has a quarter turn and lies 140 units to the right of the centre.
      const float a = float(i) * 2 * 3.14159265f / float(look_.waitDots);
      Object* dot = world.CreateObject(HouseAds::kWaitDotName, &safe->transform());
      auto* dotRect = dot->AddComponent<RectTransform>();
      dotRect->SetAnchors({1, 1}, {1, 1});
      dotRect->anchoredPosition = closeAt + Vec2{std::sin(a), std::cos(a)} * (s * 0.7f);
      dotRect->sizeDelta = {s * 0.14f, s * 0.14f};
      auto* dotImage = dot->AddComponent<Image>();
      dotImage->sprite = look_.waitDot;
      dotImage->preserveAspect = true;
      dotImage->raycastTarget = false;
      dot->SetActive(false);
      dots.emplace_back(dot);
    }
    Object* close = world.CreateObject(HouseAds::kCloseName, &safe->transform());
    auto* rect = close->AddComponent<RectTransform>();
    rect->SetAnchors({1, 1}, {1, 1});
    rect->anchoredPosition = closeAt;
    rect->sizeDelta = {s, s};
    auto* image = close->AddComponent<Image>();
    image->sprite = look_.closeButton;
    image->preserveAspect = true;
    // Needs the advert to be owned by a shared_ptr already, as LoadRewarded creates it; otherwise
    // the weak pointer is empty and neither callback would reach the advert.
    std::weak_ptr<HouseRewardedAd> weak = weak_from_this();
    Ref<Object> rootRef = root;
    close->AddComponent<Button>()->onClick.Add(close, [weak, rootRef, &world] {
      if (auto ad = weak.lock())
        ad->Close();
      else if (rootRef)
        world.Destroy(rootRef.get());
    });
    close->SetActive(false);

    auto* timer = root->AddComponent<HouseAdvertCard>();
    timer->closeAfter = look_.closeAfterSeconds;
    timer->length = look_.lengthSeconds;
    timer->closeButton = close;
    timer->waitDots = std::move(dots);
    timer->onWatched = [weak, onReward = std::move(onReward)] {
      if (auto ad = weak.lock()) {
        // Set before the reward is reported, so that a Close called from the reward handler
        // already logs the advert as watched.
        ad->watched_ = true;
        ad->ReportReward(onReward, Reward{});
      }
    };
    card_ = root;
  }

  // Does nothing without a card, so a second press reports no second closing. Destroy takes the
  // card away through RemoveCard alone and therefore reports no closing.
  void Close() {
    if (!card_) return;
    Log::Info(watched_ ? "House advert closed after the reward"
                       : "House advert closed before the reward");
    RemoveCard();
    ReportClosed();
  }

  // Also runs when no card was built or its object is already gone: the Ref is checked first, then
  // cleared either way.
  void RemoveCard() {
    if (Object* card = card_.get(); card && World::Current()) World::Current()->Destroy(card);
    card_ = nullptr;
  }

  HouseAdvertLook look_;
  Ref<Object> card_;
  bool shown_ = false, watched_ = false;
};

}  // namespace

void HouseAds::Initialize(std::function<void()> onComplete) {
  PostToMainThread(std::move(onComplete));
}

void HouseAds::LoadRewarded(const std::string&, const AdRequest&, LoadCallback onLoaded) {
  auto ad = std::make_shared<HouseRewardedAd>(look_);
  // The posted function shares ownership of the advert, which keeps it alive until the callback
  // receives it.
  PostToMainThread([onLoaded = std::move(onLoaded), ad] { onLoaded(ad, std::nullopt); });
}

}  // namespace eng::ads
