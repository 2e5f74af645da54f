// ChangeLocaleDropDown: offers the game's languages in a dropdown and makes the one the
// player picks the selected locale. The dropdown is filled once, when the localization
// service is ready (at the earliest in the frame after the first); until then it keeps the
// options the scene gave it. Filling it never changes the language.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Dropdown.h"

namespace Tools {

class ChangeLocaleDropDown : public eng::ComponentT<ChangeLocaleDropDown> {
 public:
  eng::Ref<eng::Dropdown> dropdown;
  // The picture shown beside a locale's name (its flag), by locale code; none: the name alone.
  std::function<eng::SpritePtr(const std::string& code)> flagFor;

  // Selects the service's available locale at `index`; out of range changes nothing.
  static void LocaleSelected(int index);

  void VisitRefs(eng::RefVisitor& v) override { v(dropdown); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  eng::Routine FillWhenReady();
  void Fill();
};

}  // namespace Tools
