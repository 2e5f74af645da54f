// HouseAds: the desktop's ads provider. Its advert is the game's own: a full-screen card over
// everything, with a short animated picture the game builds (HouseAdvertLook::buildPicture)
// and a close button that appears only after closeAfterSeconds, where a ring of dots fills
// clockwise over that wait, so that a grown-up sees the close coming. Watching until
// lengthSeconds earns the reward, which is reported before the close. Initialising and
// loading always succeed, a frame later, as an SDK would answer. Times are unscaled seconds.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/services/Ads.h"

namespace eng {
class Transform;
class World;
}  // namespace eng

namespace eng::ads {

struct HouseAdvertLook {
  // Builds the picture under `card`, a full-screen UI rectangle of a 1920 x 1080 canvas.
  std::function<void(World& world, Transform& card)> buildPicture;
  SpritePtr closeButton;
  SpritePtr waitDot;  // the ring's dots
  int waitDots = 16;
  Color background = Color::Hex(0x3d2a3a);
  float closeButtonSize = 200;  // canvas units, from the safe area's top right corner
  float closeAfterSeconds = 5;
  float lengthSeconds = 5;
};

class HouseAds : public AdsProvider {
 public:
  explicit HouseAds(HouseAdvertLook look) : look_(std::move(look)) {}

  void SetRequestConfiguration(const RequestConfiguration&) override {}
  void Initialize(std::function<void()> onComplete) override;
  void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                    LoadCallback onLoaded) override;

  // The names of the card's scene objects, for tests and scripted runs.
  static constexpr const char* kCardName = "HouseAdvert";
  static constexpr const char* kCloseName = "HouseAdvertClose";
  static constexpr const char* kWaitDotName = "HouseAdvertWait";

 private:
  HouseAdvertLook look_;
};

}  // namespace eng::ads
