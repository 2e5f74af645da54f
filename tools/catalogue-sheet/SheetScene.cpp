/*
 * Arranges the loaded catalogue in a world as six titled sections running down from the top edge,
 * and works out how tall that world must be. HeightUnits needs only item counts, so the caller can
 * size its screen before a world exists; BuildSheetScene uses the same height for camera and
 * canvas. Each Section pairs ids with a function that places one picture, and the layout loop
 * gives that function a cell centre. Cars are only placed and queued during the build, then loaded
 * when CarLoader starts. Both entry points need GameContent loaded first.
 */
#include "SheetScene.h"

#include <algorithm>
#include <functional>

#include "Content/GameContent.h"
#include "Content/PartTemplates.h"
#include "Scenes/CarRig.h"
#include "Scenes/Services.h"
#include "Scenes/UiBuilder.h"
#include "Scripts/Car/CarObject.h"
#include "Scripts/Car/Items/CarItem.h"
#include "Scripts/Scenes/GarageSceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace Sheet {
namespace {

constexpr float kMargin = 0.5f;
constexpr float kTitleHeight = 0.9f;
constexpr float kLabelHeight = 0.45f;
constexpr float kCarScale = 0.75f;

// Cell sizes in section order: bodies, engines, wheels, accessories, heads, default cars.
constexpr float kCells[6][2] = {{6.2f, 2.6f},  {3.95f, 1.6f}, {3.95f, 2.1f},
                                {2.35f, 1.7f}, {2.95f, 1.6f}, {7.9f, 2.9f}};

// One section: its title, its pictures' cell size and how each picture is placed.
struct Section {
  std::string title;
  float cellWidth, cellHeight;
  std::vector<std::string> ids;
  // Receives the centre of the cell in world units; the label below is drawn separately.
  std::function<void(eng::World&, const std::string& id, eng::Vec3 at)> place;
};

std::vector<std::string> IdsOf(const std::shared_ptr<CarItemListSO>& list) {
  std::vector<std::string> ids;
  if (list && list->items)
    for (const auto& item : *list->items) ids.push_back(item->id);
  return ids;
}

void PlacePart(eng::World& world, const std::string& id, eng::Vec3 at) {
  auto record = CarsManager::GetCarItem(id);
  // An unknown id or a record without a template leaves the cell blank, though its label still
  // appears.
  if (!record || !record->template_) return;
  eng::Object* part = world.Instantiate(*record->template_);
  part->transform().SetPosition(at);
  if (auto* item = part->GetComponent<Car::Items::CarItem>()) {
    item->InitScrews();
    item->DisableSkeleton();  // the full picture, at rest
  }
}

void PlaceHead(eng::World& world, const std::string& id, eng::Vec3 at) {
  const GameContent* content = GameContent::Current();
  auto head = content->catalogue.heads->GetItem(id);
  if (!head) return;
  auto* r = world.CreateObject(id)->AddComponent<eng::SpriteRenderer>();
  r->sprite = head->sprite;
  r->sortingLayerName = Content::CarLayers::kCar;
  r->transform().SetPosition(at);
  r->transform().SetLocalScale({1.5f, 1.5f, 1});
}

// Cars load on the first frame, once the car store has built its serializer.
class CarLoader : public eng::ComponentT<CarLoader> {
 public:
  // Filled by placeCar while the scene is built and read once in Start.
  std::vector<std::pair<eng::Ref<Car::CarObject>, std::string>> cars;

 protected:
  void Start() override {
    Scenes::GarageSceneManager::ResetGlobalSortOrder();
    for (auto& [car, id] : cars)
      if (car) car->LoadCar(id, true, false);
  }
};

// Adds the CarLoader object to the world as a side effect, so call it once per scene. The placeCar
// closure keeps a raw pointer to that loader and must not be used after the world is gone.
std::vector<Section> Sections(eng::World& world) {
  const Catalogue& c = GameContent::Current()->catalogue;
  std::vector<std::string> heads, cars;
  for (const auto& h : *c.heads->items) heads.push_back(h->id);
  for (const auto& slot : c.defaultCars->allCars) cars.push_back(slot->id);
  auto* loader = world.CreateObject("CarLoader")->AddComponent<CarLoader>();
  auto placeCar = [loader](eng::World& w, const std::string& id, eng::Vec3 at) {
    Car::CarObject* car = Builders::PlaceCarRig(w, "Car " + id);
    car->transform().SetPosition({at.x - 0.4f, at.y + 0.3f, 0});
    car->transform().SetLocalScale({kCarScale, kCarScale, 1});
    loader->cars.emplace_back(car, id);
  };
  // This order must match the rows of kCells and the counts in HeightUnits, or sections get the
  // wrong cells and the height no longer fits.
  return {{"Bodies", kCells[0][0], kCells[0][1], IdsOf(c.bodies), PlacePart},
          {"Engines", kCells[1][0], kCells[1][1], IdsOf(c.engines), PlacePart},
          {"Wheels", kCells[2][0], kCells[2][1], IdsOf(c.wheels), PlacePart},
          {"Accessories", kCells[3][0], kCells[3][1], IdsOf(c.accessories), PlacePart},
          {"Heads", kCells[4][0], kCells[4][1], heads, PlaceHead},
          {"Default cars", kCells[5][0], kCells[5][1], cars, placeCar}};
}

// Whole cells that fit between the margins: bodies get int(24 / 6.2) = 3. The minimum of 1 keeps
// the divisions by this value valid for a cell wider than the board.
int Columns(const Section& s) {
  return std::max(1, int((kWidthUnits - 2 * kMargin) / s.cellWidth));
}

// Rows round up: 7 bodies in 3 columns take (7 + 2) / 3 = 3 rows, so 0.9 + 3 * 3.05 = 10.05 units.
// With no ids only the title height remains.
float SectionHeight(const Section& s) {
  const int rows = (int(s.ids.size()) + Columns(s) - 1) / Columns(s);
  return kTitleHeight + float(rows) * (s.cellHeight + kLabelHeight);
}

// World units to canvas units: the canvas matches the screen pixel for pixel.
eng::Vec2 OnCanvas(eng::Vec2 world) {
  return {world.x * kPixelsPerUnit, world.y * kPixelsPerUnit};
}

// `at` is in world units, but `width` and `size` are in canvas units.
void Label(eng::World& world, eng::Transform& canvas, const std::string& text, eng::Vec2 at,
           float width, float size) {
  auto* label = Builders::MakeText(world, text, canvas,
                                   Builders::Placement::Centred(OnCanvas(at), {width, size * 1.6f}),
                                   text, size);
  label->outlineWidth = 0;
  label->color = eng::Color::Hex(0x3d2a3a);
}

void PlaceCamera(eng::World& world, float height) {
  auto* camera = world.CreateObject("Main Camera")->AddComponent<eng::Camera>();
  // Half the height, because the orthographic size reaches from the centre to the top edge.
  camera->orthographicSize = height / 2;
  camera->isMainCamera = true;
  camera->backgroundColor = eng::Color::Hex(0xfff5df);
  camera->transform().SetPosition({0, 0, -10});
}

}  // namespace

float HeightUnits() {
  float h = 2 * kMargin;
  const Catalogue& c = GameContent::Current()->catalogue;
  const size_t counts[] = {c.bodies->items->size(), c.engines->items->size(),
                           c.wheels->items->size(), c.accessories->items->size(),
                           c.heads->items->size(),  c.defaultCars->allCars.size()};
  // Only the number of ids matters here, so blank strings stand in for them and the null `place`
  // is never called.
  for (int i = 0; i < 6; ++i) {
    Section s{"", kCells[i][0], kCells[i][1], std::vector<std::string>(counts[i]), nullptr};
    h += SectionHeight(s);
  }
  return h;
}

void BuildSheetScene(eng::World& world) {
  Builders::PlaceServices(world);
  const float height = HeightUnits();
  PlaceCamera(world, height);
  auto* canvas = Builders::MakeCanvas(world, "Labels", 0);
  canvas->GetComponent<eng::Canvas>()->referenceResolution = {kWidthUnits * kPixelsPerUnit,
                                                              height * kPixelsPerUnit};
  // World y runs up, so `top` starts below the upper margin and decreases as sections are laid
  // out.
  float top = height / 2 - kMargin;
  const float left = -kWidthUnits / 2 + kMargin;
  for (const Section& s : Sections(world)) {
    Label(world, canvas->transform(), s.title, {0, top - kTitleHeight / 2}, 1200, 34);
    top -= kTitleHeight;
    const int columns = Columns(s);
    const float rowWidth = float(columns) * s.cellWidth;
    // Centres the row in the usable width. Bodies: -12 + (24 - 18.6) / 2 + 3.1 = -6.2, which puts
    // the three columns at -6.2, 0 and 6.2.
    const float first = left + (kWidthUnits - 2 * kMargin - rowWidth) / 2 + s.cellWidth / 2;
    for (size_t i = 0; i < s.ids.size(); ++i) {
      const int row = int(i) / columns, column = int(i) % columns;
      // The upper edge of this row; the picture is centred half a cell below it and the label sits
      // in the strip under the cell.
      const float y = top - float(row) * (s.cellHeight + kLabelHeight);
      const eng::Vec3 at{first + float(column) * s.cellWidth, y - s.cellHeight / 2, 0};
      s.place(world, s.ids[i], at);
      // Ids shrink in narrow cells so that neighbours never run together.
      const float idSize = std::min(20.f, s.cellWidth * kPixelsPerUnit / 7.5f);
      // Only accessories fall under the cap of 20: 2.35 * 56 / 7.5 is about 17.5.
      Label(world, canvas->transform(), s.ids[i], {at.x, y - s.cellHeight - kLabelHeight / 2},
            s.cellWidth * kPixelsPerUnit, idSize);
    }
    // The title height was already taken off above, so each section moves `top` by exactly one
    // SectionHeight, as HeightUnits counted.
    top -= SectionHeight(s) - kTitleHeight;
  }
}

}  // namespace Sheet
