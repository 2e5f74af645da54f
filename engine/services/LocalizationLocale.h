// Locale: one language the game ships, known by its code ("en", "es", "pt-BR") and shown by
// its name in its own language ("Español"). MatchDeviceLocale picks the game's locale for
// a device's preferred languages; none when the game has none of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

struct Locale {
  std::string code;
  std::string name;
  bool operator==(const Locale&) const = default;
};

// `preferred` is best first, as "de", "de-AT" or "de_AT". Each is tried in turn, first as
// written and then by its language alone, so a device in "de-AT" gets the game's "de" but a
// device preferring "pt" over "en" never gets English while it could have Portuguese.
std::optional<Locale> MatchDeviceLocale(const std::vector<Locale>& available,
                                        const std::vector<std::string>& preferred);

// The device's preferred languages, best first, as "de" or "de-AT"; empty when unknown.
std::vector<std::string> DevicePreferredLocales();

}  // namespace eng
