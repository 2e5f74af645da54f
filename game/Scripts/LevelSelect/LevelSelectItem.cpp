/*
 * Hooks the card's own UIButtonScale, if it has one, so that a click runs OnPlayClick.
 */
#include "Scripts/LevelSelect/LevelSelectItem.h"

#include "Utils/UIButtonScale.h"
#include "engine/core/Object.h"

namespace LevelSelect {

void LevelSelectItem::Awake() {
  if (auto* button = object().GetComponent<UIButtonScale>())
    button->onClick.Add(this, [this](UIButtonScale&) { OnPlayClick(); });
}

}  // namespace LevelSelect
