// LocalizedText: keeps a Text showing one entry of a localization table in the selected
// language. The text changes a frame or so after activation and after every change of
// locale (lookups answer in a later frame); until then it shows what it showed before.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/LocalizationLocale.h"
#include "engine/ui/Text.h"

namespace Utils {

class LocalizedText : public eng::ComponentT<LocalizedText> {
 public:
  std::string tableName;
  std::string entryKey;
  eng::Ref<eng::Text> text;  // none: the Text on this object

  // Points at another entry and shows it.
  void SetEntry(std::string table, std::string key);
  void Refresh();

  void VisitRefs(eng::RefVisitor& v) override { v(text); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLocaleChanged(const eng::Locale&) { Refresh(); }
  void Show(uint64_t request, const std::string& value);

  // Answers can overtake each other across a locale change; only the newest is shown.
  uint64_t latestRequest_ = 0;
};

}  // namespace Utils
