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
    owner->SetValue(index);
    owner->Hide();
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

RectTransform* AddRect(Object& obj, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  auto* rt = obj.AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->pivot = pivot;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

}  // namespace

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

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (!captionText) return;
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
  if (IsExpanded() || !canvas || options.empty()) return;
  Transform& root = canvas->transform();
  Vec2 size = canvas->size();

  // Anchored at the canvas's bottom left, positions below are canvas coordinates.
  Object* blocker = world().CreateObject("Blocker", &root);
  AddRect(*blocker, {0, 0}, {0, 0}, {0, 0}, size);
  blocker->AddComponent<Image>()->color = {0, 0, 0, 0};
  blocker->AddComponent<DropdownBlocker>()->owner = this;
  blocker_ = blocker;

  Rect at = rt->canvasRect();
  Object* list = world().CreateObject("Dropdown List", &root);
  float height = itemHeight * float(options.size());
  AddRect(*list, {0, 0}, {0, 1}, {at.x, at.y}, {at.width, height});
  list->AddComponent<Image>()->color = itemColor;
  for (int i = 0; i < int(options.size()); ++i) MakeItem(*list, i, at.width);
  list_ = list;
}

Object* Dropdown::MakeItem(Object& list, int index, float width) {
  Object* item = world().CreateObject("Item " + std::to_string(index), &list.transform());
  AddRect(*item, {0, 1}, {0, 1}, {0, -itemHeight * float(index)}, {width, itemHeight});
  item->AddComponent<Image>()->color = index == value_ ? selectedItemColor : itemColor;
  auto* handler = item->AddComponent<DropdownItem>();
  handler->owner = this;
  handler->index = index;

  Object* label = world().CreateObject("Item Label", &item->transform());
  label->AddComponent<RectTransform>()->Stretch();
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
