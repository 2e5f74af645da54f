// LocalizationTables: the game's languages and its tables of translated entries, read from
// a folder of JSON files:
//
//   <folder>/locales.json       {"default": "en",
//                                "locales": [{"code": "en", "name": "English"}, ...]}
//   <folder>/tables/<Table>.json {"<key>": {"en": "Back", "es": "Atrás", ...}, ...}
//
// The list order of "locales" is the order the game offers them in; "default" must be one
// of them. A table is named after its file; each entry keeps its translations side by side,
// so an entry missing a language is easy to spot. An entry may lack languages: the lookup
// then falls back (see Localization).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/LocalizationLocale.h"

namespace eng {

class LocalizationTables {
 public:
  // Reads the folder. Bad locales.json: none, with the reason logged. A bad table file is
  // logged and left out; the other tables still load.
  static std::optional<LocalizationTables> Load(const std::filesystem::path& folder);

  const std::vector<Locale>& locales() const { return locales_; }
  const Locale& defaultLocale() const { return locales_[defaultIndex_]; }
  const Locale* FindLocale(const std::string& code) const;
  // The entry's text in that locale; none when the table, key or translation is missing.
  const std::string* Find(const std::string& table, const std::string& key,
                          const std::string& localeCode) const;

 private:
  using Translations = std::map<std::string, std::string>;  // by locale code
  using Table = std::map<std::string, Translations>;        // by key

  bool ReadLocales(const std::filesystem::path& file);
  void ReadTable(const std::filesystem::path& file);

  std::vector<Locale> locales_;
  size_t defaultIndex_ = 0;
  std::map<std::string, Table> tables_;
};

}  // namespace eng
