/*
 * Keeps a chosen index in step with a caption and builds a temporary list of options on the
 * canvas. Show() creates a full-canvas blocker and then the list, each tied back to the dropdown;
 * a tap on an item goes through SetValue() and then Hide(), a tap on the blocker straight to
 * Hide(). The `list_` reference doubles as the open flag. Items copy the options when the list is
 * built, so later changes to the options show at the next opening.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// One entry of the open list: a tap chooses its option.
class DropdownItem : public ComponentT<DropdownItem>, public IPointerClickHandler {
 public:
  Ref<Dropdown> owner;
  int index = 0;
  void OnPointerClick(PointerEventData&) override {
    if (!owner) return;
    // A local reference, because Hide() asks the world to destroy the list that this item, and so
    // `owner`, belongs to.
    Ref<Dropdown> dropdown = owner;
    dropdown->SetValue(index);
    dropdown->Hide();
    if (dropdown) dropdown->onItemChosen.Raise(index);
  }
};

// Covers the canvas under the open list, so a tap beside the list closes it.
class DropdownBlocker : public ComponentT<DropdownBlocker>, public IPointerClickHandler {
 public:
  Ref<Dropdown> owner;
  void OnPointerClick(PointerEventData&) override {
    if (owner) owner->Hide();
  }
};

// Both anchors sit at one point, so `size` is the full size and `position` places the pivot
// relative to that point.
RectTransform* AddRect(Object& obj, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  auto* rt = obj.AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->pivot = pivot;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

}  // namespace

// With three options, 7 becomes 2 and -1 becomes 0; with none the value is 0. The value and
// caption are updated before the event, so listeners read the new state.
void Dropdown::Set(int index, bool notify) {
  int clamped = options.empty() ? 0 : std::clamp(index, 0, int(options.size()) - 1);
  bool changed = clamped != value_;
  value_ = clamped;
  RefreshShownValue();
  if (notify && changed) onValueChanged.Raise(value_);
}

void Dropdown::SetValue(int index) {
  Set(index, true);
}
void Dropdown::SetValueWithoutNotify(int index) {
  Set(index, false);
}

// The value returns to 0 without raising onValueChanged.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back({t, nullptr});
  // The value stays as it was, but the caption may change: the first option added to an empty list
  // becomes the shown one at value 0.
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (!captionText) return;
  // `options` is public and can shrink without the value being clamped, so the index is checked
  // again here.
  bool has = value_ >= 0 && value_ < int(options.size());
  captionText->text = has ? options[value_].text : std::string();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!interactable) return;
  if (IsExpanded())
    Hide();
  else
    Show();
}

void Dropdown::Show() {
  auto* rt = object().GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->canvas() : nullptr;
  // Opening needs a canvas to hold the list and at least one option; otherwise the call does
  // nothing.
  if (IsExpanded() || !canvas || options.empty()) return;
  Transform& root = canvas->transform();
  Vec2 size = canvas->size();

  // Anchored at the canvas's bottom left, positions below are canvas coordinates.
  Object* blocker = world().CreateObject("Blocker", &root);
  AddRect(*blocker, {0, 0}, {0, 0}, {0, 0}, size);
  // Invisible, but the UI raycast tests graphics only, so without an image the blocker would
  // receive no taps.
  blocker->AddComponent<Image>()->color = {0, 0, 0, 0};
  blocker->AddComponent<DropdownBlocker>()->owner = this;
  blocker_ = blocker;

  Rect at = rt->canvasRect();
  Object* list = world().CreateObject("Dropdown List", &root);
  const float pad = listPadding;
  float height = itemHeight * float(options.size()) + 2 * pad;
  // The pivot is the list's top left corner, placed at the dropdown's bottom left, so the list
  // hangs below it. Three items of 80 with padding 10 make it 260 high.
  AddRect(*list, {0, 0}, {0, 1}, {at.x, at.y}, {at.width, height});
  auto* back = list->AddComponent<Image>();
  back->color = listSprite ? Color::Hex(0xffffff) : itemColor;
  back->sprite = listSprite;
  for (int i = 0; i < int(options.size()); ++i) MakeItem(*list, i, at.width - 2 * pad);
  list_ = list;
}

Object* Dropdown::MakeItem(Object& list, int index, float width) {
  Object* item = world().CreateObject("Item " + std::to_string(index), &list.transform());
  // Measured down from the list's top left: with height 80 and no padding, item 2 sits at y =
  // -160.
  AddRect(*item, {0, 1}, {0, 1}, {listPadding, -listPadding - itemHeight * float(index)},
          {width, itemHeight});
  const bool chosen = index == value_;
  auto* back = item->AddComponent<Image>();
  back->sprite = chosen ? selectedItemSprite : itemSprite;
  back->color = back->sprite ? Color::Hex(0xffffff) : chosen ? selectedItemColor : itemColor;
  if (!back->sprite && !chosen && listSprite) back->color.a = 0;  // the list's panel shows
  auto* handler = item->AddComponent<DropdownItem>();
  handler->owner = this;
  handler->index = index;

  // For an item height of 80 the picture box is 78.4 by 56 and starts at x = 16, so it ends at
  // 94.4.
  const float imageSide = options[index].image ? itemHeight * 0.7f : 0;
  if (options[index].image) {
    Object* picture = world().CreateObject("Item Image", &item->transform());
    AddRect(*picture, {0, 0.5f}, {0, 0.5f}, {itemHeight * 0.2f, 0}, {imageSide * 1.4f, imageSide});
    auto* image = picture->AddComponent<Image>();
    image->sprite = options[index].image;
    image->preserveAspect = true;
    image->raycastTarget = false;
  }
  Object* label = world().CreateObject("Item Label", &item->transform());
  auto* labelRect = label->AddComponent<RectTransform>();
  labelRect->Stretch();
  if (imageSide > 0) {  // the text keeps to the right of the picture
    // Continuing that example, the text starts at 102.4, 8 units after the picture. Shrinking the
    // stretched rectangle by `left` and shifting it by half of that moves the left edge only.
    const float left = itemHeight * 0.3f + imageSide * 1.4f;
    labelRect->anchoredPosition = {left / 2, 0};
    labelRect->sizeDelta = {-left, 0};
  }
  auto* text = label->AddComponent<Text>();
  text->text = options[index].text;
  text->fontSize = itemFontSize;
  text->color = itemTextColor;
  text->raycastTarget = false;
  return item;
}

void Dropdown::Hide() {
  if (list_) world().Destroy(list_.get());
  if (blocker_) world().Destroy(blocker_.get());
  // Cleared at once, so IsExpanded() turns false and a second Hide() finds nothing to destroy.
  list_ = nullptr;
  blocker_ = nullptr;
}

std::vector<Object*> Dropdown::items() const {
  std::vector<Object*> out;
  if (!list_) return out;
  for (Transform* child : list_->transform().children()) out.push_back(&child->object());
  return out;
}

}  // namespace eng
