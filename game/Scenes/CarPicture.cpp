/*
 * Builds a car card as one object tree: the root carries the mask, the frame sprite hangs directly
 * under it, and a scaled holder between root and rig turns car units into layout units. Moving or
 * scaling the root therefore carries frame, mask and car together.
 */
#include "Scenes/CarPicture.h"

#include "Content/GameContent.h"
#include "Content/PartTemplates.h"
#include "Scenes/CarRig.h"
#include "engine/render/SpriteMask.h"

namespace Builders {
namespace {

constexpr float kCarScale = 125;  // world units of the car into layout units, with margin
constexpr float kMaskInset = 28;  // inside the frame's rim

}  // namespace

eng::SpritePtr CardArt(const std::string& path) {
  const GameContent* content = GameContent::Current();
  // Null when no content is current; PlaceSprite stores that as it is, so the renderer exists
  // without a picture.
  return content ? eng::Sprite::Load((content->contentDir / path).string(), 1) : nullptr;
}

eng::SpriteRenderer* PlaceSprite(eng::World& world, const std::string& name, eng::Transform& under,
                                 eng::SpritePtr art, const char* layer, int16_t order) {
  auto* r = world.CreateObject(name, &under)->AddComponent<eng::SpriteRenderer>();
  r->sprite = std::move(art);
  r->sortingLayerName = layer;
  r->sortingOrder = order;
  return r;
}

CarPicture PlaceCarPicture(eng::World& world, const std::string& name, eng::Transform& under) {
  auto* root = world.CreateObject(name, &under);
  const eng::Vec2 size = kCarPictureSize;
  // Corner, then size, centred on the root: 700 by 500 with an inset of 28 starts at (-322, -222)
  // and measures 644 by 444.
  root->AddComponent<eng::SpriteMask>()->rect = {-size.x / 2 + kMaskInset, -size.y / 2 + kMaskInset,
                                                 size.x - 2 * kMaskInset, size.y - 2 * kMaskInset};
  PlaceSprite(world, "Frame", root->transform(), CardArt("art/ui/card_bg.svg"),
              Content::CarLayers::kBackground, 10);
  auto* holder = world.CreateObject("CarHolder", &root->transform());
  holder->transform().SetLocalPosition({-60, 40, 0});  // the car's middle over the card's
  // Under a parent scaled by 0.01, as the carousel's is, one car unit comes out 1.25 world units
  // long.
  holder->transform().SetLocalScale({kCarScale, kCarScale, 1});
  return {root, PlaceCarRig(world, "Car", &holder->transform())};
}

}  // namespace Builders
