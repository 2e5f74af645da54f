/*
 * Builds the road's objects from two sources: the shared looks file, which holds art, sizes,
 * sounds and masses by kind, and the road's own entries, which give the place and may override a
 * few values. PlaceRoadObjects picks a builder by kind, and each builder makes its object
 * inactive, adds and wires the components, and switches it on last. Bad looks raise a
 * TemplateError, which PlaceRoadObjects returns as text and PlaceSceneryTaps logs, while
 * PlaceItemsCollector lets it through to its caller. PlaceSceneryTaps searches the sprites already
 * in the world, so the scenery must be built before it runs.
 */
#include "Scenes/RoadObjectsBuilder.h"

#include <map>

#include <fstream>

#include "Content/GameContent.h"
#include "Content/PartTemplates.h"
#include "Content/TemplateJson.h"
#include "Scenes/RoadHud.h"
#include "Scenes/RoadLayers.h"
#include "Scripts/Car/ItemsCollector.h"
#include "Scripts/Road/Collectables/ItemCoin.h"
#include "Scripts/Road/Collectables/ItemFuel.h"
#include "Scripts/Road/RoadObjects/Ball.h"
#include "Scripts/Road/RoadObjects/Box.h"
#include "Scripts/Road/RoadObjects/Crane/Crane.h"
#include "Scripts/Road/RoadObjects/Crane/CranePart.h"
#include "Scripts/Road/RoadObjects/FlyingObject.h"
#include "Scripts/Road/UI/Progressbar.h"
#include "Scripts/Road/Utils/SceneryTap.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Builders {
namespace {

using Content::CarLayers;
using Content::JsonField;
namespace RO = Road::RoadObjects;
namespace RC = Road::Collectables;

constexpr const char* kLooksFile = "roads/objects.json";
constexpr int16_t kObjectOrder = 40;  // over the road's props, under the car

// Reads the looks file once and shares the result for the rest of the program's run, so later
// changes to the file are not seen. On failure it returns null with the reason in error.
const nlohmann::json* Looks(std::string* error) {
  static nlohmann::json looks;
  static bool loaded = false;
  if (loaded) return &looks;
  const GameContent* content = GameContent::Current();
  if (!content) return *error = "no content", nullptr;
  std::ifstream in(content->contentDir / kLooksFile);
  // Exceptions are turned off, so a missing file and a malformed one both come back as a discarded
  // value and are reported alike.
  looks = nlohmann::json::parse(in, nullptr, false);
  if (looks.is_discarded() || !looks.is_object()) return *error = "not valid JSON", nullptr;
  // Set only after success, so a failed read is tried again at the next call.
  loaded = true;
  return &looks;
}

// The error text is dropped here and an empty object stands in for the file. Callers that have to
// report an unreadable file ask Looks first, as PlaceRoadObjects and PlaceSceneryTaps do.
JsonField Look(const std::string& kind) {
  std::string error;
  static const nlohmann::json none = nlohmann::json::object();
  const nlohmann::json* looks = Looks(&error);
  return JsonField{looks ? *looks : none, kLooksFile, ""}[kind];
}

// Reads a range written as a pair of numbers: [0.2, 0.5] gives 0.2 to 0.5.
eng::FloatRange Range(const JsonField& f) {
  const eng::Vec2 r = f.Point();
  return {r.x, r.y};
}

// An inactive scene object holding a particle system that plays once: the copies are the
// effects, the original dies with the scene.
eng::ParticleSystem* EffectTemplate(eng::World& world, const JsonField& f, eng::Transform* parent) {
  auto* o = world.CreateObject(f.Has("name") ? f["name"].String() : "Effect", parent);
  o->SetActive(false);
  auto* ps = o->AddComponent<eng::ParticleSystem>();
  ps->looping = false;
  ps->rateOverTime = 0;
  ps->duration = f["duration"].Positive();
  // With the steady rate at 0, the particles come from this one burst at time 0. maxParticles
  // below takes the same number, so the burst is not cut short.
  ps->bursts = {{0, f["burst"].Int(1, Content::kMaxParticles)}};
  ps->startLifetime = Range(f["startLifetime"]);
  ps->startSpeed = Range(f["startSpeed"]);
  ps->startSize = Range(f["startSize"]);
  // These fields are optional; one left out of the file keeps the component's own default.
  if (f.Has("direction")) ps->direction = f["direction"].Number();
  if (f.Has("coneAngle")) ps->coneAngle = f["coneAngle"].Number();
  if (f.Has("gravityModifier")) ps->gravityModifier = f["gravityModifier"].Number();
  if (f.Has("endSizeMultiplier")) ps->endSizeMultiplier = f["endSizeMultiplier"].Number();
  if (f.Has("startColor")) ps->startColor = f["startColor"].Rgba();
  if (f.Has("endColor")) ps->endColor = f["endColor"].Rgba();
  ps->maxParticles = f["burst"].Int(1, Content::kMaxParticles);
  // In world space, particles already released stay where they are even if the object that sent
  // them out moves on.
  ps->simulationSpace = eng::SimulationSpace::World;
  auto* renderer = o->AddComponent<eng::ParticleSystemRenderer>();
  renderer->sprite = GameContent::Current()->Sprite(f["sprite"].String());
  renderer->sortingLayerName = CarLayers::kEffects;
  return ps;
}

// Hangs the picture on a child object so that fitting it to size does not scale a collider on the
// parent. Art 4 x 2 units large shown at 2 x 2 gets a scale of (0.5, 1). Without a sprite the
// child keeps its scale of 1.
eng::SpriteRenderer* Sprite(eng::World& world, eng::Object& o, const std::string& art,
                            eng::Vec2 size, int16_t order = kObjectOrder) {
  auto* child = world.CreateObject("Sprite", &o.transform());
  auto* renderer = child->AddComponent<eng::SpriteRenderer>();
  renderer->sprite = GameContent::Current()->Sprite(art);
  renderer->sortingLayerName = "Default";
  renderer->sortingOrder = order;
  if (renderer->sprite) {
    const eng::Vec2 natural = renderer->sprite->size();
    if (natural.x > 0 && natural.y > 0)
      child->transform().SetLocalScale({size.x / natural.x, size.y / natural.y, 1});
  }
  return renderer;
}

// The caller must end with SetActive(true), or the object stays asleep in the scene.
eng::Object* Thing(eng::World& world, const char* name, eng::Vec2 at) {
  auto* o = world.CreateObject(name);
  o->SetActive(false);  // wired before its creation step
  o->transform().SetPosition({at.x, at.y, 0});
  return o;
}

// Reads a road entry's own value for a key, falling back to otherwise when the key is absent or
// does not hold a number.
float Number(const nlohmann::json& entry, const char* key, float otherwise) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_number() ? it->get<float>() : otherwise;
}

void PlaceCollectable(eng::World& world, const Road::Data::RoadObject& entry,
                      Road::UI::Progressbar* bar) {
  const JsonField look = Look(entry.kind);
  auto* o = Thing(world, entry.kind.c_str(), entry.at);
  Sprite(world, *o, look["art"].String(), look["size"].Point());
  auto* trigger = o->AddComponent<eng::CircleCollider2D>();
  trigger->radius = look["radius"].Positive();
  trigger->isTrigger = true;
  const auto clip = GameContent::Current()->Clip(look["sound"].String());
  if (entry.kind == "fuel") {
    auto* can = o->AddComponent<RC::ItemFuel>();
    can->onCollectAudio = clip;
    can->defaultFuelValue = look["value"].Positive();
    // The entry's own amount is kept apart from the default above; 0 means that the road gave
    // none.
    can->valueFloat = Number(entry.raw, "value", 0);
    // The can keeps its icon so that it can remove it from the bar; without a bar there is none.
    if (bar) can->progressbarIcon = PlaceBarIcon(world, *bar, entry.at.x);
  } else {
    auto* coin = o->AddComponent<RC::ItemCoin>();
    // Only the three collectable kinds are sent here, so what is neither "fuel" nor "coin" is
    // "coin_silver".
    coin->type =
        entry.kind == "coin" ? RC::CollectableItemType::Coin : RC::CollectableItemType::CoinSilver;
    coin->onCollectAudio = clip;
  }
  o->SetActive(true);
}

eng::Rigidbody2D* Body(eng::Object& o, const JsonField& look) {
  auto* body = o.AddComponent<eng::Rigidbody2D>();
  body->SetMass(look["mass"].Positive());
  return body;
}

void PlaceBox(eng::World& world, const Road::Data::RoadObject& entry, eng::Transform* effects) {
  const JsonField look = Look("box");
  auto* o = Thing(world, "Box", entry.at);
  const eng::Vec2 size = look["size"].Point();
  auto* sprite = o->AddComponent<eng::SpriteRenderer>();
  sprite->sprite = GameContent::Current()->Sprite(look["art"].String());
  sprite->sortingOrder = kObjectOrder;
  if (sprite->sprite) {
    const eng::Vec2 n = sprite->sprite->size();
    // Here the object itself is scaled, unlike in Sprite, so the collider below takes the sprite's
    // natural size and shrinks or grows with it: a 2 x 2 sprite shown at 1 x 1 gets a scale of
    // 0.5, and its 2 x 2 collider covers 1 x 1 in the world.
    o->transform().SetLocalScale({size.x / n.x, size.y / n.y, 1});
  }
  auto* collider = o->AddComponent<eng::BoxCollider2D>();
  if (sprite->sprite) collider->size = sprite->sprite->size();
  Body(*o, look);
  auto* box = o->AddComponent<RO::Box>();
  box->explodeAudio = GameContent::Current()->Clip(look["sound"].String());
  box->particlesTemplate = EffectTemplate(world, look["effect"], effects);
  o->SetActive(true);
}

void PlaceBall(eng::World& world, const Road::Data::RoadObject& entry, eng::Transform* effects) {
  const JsonField look = Look("ball");
  auto* o = Thing(world, "Ball", entry.at);
  const float radius = look["radius"].Positive();
  // The picture spans the diameter, so that its edge meets the collider's when the art fills its
  // frame.
  Sprite(world, *o, look["art"].String(), {radius * 2, radius * 2});
  auto* collider = o->AddComponent<eng::CircleCollider2D>();
  collider->radius = radius;
  collider->sharedMaterial = eng::PhysicsMaterial2D{0.6f, look["bounciness"].Number()};
  Body(*o, look);
  auto* ball = o->AddComponent<RO::Ball>();
  // The road's own count wins over the one in the looks. It passes through a float and is cut to a
  // whole number, so 3.7 gives 3.
  ball->livesCount = int(Number(entry.raw, "lives", float(look["lives"].Int())));
  ball->touchAudio = GameContent::Current()->Clip(look["knock"].String());
  ball->explodeAudio = GameContent::Current()->Clip(look["sound"].String());
  ball->particlesTemplate = EffectTemplate(world, look["effect"], effects);
  o->SetActive(true);
}

// Two legs standing apart and a beam across their tops, held by two fixed joints: an arch the
// car drives into. The legs stand on the ground at `at`.
void PlaceCrane(eng::World& world, const Road::Data::RoadObject& entry) {
  const JsonField look = Look("crane");
  const eng::Vec2 leg = look["legSize"].Point(), beam = look["beamSize"].Point();
  // Distance from the middle to each leg's centre, chosen so that the legs' outer sides are flush
  // with the beam's ends: a beam 4 wide on legs 0.5 wide gives 2 - 0.25 = 1.75.
  const float half = beam.x / 2 - leg.x / 2;
  auto* root = Thing(world, "Crane", entry.at);
  auto* breakable = world.CreateObject("DestroyableCrane", &root->transform());
  // The pieces are not switched off one by one: they hang under the inactive root, which holds
  // them all back until the crane is wired.
  auto part = [&](const char* name, eng::Vec2 local, eng::Vec2 size, const char* art) {
    auto* p = world.CreateObject(name, &breakable->transform());
    // The layer goes on the piece because the piece carries the collider; KeepCranesOffTheHead
    // works by this number.
    p->SetLayer(kCraneLayer);
    p->transform().SetLocalPosition({local.x, local.y, 0});
    Sprite(world, *p, look[art].String(), size, kObjectOrder - 1);
    p->AddComponent<eng::BoxCollider2D>()->size = size;
    auto* body = p->AddComponent<eng::Rigidbody2D>();
    body->SetMass(look["partMass"].Positive());
    return body;
  };
  // Positions are centres, so half a leg's height puts its foot at the root's level, and the
  // beam's centre lies half its own height above the legs' tops.
  eng::Rigidbody2D* left = part("LeftLeg", {-half, leg.y / 2}, leg, "leg");
  eng::Rigidbody2D* right = part("RightLeg", {half, leg.y / 2}, leg, "leg");
  eng::Rigidbody2D* top = part("Beam", {0, leg.y + beam.y / 2}, beam, "beam");
  auto* crane = breakable->AddComponent<RO::DestroyableCrane>();
  // Each piece knows its crane, so a piece that is hit can report to the whole.
  for (eng::Rigidbody2D* piece : {left, right, top})
    piece->object().AddComponent<RO::CranePart>()->crane = crane;
  crane->leftLeg = left;
  crane->rightLeg = right;
  for (eng::Rigidbody2D* legBody : {left, right}) {
    // Both joints sit on the beam and reach down to a leg, and the crane keeps them in a list, so
    // that breaking them sets the three bodies free.
    auto* joint = top->object().AddComponent<eng::FixedJoint2D>();
    joint->connectedBody = legBody;
    // In the beam's own space, -beam.y / 2 is its underside, and the x is that of the leg's
    // centre, so the joint lies where the two pieces touch.
    joint->anchor = {legBody == left ? -half : half, -beam.y / 2};
    crane->jointsToDestroy.emplace_back(joint);
  }
  crane->destroySound = GameContent::Current()->Clip(look["breakSound"].String());
  crane->collisionGroundSound = GameContent::Current()->Clip(look["groundSound"].String());
  auto* settings = root->AddComponent<RO::Crane>();
  settings->destroyableCrane = crane;
  // A crane can be broken unless the road says otherwise: a missing key counts as true, while a
  // key holding anything but the boolean true, even the text "true", turns it off.
  settings->isDestroyable = !entry.raw.contains("destroyable") || entry.raw["destroyable"] == true;
  settings->partsSpreadForce = look["spreadForce"].Number();
  settings->partsSpreadAngle = look["spreadAngle"].Number();
  root->SetActive(true);
}

void PlaceFlier(eng::World& world, const Road::Data::RoadObject& entry) {
  const JsonField look = Look("flying");
  auto* o = Thing(world, "FlyingObject", entry.at);
  // Order 2 puts the flier behind the other road objects, which are drawn at 39 and 40.
  Sprite(world, *o, look["art"].String(), look["size"].Point(), 2);
  auto* flier = o->AddComponent<RO::FlyingObject>();
  flier->Speed = Number(entry.raw, "speed", look["speed"].Number());
  // A missing direction, or any text other than "left", flies to the right.
  const bool left = entry.raw.value("direction", std::string("right")) == "left";
  flier->SetFlyDirection(left ? RO::FlyDirection::ToLeft : RO::FlyDirection::ToRight);
  o->SetActive(true);
}

}  // namespace

void PlaceItemsCollector(eng::World& world, eng::Transform& figure) {
  const JsonField look = Look("collector");
  auto* o = world.CreateObject("ItemsCollector", &figure);
  o->SetActive(false);
  const eng::Vec2 at = look["at"].Point();
  o->transform().SetLocalPosition({at.x, at.y, 0});
  auto* circle = o->AddComponent<eng::CircleCollider2D>();
  circle->radius = look["radius"].Positive();
  circle->density = 0;  // a sensor: it must not weigh the car down
  auto* collector = o->AddComponent<Car::ItemsCollector>();
  // A root object, not a child of the figure, so that effects placed under it are left behind
  // where they happened instead of riding along with the car.
  auto* effects = world.CreateObject("CollectEffects");
  collector->effectsContainer = &effects->transform();
  collector->coinEffect = EffectTemplate(world, Look("coin")["effect"], &effects->transform());
  collector->coinEffect_silver =
      EffectTemplate(world, Look("coin_silver")["effect"], &effects->transform());
  collector->fuelEffect = EffectTemplate(world, Look("fuel")["effect"], &effects->transform());
  o->SetActive(true);
}

// Names the two layers and switches off contacts between them. This holds for objects that are on
// those layers: PlaceCrane puts its pieces there, and the driver's head has to be given
// kDriverHeadLayer where it is built. In a world without a physics system only the names are set.
void KeepCranesOffTheHead(eng::World& world) {
  eng::LayerMask::SetLayerName(kDriverHeadLayer, "DriverHead");
  eng::LayerMask::SetLayerName(kCraneLayer, "Crane");
  if (auto* physics = eng::PhysicsSystem::Of(world))
    physics->IgnoreLayerCollision(kDriverHeadLayer, kCraneLayer);
}

// Makes scenery answer a tap by matching sprites instead of object names. It is an extra: without
// content or readable looks it returns quietly, and the road works without it.
void PlaceSceneryTaps(eng::World& world) {
  const GameContent* content = GameContent::Current();
  std::string error;
  if (!content || !Looks(&error)) return;
  auto* taps = world.CreateObject("SceneryTaps")->AddComponent<Road::Utils::SceneryTap>();
  try {
    const JsonField look = Look("scenery");
    taps->wiggleDegrees = look["wiggleDegrees"].Number();
    const JsonField list = look["taps"];
    // Keyed by the sprite's address, so a renderer matches only if it holds the very sprite object
    // that the content returns for that path. If the list names one picture twice, the later entry
    // replaces the earlier.
    std::map<const eng::Sprite*, std::pair<std::string, eng::AudioClipPtr>> answers;
    for (size_t i = 0; i < list.Count(64); ++i) {
      const std::string art = list.At(i)["art"].String();
      // Art that cannot be found is passed over, which also keeps null out of the map.
      if (eng::SpritePtr sprite = content->Sprite(art))
        answers[sprite.get()] = {art, content->Clip(list.At(i)["sound"].String())};
    }
    // The search includes inactive objects but sees only what exists now. The scale stored with
    // each target is the one it has at this moment, so this should run before anything animates
    // the scenery.
    for (auto* r : world.FindObjectsOfType<eng::SpriteRenderer>(true))
      if (auto found = answers.find(r->sprite.get()); r->sprite && found != answers.end())
        taps->targets.push_back(
            {r, found->second.second, found->second.first, r->transform().localScale()});
  } catch (const Content::TemplateError& e) {
    // The targets are filled after the whole list has been read, so a bad entry leaves the
    // component with none instead of some.
    eng::Log::Error("Scenery taps left out: " + e.message);
  }
}

// Returns nothing on success and a message on failure. Objects placed before the bad one stay in
// the world, and the one being built stays inactive, since its builder did not reach the final
// SetActive. An unknown kind is logged and skipped without failing the road.
std::optional<std::string> PlaceRoadObjects(eng::World& world,
                                            const std::vector<Road::Data::RoadObject>& objects,
                                            Road::UI::Progressbar* bar) {
  std::string error;
  if (!Looks(&error)) return std::string(kLooksFile) + ": " + error;
  // Holds the inactive effect templates of boxes and balls, apart from the objects that use them,
  // so a template does not vanish with its box.
  auto* effects = world.CreateObject("ObjectEffects");
  try {
    for (const auto& entry : objects) {
      if (entry.kind == "coin" || entry.kind == "coin_silver" || entry.kind == "fuel")
        PlaceCollectable(world, entry, bar);
      else if (entry.kind == "box")
        PlaceBox(world, entry, &effects->transform());
      else if (entry.kind == "ball")
        PlaceBall(world, entry, &effects->transform());
      else if (entry.kind == "crane")
        PlaceCrane(world, entry);
      else if (entry.kind == "flying")
        PlaceFlier(world, entry);
      else
        eng::Log::Error("Road object of unknown kind left out: " + entry.kind);
    }
  } catch (const Content::TemplateError& e) {
    return e.message;
  }
  return std::nullopt;
}

}  // namespace Builders
