/*
 * Puts together the parts that menus and road screens have in common. BuildMenuScreen makes the
 * camera, then the canvas, then the backdrop on the canvas itself and a safe-area frame beside it,
 * in which the caller lays out the controls. Art looks pictures up in the current GameContent and
 * gives null when there is no content, and the backdrop then falls back to a plain colour.
 */
#include "Scenes/MenuScreen.h"

#include <algorithm>
#include "Content/GameContent.h"
#include "Utils/Buttons/MusicButton.h"
#include "Utils/Managers/SoundManager.h"
#include "Utils/ScreenFit.h"
#include "Utils/UISafeAreaRect.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Builders {
namespace {
constexpr float kButtonSize = 180;
constexpr float kEdgeMargin = 40;
}  // namespace

// Covers the whole screen whatever its shape, keeping the picture's proportions: wide phones
// crop the top and bottom, tablets the sides; a resized window is covered again.
void PlaceBackdrop(eng::World& world, eng::Transform& canvas, eng::SpritePtr art) {
  const eng::Vec2 artSize = art ? art->artSize : eng::Vec2{};
  // The larger of the two ratios is taken so that neither side falls short: a 2000 x 1000 picture
  // on a 1600 x 1200 canvas has ratios 0.8 and 1.2 and becomes 2400 x 1200, losing 400 at each
  // side. Without a picture the size is zero, and returning the area itself avoids dividing by it.
  // The size is captured by value because refit keeps this function after the call has ended.
  auto cover = [artSize](const eng::Vec2 area) {
    if (artSize.x <= 0 || artSize.y <= 0) return area;
    return artSize * std::max(area.x / artSize.x, area.y / artSize.y);
  };
  auto* canvasComponent = canvas.object().GetComponent<eng::Canvas>();
  // Without its picture (art missing) the backdrop is at least sky-coloured; a picture is
  // drawn untinted.
  const eng::Color tint = art ? eng::Color::White() : eng::Color::Hex(0x8fd8ff);
  auto* image =
      MakeImage(world, "Backdrop", canvas,
                Placement::Centred({0, 0}, cover(canvasComponent->size())), std::move(art), tint);
  image->raycastTarget = false;
  image->density = kBackdropDensity;
  eng::Ref<eng::Canvas> canvasRef = canvasComponent;
  auto* rect = image->object().GetComponent<eng::RectTransform>();
  // rect may be a plain pointer, as it belongs to the same object as the ScreenFit that holds this
  // function; the canvas is another object, so it is held by a Ref and tested.
  image->object().AddComponent<Utils::ScreenFit>()->refit = [rect, canvasRef, cover] {
    if (canvasRef) rect->sizeDelta = cover(canvasRef->size());
  };
}

eng::SpritePtr Art(const std::string& path) {
  const GameContent* content = GameContent::Current();
  return content ? content->Sprite(path) : nullptr;
}

eng::Image* MakeArtPicture(eng::World& world, const std::string& name, eng::Transform& parent,
                           const Placement& at, const std::string& art) {
  auto* image = MakeImage(world, name, parent, at, Art(art));
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

MenuScreen BuildMenuScreen(eng::World& world, const std::string& backdrop,
                           float matchWidthOrHeight) {
  auto* camera = world.CreateObject("Main Camera")->AddComponent<eng::Camera>();
  camera->backgroundColor = eng::Color::Hex(0x8fd8ff);
  camera->isMainCamera = true;
  MenuScreen screen;
  screen.canvas = MakeCanvas(world, "Canvas", 0);
  // Set before the backdrop is placed, because PlaceBackdrop takes the picture's first size from
  // the canvas.
  screen.canvas->GetComponent<eng::Canvas>()->matchWidthOrHeight = matchWidthOrHeight;
  PlaceBackdrop(world, screen.canvas->transform(), Art(backdrop));
  auto* safe = MakeRect(world, "SafeArea", screen.canvas->transform(), Placement::Stretched());
  safe->AddComponent<UISafeAreaRect>();
  screen.safeArea = &safe->transform();
  return screen;
}

UIButtonScale* MakeRoundButton(eng::World& world, const std::string& name, eng::Transform& parent,
                               const Placement& at, const std::string& art,
                               std::function<void()> onClick) {
  auto* image = MakeImage(world, name, parent, at, Art(art));
  image->preserveAspect = true;
  auto* button = image->object().AddComponent<UIButtonScale>();
  // An empty onClick adds no listener; MakeHoldButton relies on this when it passes nullptr and
  // lets its gate do the work.
  if (onClick) button->onClick.Add(button, [onClick](UIButtonScale&) { onClick(); });
  return button;
}

void PlaceMusicButton(eng::World& world, eng::Transform& safeArea) {
  // 40 + 180 / 2 = 130 from the corner to the button's centre, which leaves its edges 40 clear of
  // the top and right sides.
  const float inset = kEdgeMargin + kButtonSize / 2;
  auto* obj = world.CreateObject("MusicButton", &safeArea);
  obj->SetActive(false);  // wired before its creation step reads the mute state
  auto* rect = obj->AddComponent<eng::RectTransform>();
  rect->SetAnchors({1, 1}, {1, 1});
  rect->anchoredPosition = {-inset, -inset};
  rect->sizeDelta = {kButtonSize, kButtonSize};
  obj->AddComponent<eng::Image>()->preserveAspect = true;
  auto* button = obj->AddComponent<UIButtonScale>();
  button->isToogle = true;
  button->normalSprite = Art("art/ui/music_on.svg");
  button->toogledSprite = Art("art/ui/music_off.svg");
  auto* music = obj->AddComponent<Utils::Buttons::MusicButton>();
  button->onClick.Add(music, &Utils::Buttons::MusicButton::OnClick);
  obj->SetActive(true);
}

}  // namespace Builders
