/*
 * Matches the device's language codes, read through SDL, against the game's locales, comparing
 * both sides in one normalised spelling.
 */
#include "engine/services/LocalizationLocale.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

// Turns "pt_BR" into "pt-br". The unsigned char matters because tolower is undefined for negative
// values.
std::string Normalized(std::string code) {
  std::replace(code.begin(), code.end(), '_', '-');
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return code;
}

// A code without a dash is returned whole, since substr accepts npos as a length.
std::string LanguageOf(const std::string& normalizedCode) {
  return normalizedCode.substr(0, normalizedCode.find('-'));
}

// Expects a code that is already normalised; the result points into the given list.
const Locale* FindByCode(const std::vector<Locale>& available, const std::string& code) {
  for (const auto& locale : available)
    if (Normalized(locale.code) == code) return &locale;
  return nullptr;
}

}  // namespace

std::optional<Locale> MatchDeviceLocale(const std::vector<Locale>& available,
                                        const std::vector<std::string>& preferred) {
  for (const auto& wanted : preferred) {
    const std::string code = Normalized(wanted);
    if (code.empty()) continue;
    if (const Locale* exact = FindByCode(available, code)) return *exact;
    // A device in "de-AT" finds "de" here, but not a game locale "de-CH".
    if (const Locale* language = FindByCode(available, LanguageOf(code))) return *language;
  }
  return std::nullopt;
}

std::vector<std::string> DevicePreferredLocales() {
  std::vector<std::string> codes;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return codes;
  // The list ends at an entry with a null language, and a single SDL_free releases all of it.
  for (const SDL_Locale* l = list; l->language; ++l)
    codes.push_back(l->country ? std::string(l->language) + "-" + l->country : l->language);
  SDL_free(list);
  return codes;
}

}  // namespace eng
