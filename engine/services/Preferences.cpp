#include "engine/services/Preferences.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/AppData.h"

namespace eng {
namespace {

std::optional<nlohmann::json> g_store;

std::filesystem::path FilePath() {
  return AppData::Folder() / "prefs.json";
}

nlohmann::json ReadFile() {
  const auto path = FilePath();
  std::ifstream in(path, std::ios::binary);
  if (!in) return nlohmann::json::object();
  auto parsed = nlohmann::json::parse(in, nullptr, false);
  if (!parsed.is_discarded() && parsed.is_object()) return parsed;
  Log::Error("Preferences file " + path.string() + " is damaged; starting with empty preferences");
  in.close();
  std::error_code ec;
  std::filesystem::copy_file(path, path.string() + ".bad",
                             std::filesystem::copy_options::overwrite_existing, ec);
  return nlohmann::json::object();
}

nlohmann::json& Store() {
  if (!g_store) g_store = ReadFile();
  return *g_store;
}

template <class T>
T Get(const std::string& key, T fallback, bool (nlohmann::json::*is)() const noexcept) {
  auto& s = Store();
  auto it = s.find(key);
  if (it == s.end() || !((*it).*is)()) return fallback;
  return it->get<T>();
}

template <class T>
void Set(const std::string& key, T value) {
  Store()[key] = value;
  Preferences::Save();
}

}  // namespace

int Preferences::GetInt(const std::string& key, int d) {
  return Get<int>(key, d, &nlohmann::json::is_number_integer);
}
float Preferences::GetFloat(const std::string& key, float d) {
  return Get<float>(key, d, &nlohmann::json::is_number);
}
std::string Preferences::GetString(const std::string& key, const std::string& d) {
  return Get<std::string>(key, d, &nlohmann::json::is_string);
}
void Preferences::SetInt(const std::string& key, int v) {
  Set(key, v);
}
void Preferences::SetFloat(const std::string& key, float v) {
  Set(key, v);
}
void Preferences::SetString(const std::string& key, const std::string& v) {
  Set(key, v);
}
bool Preferences::HasKey(const std::string& key) {
  return Store().contains(key);
}
void Preferences::DeleteKey(const std::string& key) {
  Store().erase(key);
  Save();
}

// Written to a temporary file and renamed over the old one, so a crash mid-write never
// leaves a half-written store behind.
void Preferences::Save() {
  const auto path = FilePath();
  const auto tmp = std::filesystem::path(path.string() + ".tmp");
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << Store().dump(2);
    if (!out.flush()) {
      Log::Error("Cannot write preferences to " + tmp.string());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) Log::Error("Cannot replace " + path.string() + ": " + ec.message());
  AppData::Flush();
}

void Preferences::Reload() {
  g_store.reset();
}

}  // namespace eng
