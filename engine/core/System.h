// System: an engine module that takes part in the frame (input, physics, tweens, drawing,
// UI, audio). The World calls the phases of every system in the order systems were added.
#pragma once

namespace eng {

class World;

class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame(World&) {}          // before first-frame steps: input
  virtual void PhysicsStep(World&, float) {}  // once per fixed step, after FixedUpdate
  virtual void AfterRoutines(World&) {}       // after routines: tweens
  virtual void Render(World&) {}              // after LateUpdate: drawing
  virtual void ImmediateUi(World&) {}         // with OnGUI
  virtual void EndFrame(World&) {}            // after destruction and scene loads
  virtual void BeforeSceneUnload(World&) {}   // a scene load is about to clear the scene
  virtual void AfterSceneUnload(World&) {}    // the old scene is gone, the next not yet built
};

}  // namespace eng
