// Box2DMirror: a bare Box2D world holding copies of every body, fixture and joint of another
// engine's (not changed; Box2D has no const getters), the yardstick for what the engine adds on top
// of Box2D: the same bodies stepped with no components, no contact reports and no transforms.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {
class PhysicsSystem;
}

namespace bench {

struct MirrorCounts {
  int bodies = 0, fixtures = 0, joints = 0, skippedJoints = 0;
};

// The copy filters contacts by the engine's layer matrix, as the engine's world does, through
// the plainest filter Box2D allows (a mask lookup per pair), so that both sides test the same
// pairs.
class LayerFilter final : public b2ContactFilter {
 public:
  struct Layer {
    int layer = 0;
    uint32_t mask = ~0u;
  };
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  std::vector<std::unique_ptr<Layer>>
      layers;  // one per copied fixture, pointed at by its user data
};

struct Mirror {
  std::unique_ptr<LayerFilter> filter;  // declared first: the world goes before it
  std::unique_ptr<b2World> world;
  MirrorCounts counts;
  std::unordered_map<b2Body*, b2Body*> bodies;    // the engine's body -> its copy
  std::unordered_map<b2Joint*, b2Joint*> joints;  // the engine's joint -> its copy
  std::unordered_set<b2Joint*> uncopied;          // the engine's joints of kinds not copied

  // Brings every copied body to its original's velocities and motor speeds, and its pose too
  // when the two have drifted more than `tolerance` world units apart, so that both worlds go
  // on from the same state without the copy paying for a teleport every frame; a body that is
  // not dynamic follows every move, as code moves it in the engine. Bodies and joints the
  // engine has made or lost since the last call are copied or dropped first (Reconcile): a
  // copy that kept a collected coin or a broken ball would step more than the engine does.
  void Follow(eng::PhysicsSystem& from, float tolerance = 0.001f);
  void Reconcile(eng::PhysicsSystem& from);
};

Mirror MirrorWorld(eng::PhysicsSystem& from);

}  // namespace bench
