/*
 * Builds the parts table: a panel along the bottom edge with five category buttons on its left
 * and, beside them, one scrolling list of cards for each category. The JSON values are turned into
 * a Layout in canvas units, from which lists, cards and buttons are placed. BuildPartsTable makes
 * the lists before their cards, because a card keeps its list's ScrollRect, and adds the
 * TableController after both, since it takes the list objects. The panel stays inactive until the
 * buttons are in place too.
 */
#include "Scenes/GarageTable.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Content/GameContent.h"
#include "Scenes/MenuScreen.h"
#include "Scenes/UiBuilder.h"
#include "Scripts/Garage/Table/DummySelector.h"
#include "Scripts/Garage/Table/TableItem.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace Builders {
namespace {

using Garage::Table::DummySelector;
using Garage::Table::TableController;
using Garage::Table::TableItem;

constexpr float kMmPerInch = 25.4f;
constexpr int kCardLayer = 5;  // "UI": outside the garage tools' masks

struct TableValues {
  CarItemType initialTable = CarItemType::Body;
  int upPosY = 0;
  float hiddenBelow = 200;  // canvas units under the bottom edge when hidden
  std::string audioTableChange = "table_switch", audioTableScroll = "table_slide";
  float pullThresholdY = 40, pullThresholdX = 70, tapThresholdX = 40;
  std::string refusedSound = "boop";  // a card pulled while the car is full
  float refusedShakeDegrees = 10;
  std::string tapSound = "take";  // a tap: the card wiggles and its part's ghost shows the pull
  float tapWiggleDegrees = 8;
  float minControlMm = 13, minControlUnits = 150;
  float cardAspect = 1.2f, padding = 22, gap = 18, pictureInset = 0.14f;
};

// An unknown name throws, and ReadValues catches it, so a misspelt table name makes the whole file
// fall back to the defaults.
CarItemType TypeNamed(const std::string& name) {
  if (name == "Engine") return CarItemType::Engine;
  if (name == "Wheel") return CarItemType::Wheel;
  if (name == "Accessories") return CarItemType::Accessories;
  if (name == "Dummy") return CarItemType::Dummy;
  if (name != "Body") throw std::runtime_error("initialTable: unknown table " + name);
  return CarItemType::Body;
}

// Missing or bad values are logged and the defaults kept: the garage still opens.
TableValues ReadValues() {
  TableValues v;
  const GameContent* content = GameContent::Current();
  if (!content) return v;
  const auto path = content->contentDir / "garage" / "table.json";
  try {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot be read");
    const auto j = nlohmann::json::parse(in);
    // value() gives the default for an absent key but throws for a value of the wrong type, or
    // when j itself is not an object.
    v.initialTable = TypeNamed(j.value("initialTable", std::string("Body")));
    v.upPosY = j.value("upPosY", v.upPosY);
    v.hiddenBelow = j.value("hiddenBelow", v.hiddenBelow);
    v.audioTableChange = j.value("audioTableChange", v.audioTableChange);
    v.audioTableScroll = j.value("audioTableScroll", v.audioTableScroll);
    const auto card = j.value("card", nlohmann::json::object());
    v.pullThresholdY = card.value("pullThresholdY", v.pullThresholdY);
    v.pullThresholdX = card.value("pullThresholdX", v.pullThresholdX);
    v.tapThresholdX = card.value("tapThresholdX", v.tapThresholdX);
    v.refusedSound = card.value("refusedSound", v.refusedSound);
    v.refusedShakeDegrees = card.value("refusedShakeDegrees", v.refusedShakeDegrees);
    v.tapSound = card.value("tapSound", v.tapSound);
    v.tapWiggleDegrees = card.value("tapWiggleDegrees", v.tapWiggleDegrees);
    const auto layout = j.value("layout", nlohmann::json::object());
    v.minControlMm = layout.value("minControlMm", v.minControlMm);
    v.minControlUnits = layout.value("minControlUnits", v.minControlUnits);
    v.cardAspect = layout.value("cardAspect", v.cardAspect);
    v.padding = layout.value("padding", v.padding);
    v.gap = layout.value("gap", v.gap);
    v.pictureInset = layout.value("pictureInset", v.pictureInset);
  } catch (const std::exception& e) {
    eng::Log::Error("garage/table.json: " + std::string(e.what()) + "; the defaults are used");
    // A fresh set rather than v, which may already hold some of the file's values.
    return TableValues{};
  }
  return v;
}

void SetLayerDeep(eng::Object& obj, int layer) {
  obj.SetLayer(layer);
  for (eng::Transform* child : obj.transform().children()) SetLayerDeep(child->object(), layer);
}

// Anchored to the parent's left edge, vertically centred.
Placement LeftCentred(float x, eng::Vec2 size) {
  // x is the left edge, while the placement wants the centre, hence the added half width.
  return Placement::At({0, 0.5f}, {x + size.x / 2, 0}, size);
}

// Sizes in canvas units, shared by the panel, lists, cards and buttons so that they line up. With
// control 150, padding 22 and gap 18, the height is 150 + 44 = 194 and the five buttons take 750 +
// 72 = 822.
struct Layout {
  float control = 0;  // button side, card height
  float cardWidth = 0;
  float padding = 0, gap = 0;
  float height() const { return control + 2 * padding; }
  float buttonsWidth() const { return 5 * control + 4 * gap; }
};

struct TableList {
  eng::Object* table;
  eng::ScrollRect* scroll;
  eng::RectTransform* content;
};

// A horizontally scrolling list filling the panel right of the category buttons.
TableList MakeTableList(eng::World& world, eng::Transform& panel, const std::string& name,
                        const Layout& l, int cards) {
  const float left = l.padding + l.buttonsWidth() + l.padding;
  const float right = l.padding;
  auto* table = MakeRect(world, name, panel, Placement::Stretched());
  auto* rect = table->GetComponent<eng::RectTransform>();
  // The list is stretched over the panel, so its size is given as what to take off. With a left
  // inset of 22 + 822 + 22 = 866 and a right one of 22, the width shrinks by 888 and the centre
  // moves right by (866 - 22) / 2 = 422, which puts the edges exactly at those insets.
  rect->sizeDelta = {-(left + right), -2 * l.padding};
  rect->anchoredPosition = {(left - right) / 2, 0};
  // Clear but hit, so a finger between two cards still scrolls the list.
  table->AddComponent<eng::Image>()->color = eng::Color{1, 1, 1, 0};
  // Cuts off cards scrolled past the list's edges, which would otherwise draw over the category
  // buttons.
  table->AddComponent<eng::RectMask2D>();
  auto* content = MakeRect(world, "Content", table->transform(), Placement::Stretched());
  auto* contentRect = content->GetComponent<eng::RectTransform>();
  // Anchored and pivoted on the left edge, so the content grows to the right and the first card
  // starts at the list's left side. Its height follows the list.
  contentRect->SetAnchors({0, 0}, {0, 1});
  contentRect->pivot = {0, 0.5f};
  // The last card has no gap after it: three cards 180 wide with gap 18 need 3 * 198 - 18 = 576.
  contentRect->sizeDelta = {cards * (l.cardWidth + l.gap) - l.gap, 0};
  contentRect->anchoredPosition = {0, 0};
  auto* scroll = table->AddComponent<eng::ScrollRect>();
  scroll->content = contentRect;
  scroll->horizontal = true;
  scroll->vertical = false;
  return {table, scroll, contentRect};
}

eng::Object* MakeCard(eng::World& world, eng::Transform& content, const std::string& name, int i,
                      const Layout& l, eng::SpritePtr picture, float inset) {
  const eng::Vec2 size{l.cardWidth, l.control};
  auto* card = MakeImage(world, name, content, LeftCentred(i * (l.cardWidth + l.gap), size),
                         Art("art/ui/table_card.svg"));
  // The margin comes from the card's height on both axes, so the border is even. An inset of 0.14
  // on a 180 x 150 card gives 21, leaving 138 x 108 for the picture.
  const float margin = inset * l.control;
  auto* pic = MakeImage(world, "Picture", card->transform(),
                        Placement::Centred({0, 0}, {size.x - 2 * margin, size.y - 2 * margin}),
                        std::move(picture));
  pic->preserveAspect = true;
  // The picture lets touches through, so the card behind it receives them.
  pic->raycastTarget = false;
  return &card->object();
}

eng::SpritePtr PartPicture(const eng::Object& part) {
  const auto* r = part.GetComponent<eng::SpriteRenderer>();
  return r ? r->sprite : nullptr;
}

// Makes one card for each usable part of a category. The card carries both a picture, taken from
// the template's sprite, and a real instance of the part for TableItem.
void FillPartTable(eng::World& world, const TableList& list, const CarItemListSO* parts,
                   const Layout& l, const TableValues& v, eng::Transform& ghostLayer) {
  if (!parts || !parts->items) return;
  const GameContent* content = GameContent::Current();
  int i = 0;
  for (const auto& part : *parts->items) {
    if (!part || !part->template_) continue;
    // i advances only when a card is made, so a skipped entry leaves no hole in the row.
    auto* card = MakeCard(world, list.content->transform(), "Card " + part->id, i++, l,
                          PartPicture(*part->template_), v.pictureInset);
    card->SetActive(false);  // wired before the card's creation step takes its part
    // The card's own part, kept out of the world: the card shows it as a picture.
    auto* holder = world.CreateObject("Part", &card->transform());
    // Inactive in its own right, and before the part is created under it: the card is activated
    // below, and the part would otherwise come alive with it.
    holder->SetActive(false);
    world.Instantiate(*part->template_, &holder->transform());
    auto* item = card->AddComponent<TableItem>();
    item->scrollView = list.scroll;
    item->Get_threshold_Y = v.pullThresholdY;
    item->Get_threshold_X = v.pullThresholdX;
    item->Get_threshold_X_click = v.tapThresholdX;
    item->audioRefused = content ? content->Clip(v.refusedSound) : nullptr;
    item->refusedShakeDegrees = v.refusedShakeDegrees;
    item->audioTap = content ? content->Clip(v.tapSound) : nullptr;
    item->tapWiggleDegrees = v.tapWiggleDegrees;
    // MakeCard adds the picture before the part's holder is created, so it is child 0. Keep that
    // order if the card gets more children.
    item->picture = card->transform().GetChild(0)->object().GetComponent<eng::Image>();
    item->ghostLayer = &ghostLayer;
    // Done once all children exist, so the part's objects leave the default layer as well, which
    // the garage tools search.
    SetLayerDeep(*card, kCardLayer);
    card->SetActive(true);
  }
}

// Head cards need only the head's own sprite and data: no part is created under them, and
// DummySelector gets a tap threshold but no pull thresholds.
void FillHeadTable(eng::World& world, const TableList& list, const DummyHeadListSO* heads,
                   const Layout& l, const TableValues& v) {
  if (!heads || !heads->items) return;
  int i = 0;
  for (const auto& head : *heads->items) {
    if (!head) continue;
    auto* card = MakeCard(world, list.content->transform(), "Head " + head->id, i++, l,
                          head->sprite, v.pictureInset);
    auto* selector = card->AddComponent<DummySelector>();
    selector->headData = head;
    selector->scrollView = list.scroll;
    selector->Get_threshold_X_click = v.tapThresholdX;
    SetLayerDeep(*card, kCardLayer);
  }
}

// A null list, or one without items, counts as empty.
int CountOf(const CarItemListSO* list) {
  return list && list->items ? int(list->items->size()) : 0;
}

}  // namespace

float ControlSizeFor(eng::Transform& canvasTransform, float millimetres, float minUnits) {
  const eng::Screen& screen = eng::Screen::Current();
  auto* rect = canvasTransform.object().GetComponent<eng::RectTransform>();
  const eng::Canvas* canvas = rect ? rect->canvas() : nullptr;
  const float scale = canvas ? canvas->scaleFactor() : 1.f;
  // An unknown dpi gives 0 pixels, so the minimum decides the size.
  const float pixels = screen.dpi > 0 ? millimetres / kMmPerInch * screen.dpi : 0.f;
  return std::max(minUnits, scale > 0 ? pixels / scale : pixels);
}

PartsTable BuildPartsTable(eng::World& world, eng::Transform& parent) {
  const TableValues v = ReadValues();
  Layout l;
  l.control = ControlSizeFor(parent, v.minControlMm, v.minControlUnits);
  l.cardWidth = l.control * v.cardAspect;
  l.padding = v.padding;
  l.gap = v.gap;

  auto* panel = MakeImage(world, "PartsTable", parent,
                          Placement::At({0.5f, 0}, {0, float(v.upPosY)}, {0, l.height()}),
                          Art("art/ui/table_panel.svg"));
  auto* panelRect = panel->object().GetComponent<eng::RectTransform>();
  // Anchored to both bottom corners with no extra width, so the panel spans its parent.
  panelRect->SetAnchors({0, 0}, {1, 0});
  panelRect->pivot = {0.5f, 0};
  // The pivot is the bottom edge, so hiding the panel takes its own height plus the extra
  // distance. With upPosY 0, height 194 and hiddenBelow 200 it goes to -394, leaving its top 200
  // under the edge.
  const int downPosY = v.upPosY - int(std::ceil(l.height() + v.hiddenBelow));
  panelRect->anchoredPosition.y = float(downPosY);  // it rises into view on the first frame
  panel->object().SetActive(false);                 // wired first, created on activation

  const GameContent* content = GameContent::Current();
  const Catalogue* cat = content ? &content->catalogue : nullptr;
  auto listFor = [&](const char* name, int count) {
    return MakeTableList(world, panel->transform(), name, l, count);
  };
  // All five lists are made even without a catalogue, so the controller gets real, if empty,
  // tables to switch between.
  const TableList bodies = listFor("BodyTable", cat ? CountOf(cat->bodies.get()) : 0);
  const TableList engines = listFor("EngineTable", cat ? CountOf(cat->engines.get()) : 0);
  const TableList wheels = listFor("WheelsTable", cat ? CountOf(cat->wheels.get()) : 0);
  const TableList accessories =
      listFor("AccessoriesTable", cat ? CountOf(cat->accessories.get()) : 0);
  const int headCount = cat && cat->heads && cat->heads->items ? int(cat->heads->items->size()) : 0;
  const TableList heads = listFor("DummyTable", headCount);
  if (cat) {
    // The parent serves as the ghost layer, because a ghost placed inside the list would be cut
    // off by its mask.
    FillPartTable(world, bodies, cat->bodies.get(), l, v, parent);
    FillPartTable(world, engines, cat->engines.get(), l, v, parent);
    FillPartTable(world, wheels, cat->wheels.get(), l, v, parent);
    FillPartTable(world, accessories, cat->accessories.get(), l, v, parent);
    FillHeadTable(world, heads, cat->heads.get(), l, v);
  }

  auto* table = panel->object().AddComponent<TableController>();
  table->tableItemType = v.initialTable;
  table->upPosY = v.upPosY;
  // The same value the panel was placed at above, so the controller's lowered position matches
  // where the panel starts.
  table->downPosY = downPosY;
  table->bodyTable = bodies.table;
  table->engineTable = engines.table;
  table->wheelsTable = wheels.table;
  table->accessoriesTable = accessories.table;
  table->dummyTable = heads.table;
  if (content) {
    table->audioTableChange = content->Clip(v.audioTableChange);
    table->audioTableScroll = content->Clip(v.audioTableScroll);
  }

  struct Category {
    const char* name;
    const char* art;
    void (TableController::*call)();
  };
  const Category categories[] = {
      {"BodiesButton", "art/ui/table_bodies.svg", &TableController::SwitchToBody},
      {"EnginesButton", "art/ui/table_engines.svg", &TableController::SwitchToEngine},
      {"WheelsButton", "art/ui/table_wheels.svg", &TableController::SwitchToWheel},
      {"AccessoriesButton", "art/ui/table_accessories.svg", &TableController::SwitchToAccessory},
      {"HeadsButton", "art/ui/table_heads.svg", &TableController::SwitchToDummy}};
  eng::Ref<TableController> ref = table;
  for (int i = 0; i < 5; ++i) {
    const auto call = categories[i].call;
    // Button i starts at padding + i * (control + gap): the third, with the default sizes, at 22 +
    // 2 * 168 = 358. MakeTableList reserves the same width through buttonsWidth, which counts five
    // buttons, so a new category must change both.
    MakeRoundButton(world, categories[i].name, panel->transform(),
                    LeftCentred(l.padding + i * (l.control + l.gap), {l.control, l.control}),
                    categories[i].art, [ref, call] {
                      // ref and call are captured by value, since the categories array is gone
                      // when a click comes. The click does nothing once ref is empty.
                      if (ref) (ref.get()->*call)();
                    });
  }
  panel->object().SetActive(true);
  return {table, l.height(), l.control};
}

}  // namespace Builders
