/*
 * Waits in a coroutine for the localization service, then rebuilds the dropdown's options in the
 * order of AvailableLocales. An option's index is therefore also the locale's index, which
 * LocaleSelected relies on when the player picks one. The listener added at the end of the fill is
 * taken off again on destruction.
 */
#include "Scripts/Tools/ChangeLocaleDropDown.h"

#include "engine/services/Localization.h"

namespace Tools {

void ChangeLocaleDropDown::LocaleSelected(int index) {
  const auto& locales = eng::Localization::AvailableLocales();
  if (index < 0 || index >= int(locales.size())) return;
  eng::Localization::SetSelectedLocale(locales[index]);
}

void ChangeLocaleDropDown::Start() {
  StartCoroutine(FillWhenReady());
}

eng::Routine ChangeLocaleDropDown::FillWhenReady() {
  co_await eng::Localization::InitializationOperation();
  Fill();
}

void ChangeLocaleDropDown::Fill() {
  if (!dropdown) return;
  const auto selected = eng::Localization::SelectedLocale();
  std::vector<eng::Dropdown::OptionData> names;
  int selectedIndex = 0;
  for (const auto& locale : eng::Localization::AvailableLocales()) {
    // The size before the push is the index this locale is about to get; with no match the first
    // option is shown.
    if (selected && locale.code == selected->code) selectedIndex = int(names.size());
    names.push_back({locale.name, flagFor ? flagFor(locale.code) : nullptr});
  }
  dropdown->ClearOptions();
  dropdown->AddOptions(names);
  dropdown->SetValue(selectedIndex);
  // Subscribed only now, so that setting the value above cannot re-select a locale.
  dropdown->onValueChanged.Add(this, [](int index) { LocaleSelected(index); });
}

void ChangeLocaleDropDown::OnDestroy() {
  if (dropdown) dropdown->onValueChanged.Remove(this);
}

}  // namespace Tools
