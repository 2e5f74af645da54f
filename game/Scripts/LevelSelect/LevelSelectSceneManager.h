// LevelSelectSceneManager: the road selection screen. A carousel of road cards; a tap on the
// middle card starts that road from its beginning, a tap on a side card moves by one, and the
// back button returns to the garage. The middle road is remembered for the run, not stored.
#pragma once

#include <vector>

#include "Scripts/CarSelect/CarouselController.h"
#include "Scripts/LevelSelect/LevelSelectItem.h"

namespace LevelSelect {

class LevelSelectSceneManager
    : public CarSelect::CarouselController<LevelSelectSceneManager, LevelSelectItem> {
 public:
  static inline int currentLevel = 0;
  std::vector<eng::Ref<LevelSelectItem>> levels;  // one card template per road

  void OnBackClick();
  void InitLevels();
  void ClickOnLevel(LevelSelectItem& level);
  void EnableSwipe();
  void DisableSwipe();

  void VisitRefs(eng::RefVisitor& v) override {
    CarouselController::VisitRefs(v);
    for (auto& t : levels) v(t);
  }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace LevelSelect
