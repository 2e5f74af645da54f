// Box2DMirror: a bare Box2D world holding copies of every body, fixture and joint of another
// one (not changed; Box2D has no const getters), the yardstick for what the engine adds on top of
// Box2D: the same bodies stepped with no components, no contact reports and no transforms.
#pragma once

#include <box2d/box2d.h>

#include <memory>

namespace bench {

struct MirrorCounts {
  int bodies = 0, fixtures = 0, joints = 0, skippedJoints = 0;
};

std::unique_ptr<b2World> MirrorWorld(b2World& from, MirrorCounts* counts = nullptr);

}  // namespace bench
