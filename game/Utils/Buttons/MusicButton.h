// MusicButton: the music on/off toggle, beside the UIButtonScale of its object. On creation
// the button is made to show the music's mute state (toggled = muted). Bind OnClick to the
// button's onClick: it plays the click and mutes the music exactly when the button is toggled.
// Does nothing while no SoundManager is registered.
#pragma once

#include "Utils/UIButtonScale.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Utils::Buttons {

class MusicButton : public eng::ComponentT<MusicButton> {
 public:
  eng::Ref<UIButtonScale> uiButtScale;

  void OnClick(UIButtonScale& buttonScale);

  void VisitRefs(eng::RefVisitor& v) override { v(uiButtScale); }

 protected:
  void Awake() override;
};

}  // namespace Utils::Buttons
