// Confetti: a shower of paper bits over the whole of its own (stretched) rectangle. Play()
// lets kPieces bits in the game's colours flutter down from above the top edge to below the
// bottom one, each turning and drifting sideways, over a few seconds; they are gone after.
// The same shower every time (a fixed seed), so screenshots compare.
#pragma once

#include "engine/core/Component.h"

namespace Rewards {

class Confetti : public eng::ComponentT<Confetti> {
 public:
  static constexpr int kPieces = 70;
  static constexpr float kLongest = 4.5f;  // seconds from the first bit to the last one gone

  void Play();
  int piecesFalling() const;
};

}  // namespace Rewards
