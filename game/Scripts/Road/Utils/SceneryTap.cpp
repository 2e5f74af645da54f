/*
 * Turns a new touch that no UI control takes into a world point, finds the topmost active picture
 * whose bounds contain it, and answers with that target's sound, shake and scale punch. Fingers
 * that land in the same frame are handled one by one.
 */
#include "Scripts/Road/Utils/SceneryTap.h"

#include "Utils/Managers/SoundManager.h"
#include "Utils/NoShake.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace Road::Utils {
namespace {

// The sorting layer decides first; the order counts only between pictures on the same layer.
bool Above(const eng::SpriteRenderer& a, const eng::SpriteRenderer& b) {
  const int la = eng::SortingLayers::IndexOf(a.sortingLayerName);
  const int lb = eng::SortingLayers::IndexOf(b.sortingLayerName);
  return la != lb ? la > lb : a.sortingOrder > b.sortingOrder;
}

}  // namespace

const SceneryTap::Target* SceneryTap::TargetAt(eng::Vec2 world) const {
  const Target* best = nullptr;
  for (const Target& t : targets) {
    const eng::SpriteRenderer* r = t.picture.get();
    if (!r || !r->isActiveAndEnabled() || !r->bounds().Contains(world)) continue;
    // Above is strict, so on a full tie the earlier entry in targets wins.
    if (!best || Above(*r, *best->picture.get())) best = &t;
  }
  return best;
}

void SceneryTap::Answer(const Target& target) {
  eng::SpriteRenderer* r = target.picture.get();
  if (!r) return;
  eng::Log::Info("Scenery tapped: " + target.name);
  SoundManager::Play(target.sound, 0.8f, 1);
  eng::Transform& t = r->transform();
  ::Utils::ShakeNo(t, wiggleDegrees);
  // The punch starts from the rest size, whatever scale an earlier punch still running has left.
  t.SetLocalScale(target.restScale);
  eng::DOPunchScale(t, target.restScale * 0.12f, 0.4f, 6);
}

void SceneryTap::Update() {
  const eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  const eng::EventSystem* events = eng::EventSystem::current();
  for (const eng::Touch& touch : eng::Input::touches()) {
    if (touch.phase != eng::TouchPhase::Began) continue;
    if (events && events->RaycastUi(touch.position)) continue;  // a control's
    const eng::Vec2 at = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0}).xy();
    if (const Target* target = TargetAt(at)) Answer(*target);
  }
}

}  // namespace Road::Utils
