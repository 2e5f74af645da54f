// Localization: the game's languages and translated texts, as one service for the whole
// run (main thread only). The tables come from a folder of JSON files (format in
// LocalizationTables.h), read by an initialisation that completes in a later frame.
//
// The selected locale is the player's choice, kept in the preferences store under
// "Localization_selectedLocale". Until the player chooses, it follows the device's preferred
// languages when the game has one of them, else the tables' default (English). Changing it
// raises SelectedLocaleChanged, which every localized text listens to.
//
// GetLocalizedString answers in a later frame with the entry in the selected locale, else in
// the default locale, else the key itself; each missing entry is logged once.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/LocalizationLocale.h"
#include "engine/services/LocalizationOperation.h"

namespace eng {

class Localization {
 public:
  static constexpr const char* kPreferenceKey = "Localization_selectedLocale";

  static inline Event<const Locale&> SelectedLocaleChanged;

  // Settings, read when the initialisation starts. The folder defaults to
  // $BB_CONTENT_DIR/localization, else the one the game was built with.
  static void SetFolder(std::filesystem::path folder);
  // Stands in for the device's preferred languages, best first; none asks the device.
  static void SetDeviceLocales(std::optional<std::vector<std::string>> codes);

  // Starts the initialisation on the first call; later calls return the same operation.
  // Its result is false when the tables could not be read: the game then runs in English
  // only, and every lookup answers with its key.
  static LocalizationOperation<bool> InitializationOperation();
  static bool IsReady();

  // Both empty (none) until the initialisation has completed.
  static const std::vector<Locale>& AvailableLocales();
  static std::optional<Locale> SelectedLocale();
  // Matched by code, and stored as the player's choice from then on, even when it is the
  // current one (the device's language stops mattering). Raises SelectedLocaleChanged when
  // it differs. Refused quietly before the service is ready; a locale the game does not
  // have is logged and refused.
  static void SetSelectedLocale(const Locale& locale);

  // Waits for the initialisation when it is still running; resolved against the locale
  // selected when it completes.
  static LocalizationOperation<std::string> GetLocalizedString(const std::string& table,
                                                               const std::string& key);

  // Forgets the tables, the selection and the log of missing entries, as a new run would;
  // the settings stay. Requests still pending complete against the old state.
  static void Reset();
};

}  // namespace eng
