/*
 * Turns each live particle of the object's ParticleSystem into one DrawItem on the renderer's
 * sorting layer and order.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SortingLayers.h"

namespace eng {

void ParticleSystemRenderer::SubmitDrawItems(DrawList& list) {
  auto* system = object().GetComponent<ParticleSystem>();
  // The width divides the particle size below, so zero is refused.
  if (!sprite || !system || sprite->size().x <= 0) return;
  // World-space particles already hold world positions, so they get the identity.
  Affine space =
      system->simulationSpace == SimulationSpace::Local ? transform().localToWorld() : Affine{};
  Vec2 size = sprite->size();
  Rect local{-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
  int layer = SortingLayers::IndexOf(sortingLayerName);
  for (const Particle& p : system->particles()) {
    // A sprite 2 wide and 3 high at size 1 gets scale 0.5, which makes it 1 by 1.5.
    float scale = system->SizeAt(p) / size.x;
    DrawItem item;
    item.sprite = sprite.get();
    item.toWorld = space * Affine::Trs(p.position, 0, {scale, scale, 1});
    item.local = local;
    item.color = system->ColorAt(p);
    item.objectLayer = object().layer();
    list.Add(item, layer, sortingOrder, item.toWorld.tz);
  }
}

}  // namespace eng
