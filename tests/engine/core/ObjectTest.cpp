/*
 * Covers how objects are copied, referred to, moved and searched within a world. A small component
 * with two references and a value serves as the probe. References follow a copied hierarchy into
 * the copy and turn empty when their target is destroyed, which happens at the end of a frame, not
 * at the call.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using eng::Ref;
using eng::Vec3;
using eng::World;

namespace {
class Holder : public eng::ComponentT<Holder> {
 public:
  Ref<eng::Transform> target;
  Ref<Holder> peer;
  int value = 0;
  // Presents each reference so that copying can redirect it into the new hierarchy. A Ref field
  // left out here would not be reached; the plain value needs no visit.
  void VisitRefs(eng::RefVisitor& v) override {
    v(target);
    v(peer);
  }
};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Object, TemplatesCopyWithReferencesPointingIntoTheCopy) {
  World world;
  auto* tmpl = world.CreateTemplate("wheel");
  auto* hub = world.CreateObject("hub", &tmpl->transform());
  auto* h = tmpl->AddComponent<Holder>();
  h->value = 7;
  h->target = &hub->transform();
  h->peer = hub->AddComponent<Holder>();
  EXPECT_EQ(world.FindObjectOfType<Holder>(), nullptr) << "templates are not in the scene";

  auto* copy = world.Instantiate(*tmpl);
  auto* ch = copy->GetComponent<Holder>();
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->value, 7);
  // The copy's own hub, not the template's, although the field was set to the latter.
  EXPECT_EQ(ch->target.get(), copy->transform().GetChild(0));
  EXPECT_EQ(ch->peer.get(), copy->transform().GetChild(0)->object().GetComponent<Holder>());
  // The copy and its hub hold one each; the two in the template are not counted.
  EXPECT_EQ(world.FindObjectsOfType<Holder>().size(), 2u);
}

TEST(Object, WeakHandlesReadAsNoneOnceTheTargetIsGone) {
  World world;
  auto* obj = world.CreateObject("box");
  Ref<eng::Object> objRef = obj;
  Ref<Holder> compRef = obj->AddComponent<Holder>();
  Ref<eng::Transform> tRef = &obj->transform();
  world.Destroy(obj);
  EXPECT_TRUE(objRef && compRef && tRef) << "still alive until the end of the frame";
  world.Step();
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(tRef);
  // A new entity reusing the slot must not revive the old handle.
  world.CreateObject("other")->AddComponent<Holder>();
  EXPECT_FALSE(compRef);
}

TEST(Object, ReparentingKeepsWorldPosition) {
  World world;
  auto* a = world.CreateObject("a");
  a->transform().SetLocalPosition({10, 0, 0});
  a->transform().SetLocalEulerZ(90);
  a->transform().SetLocalScale({2, 2, 1});
  auto* b = world.CreateObject("b");
  b->transform().SetLocalPosition({4, 6, 0});
  b->transform().SetParent(&a->transform());
  ExpectNear(b->transform().position(), {4, 6, 0});
  // Seen from a, b lies at (-6, 6). Turning that back by 90 degrees gives (6, 6), and dividing by
  // the scale of 2 gives (3, 3).
  ExpectNear(b->transform().localPosition(), {3, 3, 0});
  EXPECT_NEAR(b->transform().eulerZ(), 0, 1e-4f);
  ExpectNear(b->transform().lossyScale(), {1, 1, 1});
  EXPECT_FALSE(a->transform().SetParent(&b->transform())) << "no cycles";
}

TEST(Object, HierarchySearchIsDepthFirstAndHonoursActiveFlag) {
  World world;
  auto* root = world.CreateObject("root");
  auto* first = world.CreateObject("first", &root->transform());
  auto* deep = world.CreateObject("deep", &first->transform());
  auto* second = world.CreateObject("second", &root->transform());
  // Components are added in an order unlike the tree's, so the result below can only come from
  // walking the hierarchy.
  for (auto* o : {second, deep, first, root}) o->AddComponent<Holder>()->value = o->name().size();
  second->SetActive(false);
  std::vector<std::string> names;
  for (auto* h : root->GetComponentsInChildren<Holder>()) names.push_back(h->object().name());
  EXPECT_EQ(names, (std::vector<std::string>{"root", "first", "deep"}));
  EXPECT_EQ(root->GetComponentsInChildren<Holder>(true).size(), 4u);
  first->transform().SetSiblingIndex(1);
  // Moving first to index 1 puts second ahead of it, so the walk now goes root, second, first,
  // deep.
  EXPECT_EQ(root->GetComponentsInChildren<Holder>(true)[1]->object().name(), "second");
}
