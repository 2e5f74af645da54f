// UIButtonScale: a UI button that grows by `scale` while a finger holds it and reports a
// click only when a press that began on it is released over it (sliding off cancels, sliding
// back re-arms). As a toggle (`isToogle`) it flips `toogleState` before `onClick` is raised
// and shows `toogledSprite` or `normalSprite` on the Image of its own object; a one-way toggle
// (`isOneWay`) can only be switched on by presses. Whoever sets `toogleState` directly calls
// UpdateUI() afterwards. A button hidden while pressed lets go of the press and is back at
// its size when it shows again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PointerEvents.h"

class UIButtonScale : public eng::ComponentT<UIButtonScale>,
                      public eng::IPointerDownHandler,
                      public eng::IPointerUpHandler,
                      public eng::IPointerEnterHandler,
                      public eng::IPointerExitHandler {
 public:
  // Copies of the button (templates) keep the listeners bound to the original.
  eng::Event<UIButtonScale&> onClick;
  float scale = 1.2f;
  eng::Vec3 startScale;
  eng::Vec3 scaleEffect;
  bool canClick = false;
  bool pointerDown = false;
  bool IsMe = true;
  eng::Ref<eng::Transform> objectTransform;  // the button's own when IsMe
  bool isToogle = false;
  bool isOneWay = false;
  eng::SpritePtr normalSprite;
  eng::SpritePtr toogledSprite;
  bool toogleState = false;

  void UpdateUI();
  void SetToogleState(bool value);
  void ChangeToogleState();

  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void OnPointerEnter(eng::PointerEventData& e) override;
  void OnPointerExit(eng::PointerEventData& e) override;

  void VisitRefs(eng::RefVisitor& v) override { v(objectTransform); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  void ScaleTo(eng::Vec3 s);
};
