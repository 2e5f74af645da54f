// DeletePopup: the grown-up's confirmation before a slot goes back to its default car. The
// panel pops in (slightly past its size, then back) over a dimming backdrop.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace CarSelect {

class DeletePopup : public eng::ComponentT<DeletePopup> {
 public:
  eng::Ref<eng::Object> blackBg;
  eng::Ref<eng::Object> popupBg;
  float upScaleDuration = 0.4f;
  float downScaleDuration = 0.2f;
  eng::Vec3 popupStartScale{1, 1, 1};

  void Show();
  void Hide();

  void VisitRefs(eng::RefVisitor& v) override {
    v(blackBg);
    v(popupBg);
  }

 protected:
  void Awake() override;
};

}  // namespace CarSelect
