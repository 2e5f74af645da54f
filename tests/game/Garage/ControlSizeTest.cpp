// Every control a child uses is at least 12 mm across, on the phone and on the tablet: the
// garage and both menu screens laid out by their builders, each control measured on screen.
// The garage's round buttons, sized in millimetres, on dense and sparse screens too, clear of
// the parts table and of each other.
#include <algorithm>
#include <cmath>

#include "GarageWorld.h"
#include "Scenes/CarSelectScene.h"
#include "Scenes/RoadSelectScene.h"
#include "Scripts/Garage/Table/DummySelector.h"
#include "Scripts/Garage/Table/TableItem.h"
#include "engine/physics/Collider2D.h"

namespace garage_test {
namespace {

constexpr float kMillimetresPerInch = 25.4f;
constexpr float kSmallestMm = 12;

struct Control {
  std::string name;
  float pixels;  // the shorter side on screen
};

float ShorterSide(const eng::Rect& r) {
  return std::min(r.width, r.height);
}

// The UI controls (buttons and table cards) and the world ones (buttons on colliders).
std::vector<Control> ChildControls(eng::World& world) {
  std::vector<Control> out;
  auto ui = [&](eng::Component& c) {
    if (auto* rect = c.object().GetComponent<eng::RectTransform>())
      out.push_back({c.object().name(), ShorterSide(rect->screenRect())});
  };
  for (auto* b : world.FindObjectsOfType<UIButtonScale>()) {
    if (b->object().name() == "GrownUps") continue;  // the grown-ups' corner, small on purpose
    if (b->object().GetComponent<eng::RectTransform>()) {
      ui(*b);
      continue;
    }
    auto* collider = b->object().GetComponent<eng::Collider2D>();
    eng::Camera* camera = eng::Camera::main();
    if (!collider || !camera) continue;
    const auto box = collider->bounds();
    const float side = std::min(box.max.x - box.min.x, box.max.y - box.min.y);
    out.push_back({b->object().name(), side * camera->pixelsPerUnit()});
  }
  for (auto* card : world.FindObjectsOfType<Garage::Table::TableItem>()) ui(*card);
  for (auto* card : world.FindObjectsOfType<Garage::Table::DummySelector>()) ui(*card);
  return out;
}

struct Layout {
  const char* device;
  eng::Screen screen;
  const char* scene;
  void (*build)(eng::World&);
};

TEST(ControlSizeTest, EveryControlAChildUsesIsAtLeastTwelveMillimetresAcross) {
  LoadedContent();
  const Layout layouts[] = {
      {"phone", kPhone, "GarageScene", Builders::BuildGarageScene},
      {"tablet", kTablet, "GarageScene", Builders::BuildGarageScene},
      {"phone", kPhone, "SelectCarScene", Builders::BuildCarSelectScene},
      {"tablet", kTablet, "SelectCarScene", Builders::BuildCarSelectScene},
      {"phone", kPhone, "SelectRoadScene", Builders::BuildRoadSelectScene},
      {"tablet", kTablet, "SelectRoadScene", Builders::BuildRoadSelectScene},
  };
  const auto dir = UniqueTempPath("sizes");
  for (const Layout& l : layouts) {
    SCOPED_TRACE(std::string(l.scene) + " on the " + l.device);
    eng::Screen::Set(l.screen);
    eng::AppData::SetFolder(dir);
    GameWorld g;
    g.world.AddSystem(std::make_unique<eng::EventSystem>());
    g.world.RegisterScene(l.scene, l.build);
    g.world.LoadSceneNow(l.scene);
    g.Frames(60);  // tables risen, carousels at rest
    const float smallest = kSmallestMm / kMillimetresPerInch * l.screen.dpi;
    const auto controls = ChildControls(g.world);
    EXPECT_GE(controls.size(), 3u);
    for (const Control& c : controls) EXPECT_GE(c.pixels, smallest) << c.name;
  }
  std::filesystem::remove_all(dir);
}

float Millimetres(float pixels, float dpi) {
  return pixels / dpi * kMillimetresPerInch;
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Inside(const eng::Rect& inner, const eng::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

TEST(ControlSizeTest, TheGaragesButtonsAreTwelveMillimetresAndClearOfTheTableOnEveryScreen) {
  LoadedContent();
  const eng::Screen screens[] = {
      {2400, 1080, 480, {}},  // a dense phone: 190 canvas units were 11.2 mm on it
      kPhone,                 // 2340 x 1080, 400 dpi, a notch on the left
      {2048, 1536, 264, {}},  // a tablet
      {1600, 900, 96, {}},    // a desktop window
  };
  const char* names[] = {"back", "zoomIn", "zoomOut", "finish", "delete", "screw"};
  const auto dir = UniqueTempPath("garage_buttons");
  for (const eng::Screen& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " at " +
                 std::to_string(int(screen.dpi)) + " dpi");
    eng::Screen::Set(screen);
    eng::AppData::SetFolder(dir);
    GameWorld g;
    g.world.AddSystem(std::make_unique<eng::EventSystem>());
    CarSelect::CarSelectSceneManager::currentLevel = 0;
    g.world.RegisterScene("GarageScene", Builders::BuildGarageScene);
    g.world.LoadSceneNow("GarageScene");
    g.Frames(60);  // the table risen

    const eng::Rect safe = eng::Screen::Current().safeArea;
    auto* garage = Scenes::GarageSceneManager::Instance;
    ASSERT_TRUE(garage && garage->tableControl);
    const eng::Rect table =
        garage->tableControl->object().GetComponent<eng::RectTransform>()->screenRect();
    std::vector<std::pair<std::string, eng::Rect>> shown;
    for (const char* name : names) {
      eng::Object* o = g.world.FindObject(std::string(name) + "Button");
      ASSERT_NE(o, nullptr) << name;
      const eng::Rect r = o->GetComponent<eng::RectTransform>()->screenRect();
      EXPECT_GE(Millimetres(ShorterSide(r), screen.dpi), kSmallestMm - 0.01f) << name;
      EXPECT_TRUE(Inside(r, safe)) << name << " leaves the safe area";
      EXPECT_FALSE(Overlap(r, table)) << name << " lies over the parts table";
      for (const auto& [other, rect] : shown)
        EXPECT_FALSE(Overlap(r, rect)) << name << " lies over " << other;
      shown.emplace_back(name, r);
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace garage_test
