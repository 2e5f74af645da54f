/*
 * Reads the locale list and then each table file into nested maps, which later lookups search by
 * table, key and locale code. Only a bad locale list makes the load fail; a fault in a table costs
 * that file, entry or translation alone. Loading builds a complete object before returning it, so
 * callers get either tables with a valid default locale or none.
 */
#include "engine/services/LocalizationTables.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng {
namespace {

using nlohmann::json;

std::optional<json> ReadJsonObject(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Localization: cannot read " + file.string());
    return std::nullopt;
  }
  // The last argument turns exceptions off: broken text comes back as a discarded value, checked
  // below together with the type.
  json parsed = json::parse(in, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Error("Localization: " + file.string() + " is not a JSON object");
    return std::nullopt;
  }
  return parsed;
}

std::optional<Locale> ReadLocale(const json& entry) {
  if (!entry.is_object()) return std::nullopt;
  auto code = entry.find("code");
  auto name = entry.find("name");
  if (code == entry.end() || name == entry.end() || !code->is_string() || !name->is_string())
    return std::nullopt;
  // An empty code is refused, although an empty name is accepted.
  if (code->get_ref<const std::string&>().empty()) return std::nullopt;
  return Locale{code->get<std::string>(), name->get<std::string>()};
}

}  // namespace

std::optional<LocalizationTables> LocalizationTables::Load(const std::filesystem::path& folder) {
  LocalizationTables tables;
  if (!tables.ReadLocales(folder / "locales.json")) return std::nullopt;
  // With the error code, a missing tables folder gives an empty loop instead of an exception. The
  // result is still returned, and lookups then find nothing.
  std::error_code ec;
  for (const auto& item : std::filesystem::directory_iterator(folder / "tables", ec))
    if (item.path().extension() == ".json") tables.ReadTable(item.path());
  if (ec) Log::Error("Localization: no tables folder in " + folder.string());
  return tables;
}

bool LocalizationTables::ReadLocales(const std::filesystem::path& file) {
  auto root = ReadJsonObject(file);
  if (!root) return false;
  // Indexing adds a null for a missing key. A file without "locales" thus yields an empty list,
  // and the search for the default fails below.
  const json& list = (*root)["locales"];
  for (const json& entry : list.is_array() ? list : json::array()) {
    if (auto locale = ReadLocale(entry))
      locales_.push_back(*locale);
    else
      Log::Error("Localization: " + file.string() + " has a locale without code or name");
  }
  const json& wanted = (*root)["default"];
  for (size_t i = 0; i < locales_.size(); ++i)
    if (wanted.is_string() && locales_[i].code == wanted.get<std::string>()) {
      // Kept as an index rather than a pointer, so it stays right when the tables are copied or
      // moved.
      defaultIndex_ = i;
      return true;
    }
  Log::Error("Localization: the default locale of " + file.string() + " is not one of its locales");
  return false;
}

void LocalizationTables::ReadTable(const std::filesystem::path& file) {
  auto root = ReadJsonObject(file);
  if (!root) return;
  // The file name without its extension names the table: Menu.json becomes "Menu".
  Table& table = tables_[file.stem().string()];
  for (const auto& [key, translations] : root->items()) {
    if (!translations.is_object()) {
      Log::Error("Localization: entry \"" + key + "\" of " + file.string() + " is not an object");
      continue;
    }
    // A translation that is not a string is skipped without a log line, so a lookup treats it as
    // missing.
    for (const auto& [code, text] : translations.items())
      if (text.is_string()) table[key][code] = text.get<std::string>();
  }
}

// Compares codes exactly, including case, unlike the matching of device languages.
const Locale* LocalizationTables::FindLocale(const std::string& code) const {
  for (const auto& locale : locales_)
    if (locale.code == code) return &locale;
  return nullptr;
}

// The returned pointer leads into the maps and is valid only as long as these tables. Using find
// keeps a failed lookup from adding entries.
const std::string* LocalizationTables::Find(const std::string& table, const std::string& key,
                                            const std::string& localeCode) const {
  auto t = tables_.find(table);
  if (t == tables_.end()) return nullptr;
  auto entry = t->second.find(key);
  if (entry == t->second.end()) return nullptr;
  auto text = entry->second.find(localeCode);
  return text == entry->second.end() ? nullptr : &text->second;
}

}  // namespace eng
