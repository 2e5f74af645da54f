#include "Scripts/Road/Utils/CullingSystem.h"

#include "Scripts/Road/Utils/CullingObject.h"
#include "engine/core/Object.h"

namespace Road::Utils {

void CullingSystem::OnTriggerEnter2D(eng::Collider2D& other) {
  if (auto* section = other.object().GetComponent<CullingObject>()) section->SetVisible(true);
}

void CullingSystem::OnTriggerExit2D(eng::Collider2D& other) {
  if (auto* section = other.object().GetComponent<CullingObject>()) section->SetVisible(false);
}

}  // namespace Road::Utils
