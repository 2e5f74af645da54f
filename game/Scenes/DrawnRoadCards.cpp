/*
 * Adds the drawn roads to the road selection, with the one delete popup their cards share.
 * PlaceDrawnRoadCards makes the popup, then for each road that loads registers its scene and
 * appends a card with a thumbnail and a trash button, and finally appends the drawing card. A
 * trash press hands the road's number and picture to DrawnRoadPopup::Ask. Holding the tick deletes
 * that road and goes to the selection scene again, while the cross only hides the popup.
 */
#include "Scenes/DrawnRoadCards.h"

#include "Content/GameContent.h"
#include "Scenes/DrawRoadScene.h"
#include "Scenes/HoldButton.h"
#include "Scenes/MenuScreen.h"
#include "Scenes/PopupPanel.h"
#include "Scenes/SceneNames.h"
#include "Scripts/Road/Draw/DrawnRoads.h"
#include "Scripts/Road/Draw/RoadThumbnail.h"
#include "Utils/LocalizedText.h"
#include "Utils/Managers/LevelManager.h"
#include "Utils/Managers/SoundManager.h"
#include "Utils/NoShake.h"
#include "engine/core/Log.h"
#include "engine/services/AppData.h"
#include "engine/tween/Tween.h"

namespace Builders {
namespace {

using Road::Draw::DrawnRoads;

constexpr eng::Vec2 kCardSize{600, 400};
// Tall enough for the question, the road's picture and the held tick's ring under it, each
// inside the panel's frame.
constexpr eng::Vec2 kPanelSize{1000, 860};
// Measured from the panel's centre. A button 200 high spans -115 to -315, clear of the picture's
// lower edge at -50 and of the panel's at -430.
constexpr float kButtonsY = -215;
// Fits inside the 600 by 400 card with 20 to spare at each side and 50 above and below. Its ratio,
// about 1.87, is also the one the thumbnails are made with.
constexpr eng::Vec2 kThumbnailSize{560, 300};

// The question before a drawn road goes: the road's picture, a held tick, a cross.
class DrawnRoadPopup : public eng::ComponentT<DrawnRoadPopup> {
 public:
  eng::Ref<eng::Object> dim;
  eng::Ref<eng::Transform> panel;
  eng::Ref<eng::Image> picture;
  // The road asked about last, which is the one Yes deletes; Ask sets it before the popup shows.
  int number = 0;

  // Serves every card, so the number and picture are replaced at each call. The panel is set back
  // to 0.8 first, otherwise a second opening would start at full size and show no growth.
  void Ask(int road, eng::SpritePtr thumbnail) {
    SoundManager::Click();
    number = road;
    if (picture) picture->sprite = std::move(thumbnail);
    if (dim) dim->SetActive(true);
    if (panel) {
      panel->SetLocalScale({0.8f, 0.8f, 1});
      eng::DOScale(*panel, 1.f, 0.3f);
    }
    eng::Log::Info("Delete drawn road? " + DrawnRoads::FileOf(road));
  }
  // The thumbnail is forgotten under the same path it was made with, and the file goes next. The
  // selection scene is entered last, so that its cards are built from the shortened list.
  void Yes() {
    Road::Draw::ForgetRoadThumbnail(DrawnRoads::PathOf(number));
    DrawnRoads::Delete(number);
    LevelManager::GoToScene(SceneNames::kSelectRoad, false, 0);
  }
  void No() {
    SoundManager::Click();
    if (dim) dim->SetActive(false);
  }
  void VisitRefs(eng::RefVisitor& v) override { v(dim), v(panel), v(picture); }
};

// On a drawn card's trash button: bound by each copy to itself, as the cards are copies.
class DrawnRoadTrash : public eng::ComponentT<DrawnRoadTrash> {
 public:
  eng::Ref<DrawnRoadPopup> popup;
  int number = 0;
  eng::SpritePtr thumbnail;

  void VisitRefs(eng::RefVisitor& v) override { v(popup); }

 protected:
  // Binding here makes the callback capture the copy's own this. A callback added while the
  // template was being built would point at the template instead.
  void Awake() override {
    if (auto* button = object().GetComponent<UIButtonScale>())
      button->onClick.Add(this, [this](UIButtonScale&) {
        if (popup) popup->Ask(number, thumbnail);
      });
  }
};

// The popup component sits on the dim, which is the parent of the panel, so switching that one
// object shows or hides everything.
DrawnRoadPopup* PlacePopup(eng::World& world, eng::Transform& canvas) {
  auto* dim = MakeImage(world, "DrawnRoadPopup", canvas, Placement::Stretched(), nullptr,
                        eng::Color{0.1f, 0.05f, 0.2f, 0.55f});
  auto* panel = MakePopupPanel(world, dim->transform(), Placement::Centred({0, 0}, kPanelSize));
  auto* question = MakeText(world, "Question", panel->transform(),
                            Placement::Centred({0, 320}, {880, 110}), "", 48);
  question->object().AddComponent<Utils::LocalizedText>()->SetEntry("UI", "DeleteRoadQuestion");
  auto* picture = MakeImage(world, "Road", panel->transform(),
                            Placement::Centred({0, 100}, kThumbnailSize), nullptr);
  // The picture is only to be looked at, so it must not take presses.
  picture->raycastTarget = false;
  auto* popup = dim->object().AddComponent<DrawnRoadPopup>();
  popup->dim = &dim->object();
  popup->panel = &panel->transform();
  popup->picture = picture;
  const eng::Ref<DrawnRoadPopup> ref = popup;
  // The tick has to be held before onOpen runs Yes, while the cross answers a plain press, so a
  // stray tap cannot delete a road.
  auto* yes = MakeHoldButton(world, "Yes", panel->transform(),
                             Placement::Centred({-180, kButtonsY}, {200, 200}),
                             "art/ui/button_yes.svg", HoldRing{24, 136, 26});
  yes->onOpen.Add(yes, [ref] {
    if (ref) ref->Yes();
  });
  MakeRoundButton(world, "No", panel->transform(), Placement::Centred({180, kButtonsY}, {200, 200}),
                  "art/ui/button_no.svg", [ref] {
                    if (ref) ref->No();
                  });
  // Hidden only after everything is wired; Ask switches it on.
  dim->object().SetActive(false);
  return popup;
}

// Makes an inactive card template in one of two forms. Framed, the card shows the frame with art
// as a smaller picture inside it; unframed, art itself fills the card and keeps its proportions.
LevelSelect::LevelSelectItem* MakeCard(eng::World& world, eng::Transform& under,
                                       const std::string& scene, const std::string& titleKey,
                                       eng::SpritePtr art, bool framed) {
  auto* card = MakeRect(world, "Road " + scene, under, Placement::Centred({0, 0}, kCardSize));
  // Switched off before the components are added, so the caller can still fill in the card and its
  // trash button before a copy is activated.
  card->SetActive(false);
  // The press grows the picture (or the frame) inside the card, never the card itself, whose
  // size is the carousel's.
  auto* outer = MakeImage(world, framed ? "Frame" : "Picture", card->transform(),
                          Placement::Stretched(), framed ? Art("art/roads/draw.svg") : art);
  outer->preserveAspect = !framed;
  eng::Transform* grows = &outer->transform();
  if (framed) {
    auto* picture = MakeImage(world, "Picture", *grows, Placement::Centred({0, 0}, kThumbnailSize),
                              std::move(art));
    picture->raycastTarget = false;
  }
  auto* press = card->AddComponent<UIButtonScale>();
  press->IsMe = false;
  press->objectTransform = grows;
  press->scale = 1.08f;
  // Hangs from the part that grows, so the title scales with the picture when the card is pressed.
  auto* title = MakeText(world, "Title", *grows,
                         Placement::At({0.5f, 0}, {0, -60}, {kCardSize.x + 200, 90}), "", 64);
  title->object().AddComponent<Utils::LocalizedText>()->SetEntry("Roads", titleKey);
  auto* item = card->AddComponent<LevelSelect::LevelSelectItem>();
  item->levelData = std::make_shared<LevelInfo>(LevelInfo{titleKey, scene});
  return item;
}

// Runs when the drawing card is pressed; true lets it open. The stored roads are counted afresh
// each time, and at the limit the press gets a log line, a knock and a shake instead.
bool DrawingCardOpens(LevelSelect::LevelSelectItem& card) {
  if (DrawnRoads::List().size() < size_t(Road::Draw::kMaxDrawnRoads)) return true;
  eng::Log::Info("Drawing card refused: " + std::to_string(Road::Draw::kMaxDrawnRoads) +
                 " drawn roads");
  if (const GameContent* content = GameContent::Current())
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(content->Clip("knock"), 1, 1);
  Utils::ShakeNo(card.transform(), 10);
  return false;
}

}  // namespace

// Appends to screen.levels, so the built-in levels have to be there first. Drive, in the drawing
// scene, counts on this order of built-in levels, drawn roads and then the drawing card when it
// works out the current level.
void PlaceDrawnRoadCards(eng::World& world, eng::Transform& canvas, eng::Transform& templates,
                         LevelSelect::LevelSelectSceneManager& screen) {
  const GameContent* content = GameContent::Current();
  if (!content) return;
  DrawnRoadPopup* popup = PlacePopup(world, canvas);
  for (int n : DrawnRoads::List()) {
    const std::string scene = DrawnRoads::SceneName(n);
    auto loaded = DrawnRoads::Load(scene);
    const auto* road = std::get_if<Road::Data::RoadDef>(&loaded);
    if (!road) continue;  // set aside, logged
    RegisterDrawnRoadScene(world, scene);
    eng::SpritePtr thumbnail = Road::Draw::RoadThumbnail(
        *road, DrawnRoads::PathOf(n), content->contentDir, kThumbnailSize.x / kThumbnailSize.y);
    auto* card = MakeCard(world, templates, scene, "DrawnRoad", thumbnail, true);
    // Made without a click action because DrawnRoadTrash adds it in Awake, once for each copy.
    auto* trash = MakeRoundButton(world, "TrashButton", card->transform(),
                                  Placement::At({1, 1}, {-20, -20}, {150, 150}),
                                  "art/ui/delete_button.svg", nullptr);
    auto* bound = trash->object().AddComponent<DrawnRoadTrash>();
    bound->popup = popup;
    bound->number = n;
    bound->thumbnail = thumbnail;
    screen.levels.push_back(card);
  }
  auto* drawing =
      MakeCard(world, templates, kDrawRoadScene, "DrawRoad", Art("art/roads/draw.svg"), false);
  // Set on this card alone, as the limit concerns making a new road and not driving an existing
  // one.
  drawing->opens = DrawingCardOpens;
  screen.levels.push_back(drawing);
}

}  // namespace Builders
