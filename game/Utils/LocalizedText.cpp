/*
 * Each refresh sends a numbered lookup, and its answer reaches the text only if no newer lookup
 * has started since. Enabling, a locale change and a new entry all lead to that same refresh.
 */
#include "Utils/LocalizedText.h"

#include "engine/core/Object.h"
#include "engine/services/Localization.h"

namespace Utils {

void LocalizedText::SetEntry(std::string table, std::string key) {
  tableName = std::move(table);
  entryKey = std::move(key);
  Refresh();
}

void LocalizedText::OnEnable() {
  eng::Localization::SelectedLocaleChanged.Add(this, &LocalizedText::OnLocaleChanged);
  Refresh();
}

void LocalizedText::OnDisable() {
  eng::Localization::SelectedLocaleChanged.Remove(this, &LocalizedText::OnLocaleChanged);
}

void LocalizedText::Refresh() {
  if (entryKey.empty()) return;
  const uint64_t request = ++latestRequest_;
  // The answer may come after this component is gone, so the callback tests a handle rather than
  // using a bare pointer.
  eng::Ref<LocalizedText> self = this;
  eng::Localization::GetLocalizedString(tableName, entryKey)
      .Completed([self, request](const std::string& value) {
        if (self) self->Show(request, value);
      });
}

void LocalizedText::Show(uint64_t request, const std::string& value) {
  if (request != latestRequest_) return;
  eng::Text* target = text ? text.get() : object().GetComponent<eng::Text>();
  if (target) target->text = value;
}

}  // namespace Utils
