// Dropdown: a caption showing the chosen option; a tap opens a list of the options under it
// (over everything else on its canvas) and a tap on an option chooses it and closes the
// list; a tap anywhere else closes it too. `value` is the index of the chosen option.
// Choosing a different option raises onValueChanged once with the new index;
// SetValueWithoutNotify and choosing the current option raise nothing; onItemChosen is raised
// for every option tapped, the current one too. The list is made of objects under the canvas
// while open and destroyed when closed. With sprites the list and its items are drawn with
// them (a game's own panels), and an option's image shows left of its text.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

namespace eng {

class Dropdown : public ComponentT<Dropdown>, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    SpritePtr image;
  };

  Ref<Text> captionText;  // none: no caption is shown
  std::vector<OptionData> options;
  Event<int> onValueChanged;
  Event<int> onItemChosen;
  bool interactable = true;

  // The look of the open list, canvas units.
  float itemHeight = 80;
  float itemFontSize = 40;
  Color itemColor = Color::Hex(0xffffff);
  Color selectedItemColor = Color::Hex(0xffd54a);
  Color itemTextColor = Color::Hex(0x333333);
  SpritePtr listSprite, itemSprite, selectedItemSprite;  // none: plain rectangles
  float listPadding = 0;  // around the items, inside the list's sprite

  int value() const { return value_; }
  // Clamped to the options; raises onValueChanged when the value changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& more);
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  // The open list's item objects, top first; empty when closed.
  std::vector<Object*> items() const;

  void OnPointerClick(PointerEventData& e) override;
  void VisitRefs(RefVisitor& v) override { v(captionText); }

 protected:
  void OnDisable() override { Hide(); }

 private:
  void Set(int index, bool notify);
  Object* MakeItem(Object& list, int index, float width);

  int value_ = 0;
  Ref<Object> list_, blocker_;
};

}  // namespace eng
