// PopupBase: a popup of the road scene. Its visuals live under `content`, hidden until the
// popup opens. Both buttons leave the scene: back to the road selection, or the same road
// again from its start.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Road::UI {

class PopupBase : public eng::ComponentT<PopupBase> {
 public:
  eng::Ref<eng::Object> content;

  virtual void OpenPopup();
  void ClosePopup();
  void OnBackClick();
  void OnRestartClick();
  bool isOpen() const { return content && content->activeSelf(); }

  void VisitRefs(eng::RefVisitor& v) override { v(content); }

 protected:
  void Awake() override;
  // The entry both popups share: the buttons shrink to nothing, the panel rises to y 30 (a UI
  // panel's anchored y; lower, or the panel smaller, where the screen is too short to keep 24
  // units above and below it) over `time`, then the buttons grow back one after the other,
  // 0.3 s apart, in the order given.
  static void AnimateEntry(eng::Transform* bg, std::vector<eng::Transform*> buttons, eng::Ease ease,
                           float time);
};

}  // namespace Road::UI
