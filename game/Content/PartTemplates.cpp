/*
 * Turns JSON descriptions into template objects in the given world. Build makes car parts and
 * particle effects, and ScrewAnimated makes the screw effect; both read the file, wrap it in a
 * JsonField that carries the file name for messages, and assemble the components inside Guarded.
 * Helpers report bad input through Fail or TemplateError rather than by return value, so a builder
 * reads as a straight list of steps. AddCollider and AddScrews also serve the driver figure. Part
 * templates leave here without itemData, which GameContent::Load binds once the catalogue's lists
 * exist.
 */
#include "Content/PartTemplates.h"

#include <fstream>

#include "Scripts/Car/Items/CarItem.h"
#include "Scripts/Car/Items/EngineParticle.h"
#include "Scripts/Car/Items/ParticlesParent.h"
#include "Scripts/Car/Items/Screw.h"
#include "Scripts/Car/Items/ScrewAnimated.h"
#include "Scripts/Skeleton/SkeletonController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonMeshRenderer.h"

namespace Content {

namespace {

const char* const kScrewArt = "art/parts/screw.svg";
const char* const kScrewHoleArt = "art/parts/screw_hole.svg";
constexpr eng::Vec2 kCentre{0.5f, 0.5f};

// The index of the matching name is cast straight to CarItemType, so names must stay in the enum's
// order: "Wheel" is at index 2 and becomes CarItemType(2). A new kind needs the array and the
// loop's bound changed together. Matching is case-sensitive.
CarItemType ParseKind(const JsonField& f) {
  static const char* names[] = {"Body", "Engine", "Wheel", "Accessories", "Dummy"};
  const std::string s = f.String();
  for (int i = 0; i < 5; ++i)
    if (s == names[i]) return static_cast<CarItemType>(i);
  f.Fail("unknown part kind '" + s + "'");
}

eng::Vec2 PivotOf(const JsonField& doc) {
  return doc.Has("pivot") ? doc["pivot"].Point() : kCentre;
}

eng::SpriteRenderer& AddSprite(PartTemplates& t, eng::Object& o, const JsonField& sprite,
                               eng::Vec2 pivot, const std::string& layer) {
  auto* renderer = o.AddComponent<eng::SpriteRenderer>();
  renderer->sprite = t.Sprite(sprite, pivot);
  renderer->sortingLayerName = layer;
  return *renderer;
}

// Adds the skeleton as a child of the part and hides the part's own sprite. The root must already
// have its SpriteRenderer, because the last line uses it unchecked; BuildPart therefore calls
// AddSprite first. The file and the idle animation ("idle" unless named) are checked before the
// child is created.
void AddSkeleton(PartTemplates& t, eng::Object& root, const JsonField& doc) {
  const JsonField file = doc["skeleton"];
  std::string error;
  auto data = eng::SkeletonData::Load(t.Path(file.String()).string(), &error);
  if (!data) file.Fail("cannot load the skeleton: " + error);
  const std::string idle = doc.Has("idleAnimation") ? doc["idleAnimation"].String() : "idle";
  auto animation = data->FindAnimation(idle);
  if (!animation) file.Fail("the skeleton has no animation '" + idle + "'");
  auto* o = t.world().CreateObject("Skeleton", &root.transform());
  o->AddComponent<eng::SkeletonAnimation>()->SetSkeletonData(data);
  o->AddComponent<eng::SkeletonMeshRenderer>()->sortingLayerName = CarLayers::kCar;
  o->AddComponent<SkeletonController>()->anim_Idle = animation;
  // The skeleton draws the part; the plain sprite comes back with DisableSkeleton.
  root.GetComponent<eng::SpriteRenderer>()->SetEnabled(false);
}

void AddParticlesParent(PartTemplates& t, eng::Object& root, const JsonField& at) {
  auto* o = t.world().CreateObject("Particles", &root.transform());
  o->transform().SetLocalPosition(at.Point());
  o->AddComponent<Car::Items::ParticlesParent>();
}

// A plain number is a range of no width: 3 gives {3, 3}, while [1, 2] gives {1, 2}. Equal ends are
// accepted; [2, 1] fails.
eng::FloatRange Range(const JsonField& f) {
  if (f.value.is_number()) return {f.Number(), f.Number()};
  const eng::Vec2 r = f.Point();
  if (r.y < r.x) f.Fail("expected [min, max] with min <= max");
  return {r.x, r.y};
}

// Each key is optional, and one left out keeps the value the ParticleSystem component starts with.
// A new setting should follow the same pattern, so that existing files keep loading.
void ReadParticleSettings(const JsonField& f, eng::ParticleSystem& ps) {
  if (f.Has("duration")) ps.duration = f["duration"].Positive();
  if (f.Has("rateOverTime")) ps.rateOverTime = f["rateOverTime"].Number();
  if (f.Has("startLifetime")) ps.startLifetime = Range(f["startLifetime"]);
  if (f.Has("startSpeed")) ps.startSpeed = Range(f["startSpeed"]);
  if (f.Has("startSize")) ps.startSize = Range(f["startSize"]);
  if (f.Has("direction")) ps.direction = f["direction"].Number();
  if (f.Has("coneAngle")) ps.coneAngle = f["coneAngle"].Number();
  if (f.Has("gravityModifier")) ps.gravityModifier = f["gravityModifier"].Number();
  if (f.Has("startSizeMultiplier")) ps.startSizeMultiplier = f["startSizeMultiplier"].Number();
  if (f.Has("endSizeMultiplier")) ps.endSizeMultiplier = f["endSizeMultiplier"].Number();
  if (f.Has("startColor")) ps.startColor = f["startColor"].Rgba();
  if (f.Has("endColor")) ps.endColor = f["endColor"].Rgba();
  if (f.Has("maxParticles")) ps.maxParticles = f["maxParticles"].Int(1, kMaxParticles);
  // Only true changes the space; false has the same effect as leaving the key out.
  if (f.Has("world") && f["world"].Bool()) ps.simulationSpace = eng::SimulationSpace::World;
}

// The template has no CarItem and no collider, so code that walks the catalogue's templates has to
// check for a CarItem before using it.
eng::Object* BuildParticles(PartTemplates& t, const JsonField& doc) {
  const JsonField f = doc["particleSystem"];
  auto* root = t.world().CreateTemplate(doc.Has("name") ? doc["name"].String() : "Particles");
  ReadParticleSettings(f, *root->AddComponent<eng::ParticleSystem>());
  auto* renderer = root->AddComponent<eng::ParticleSystemRenderer>();
  renderer->sprite = t.Sprite(f["sprite"], kCentre);
  renderer->sortingLayerName = CarLayers::kCar;
  root->AddComponent<Car::Items::EngineParticle>();
  return root;
}

// The kind in the file must agree with the catalogue's type, which catches a record pointing at
// the wrong file before anything is created. Kind, sprite and collider are required; screws,
// skeleton and particles are optional, and a part without screws leaves screwsTransform unset. The
// object is named after the catalogue id, not after anything in the file.
eng::Object* BuildPart(PartTemplates& t, const JsonField& doc, const CarItemSO& part) {
  if (ParseKind(doc["kind"]) != part.type) doc["kind"].Fail("does not match the catalogue's type");
  auto* root = t.world().CreateTemplate(part.id);
  AddSprite(t, *root, doc["sprite"], PivotOf(doc), CarLayers::kCar);
  AddCollider(*root, doc["collider"]);
  auto* item = root->AddComponent<Car::Items::CarItem>();
  if (doc.Has("screws")) {
    // Parts get a sorting group unless the file says false; the figure's default is the opposite,
    // none unless it says true.
    const bool grouped = !doc.Has("screwSortingGroup") || doc["screwSortingGroup"].Bool();
    item->screwsTransform = &AddScrews(t, *root, doc["screws"], grouped, CarLayers::kCar);
  }
  if (doc.Has("skeleton")) AddSkeleton(t, *root, doc);
  if (doc.Has("particles")) AddParticlesParent(t, *root, doc["particles"]);
  return root;
}

}  // namespace

void CarLayers::Install() {
  // Listed from back to front: the figure's torso and limbs lie behind the car's parts, its face
  // and screws in front of them, and effects above everything. Moving a name changes what covers
  // what across the whole car.
  eng::SortingLayers::Set({kBackground, "Default", kFigure, kCar, kFigureFront, kEffects});
}

// Exactly one shape is used: polygon wins over box, and box over circle, if a file gives several.
// Sizes are checked before the box or polygon component is added. The offset applies to whichever
// shape was chosen.
void AddCollider(eng::Object& o, const JsonField& f) {
  eng::Collider2D* collider = nullptr;
  if (f.Has("polygon")) {
    auto points = f["polygon"].Points();
    if (points.size() < 3) f["polygon"].Fail("needs at least three points");
    auto* polygon = o.AddComponent<eng::PolygonCollider2D>();
    polygon->SetPoints(std::move(points));
    collider = polygon;
  } else if (f.Has("box")) {
    const eng::Vec2 size = f["box"].Point();
    if (!(size.x > 0 && size.y > 0)) f["box"].Fail("both sides must be greater than 0");
    auto* box = o.AddComponent<eng::BoxCollider2D>();
    box->size = size;
    collider = box;
  } else if (f.Has("circle")) {
    o.AddComponent<eng::CircleCollider2D>()->radius = f["circle"].Positive();
    collider = o.GetComponent<eng::CircleCollider2D>();
  } else {
    f.Fail("expected one of polygon, box, circle");
  }
  if (f.Has("offset")) collider->offset = f["offset"].Point();
}

// Builds a three-level tree: "Screws" under the root, then "Screw1", "Screw2" and so on at the
// given points, each showing the hole, and under each a "ScrewImage" with the head. The heads
// start inactive, so a fresh template shows empty holes. An empty list still gives the group, and
// the returned transform belongs to the root's tree.
eng::Transform& AddScrews(PartTemplates& t, eng::Object& root, const JsonField& points,
                          bool withSortingGroup, const std::string& layer) {
  auto* group = t.world().CreateObject("Screws", &root.transform());
  if (withSortingGroup) {
    auto* sorting = group->AddComponent<eng::SortingGroup>();
    sorting->sortingLayerName = layer;
    sorting->SetEnabled(false);  // until the part is given its screw order
  }
  // The art paths are constants, but they are wrapped with the file and path of the screws field
  // so that a missing picture is reported against the field that asked for it.
  const JsonField hole{nlohmann::json(kScrewHoleArt), points.file, points.path};
  const JsonField head{nlohmann::json(kScrewArt), points.file, points.path};
  for (size_t i = 0; i < points.Size(); ++i) {
    auto* point = t.world().CreateObject("Screw" + std::to_string(i + 1), &group->transform());
    point->transform().SetLocalPosition(points.At(i).Point());
    AddSprite(t, *point, hole, kCentre, layer);
    auto* image = t.world().CreateObject("ScrewImage", &point->transform());
    AddSprite(t, *image, head, kCentre, layer);
    image->SetActive(false);
    point->AddComponent<Car::Items::Screw>()->screwImage = image;
  }
  return group->transform();
}

PartTemplates::PartTemplates(eng::World& world, std::filesystem::path contentDir,
                             SpriteLoader sprites)
    : world_(world), contentDir_(std::move(contentDir)), sprites_(std::move(sprites)) {
  // The figure is not a catalogue entry, so it gets a record made here, shared by every figure
  // this object builds.
  figureRecord_ = std::make_shared<CarItemSO>();
  figureRecord_->id = "dummy_item";
  figureRecord_->type = CarItemType::Dummy;
}

// Never returns null: an absent loader and a failed load both end in Fail, so callers assign the
// result unchecked.
eng::SpritePtr PartTemplates::Sprite(const JsonField& field, eng::Vec2 pivot) const {
  const std::string path = field.String();
  eng::SpritePtr sprite = sprites_ ? sprites_(path, pivot) : nullptr;
  if (!sprite) field.Fail("cannot load the sprite '" + path + "'");
  return sprite;
}

// Parsing runs with exceptions turned off; a syntax error comes back as a discarded value and is
// rethrown as a TemplateError, the same type used for a file that cannot be opened.
nlohmann::json PartTemplates::Read(const std::string& file) const {
  std::ifstream in(Path(file), std::ios::binary);
  if (!in) throw TemplateError{file + ": cannot open " + Path(file).string()};
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) throw TemplateError{file + ": not valid JSON"};
  return doc;
}

eng::Ref<eng::Object> PartTemplates::Build(const std::string& file, const CarItemSO& part) {
  return Guarded([&]() -> eng::Object* {
    const nlohmann::json doc = Read(file);
    const JsonField top{doc, file, ""};
    // Presence of "particleSystem" alone decides the kind of template. Such a file needs no
    // "kind", and the catalogue record is not compared with it.
    if (top.Has("particleSystem")) return BuildParticles(*this, top);
    return BuildPart(*this, top, part);
  });
}

// Numbers left out keep ScrewAnimated's own defaults, and numOfCircles must lie between 1 and 100.
// The sprite is on the frontmost layer, so the effect draws over both car and figure.
eng::Ref<eng::Object> PartTemplates::ScrewAnimated(const std::string& file) {
  return Guarded([&]() -> eng::Object* {
    const nlohmann::json doc = Read(file);
    const JsonField top{doc, file, ""};
    auto* root = world_.CreateTemplate("ScrewAnimated");
    auto& renderer = AddSprite(*this, *root, top["sprite"], kCentre, CarLayers::kEffects);
    auto* effect = root->AddComponent<Car::Items::ScrewAnimated>();
    if (top.Has("scaleFactor")) effect->scaleFactor = top["scaleFactor"].Positive();
    if (top.Has("animateDuration")) effect->animateDuration = top["animateDuration"].Positive();
    if (top.Has("numOfCircles")) effect->numOfCircles = top["numOfCircles"].Int(1, 100);
    (void)renderer;
    return root;
  });
}

}  // namespace Content
