// RespawnPointsHolder: the parent of a road's respawn points. It gathers them when created
// and picks the one nearest to where a run was lost. What a road remembers across its own
// reloads lives in its statics, in memory only: whether the next start is a continue after
// an advert, and where it continues from.
#pragma once

#include <vector>

#include "Scripts/Road/Respawn/RespawnPoint.h"
#include "engine/core/Math.h"

namespace Road::Respawn {

class RespawnPointsHolder : public eng::ComponentT<RespawnPointsHolder> {
 public:
  static inline RespawnPointsHolder* Instance = nullptr;  // the holder created last
  static inline eng::Vec2 currentPos;
  static inline bool isRespawn = false;

  std::vector<eng::Ref<RespawnPoint>> points;  // hierarchy order, active ones only

  // Stores the nearest point's position in currentPos; of two equally near points the
  // earlier one wins. Without any point currentPos keeps its value.
  void GetClosest(eng::Vec2 point);

  void VisitRefs(eng::RefVisitor& visit) override {
    for (auto& p : points) visit(p);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Road::Respawn
