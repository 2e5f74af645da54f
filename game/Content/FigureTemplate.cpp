// The driver figure's template: a root with the figure's own part, collider and a kinematic
// body, its fourteen pieces as a tree (limbs hang from the torso at their joints), and the
// pieces that fall off in a crash: each has a body of its own, not simulated until the road
// switches it on, and a joint to the root listed in jointsToBreak.
#include <map>

#include "Content/PartTemplates.h"
#include "Scripts/Car/Dummy.h"
#include "Scripts/Car/Items/CarItem.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace Content {

namespace {

using Renderer = Car::Dummy::Renderer;

Renderer* Slot(Car::Dummy& d, const std::string& name) {
  const std::map<std::string, Renderer*> slots = {{"Head", &d.HeadSpriteRenderer},
                                                  {"Body", &d.BodySpriteRenderer},
                                                  {"RightHand1", &d.RightHand1SpriteRenderer},
                                                  {"RightHand2", &d.RightHand2SpriteRenderer},
                                                  {"RightHand3", &d.RightHand3SpriteRenderer},
                                                  {"LeftHand1", &d.LeftHand1SpriteRenderer},
                                                  {"LeftHand2", &d.LeftHand2SpriteRenderer},
                                                  {"LeftHand3", &d.LeftHand3SpriteRenderer},
                                                  {"RightLeg1", &d.RightLeg1SpriteRenderer},
                                                  {"RightLeg2", &d.RightLeg2SpriteRenderer},
                                                  {"RightLeg3", &d.RightLeg3SpriteRenderer},
                                                  {"LeftLeg1", &d.LeftLeg1SpriteRenderer},
                                                  {"LeftLeg2", &d.LeftLeg2SpriteRenderer},
                                                  {"LeftLeg3", &d.LeftLeg3SpriteRenderer}};
  auto it = slots.find(name);
  return it == slots.end() ? nullptr : it->second;
}

struct FigureBuild {
  PartTemplates& t;
  Car::Dummy& dummy;
  eng::Rigidbody2D& rootBody;
  int pieces = 0;

  void Joint(eng::Object& piece, const JsonField& f) {
    auto* body = piece.AddComponent<eng::Rigidbody2D>();
    body->SetSimulated(false);
    const std::string kind = f["joint"].String();
    eng::Joint2D* joint = nullptr;
    if (kind == "fixed")
      joint = piece.AddComponent<eng::FixedJoint2D>();
    else if (kind == "hinge")
      joint = piece.AddComponent<eng::HingeJoint2D>();
    else
      f["joint"].Fail("expected fixed or hinge");
    joint->connectedBody = &rootBody;
    dummy.jointsToBreak.emplace_back(joint);
  }

  void Piece(const JsonField& f, eng::Transform& parent, float parentAngle) {
    const std::string name = f["name"].String();
    Renderer* slot = Slot(dummy, name);
    if (!slot) f["name"].Fail("unknown figure piece '" + name + "'");
    if (*slot) f["name"].Fail("piece '" + name + "' appears twice");
    auto* o = t.world().CreateObject(name, &parent);
    o->transform().SetLocalPosition(f.Has("at") ? f["at"].Point() : eng::Vec2{});
    const float angle = f.Has("angle") ? f["angle"].Number() : parentAngle;
    o->transform().SetLocalEulerZ(angle - parentAngle);
    auto* renderer = o->AddComponent<eng::SpriteRenderer>();
    renderer->sprite =
        t.Sprite(f["sprite"], f.Has("pivot") ? f["pivot"].Point() : eng::Vec2{.5f, .5f});
    // The torso and limbs sit in the car; the face stays in front of every part.
    renderer->sortingLayerName =
        slot == &dummy.HeadSpriteRenderer ? CarLayers::kFigureFront : CarLayers::kFigure;
    renderer->sortingOrder = static_cast<int16_t>(f.Has("order") ? f["order"].Int() : 0);
    *slot = renderer;
    ++pieces;
    if (f.Has("collider")) AddCollider(*o, f["collider"]);
    if (f.Has("joint")) Joint(*o, f);
    if (f.Has("children")) {
      const JsonField children = f["children"];
      for (size_t i = 0; i < children.Size(); ++i) Piece(children.At(i), o->transform(), angle);
    }
  }
};

}  // namespace

eng::Ref<eng::Object> PartTemplates::Figure(const std::string& file) {
  return Guarded([&]() -> eng::Object* {
    const nlohmann::json doc = Read(file);
    const JsonField top{doc, file, ""};
    auto* root = world_.CreateTemplate(top.Has("name") ? top["name"].String() : "Dummy");
    if (top.Has("scale")) {
      const float s = top["scale"].Positive();
      root->transform().SetLocalScale({s, s, s});
    }
    auto* body = root->AddComponent<eng::Rigidbody2D>();
    body->SetBodyType(eng::RigidbodyType2D::Kinematic);  // the road makes it dynamic
    AddCollider(*root, top["collider"]);
    auto* item = root->AddComponent<Car::Items::CarItem>();
    item->itemData = figureRecord_;
    // In front of the car's parts, as the face is: they show whether the driver is fastened.
    item->screwsTransform = &AddScrews(
        *this, *root, top["screws"],
        top.Has("screwSortingGroup") && top["screwSortingGroup"].Bool(), CarLayers::kFigureFront);
    // The figure takes no orders from the car's counter, so its screws get theirs here: above
    // every piece of the figure, the face included, or a child building from an empty car
    // sees nowhere to start.
    if (top.Has("screwOrder")) {
      auto* group = item->screwsTransform->object().GetComponent<eng::SortingGroup>();
      if (!group) top["screwOrder"].Fail("needs \"screwSortingGroup\": true");
      group->SetEnabled(true);
      group->sortingOrder = static_cast<int16_t>(top["screwOrder"].Int());
    }
    auto* dummy = root->AddComponent<Car::Dummy>();
    dummy->carItem = item;
    FigureBuild build{*this, *dummy, *body};
    const JsonField pieces = top["pieces"];
    for (size_t i = 0; i < pieces.Size(); ++i) build.Piece(pieces.At(i), root->transform(), 0);
    if (build.pieces != 14)
      pieces.Fail("expected the fourteen figure pieces, found " + std::to_string(build.pieces));
    return root;
  });
}

}  // namespace Content
