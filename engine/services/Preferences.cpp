/*
 * Holds the preferences as one JSON object in memory, read from the file at first use and written
 * back whole after each change. Getters and setters reach it through Store, which reads only while
 * g_store is empty; Reload empties it again. The file is parsed by a handler that builds the
 * object as it goes and can stop the parser early. A getter returns the caller's default when the
 * key is missing or holds another kind of value.
 */
#include "engine/services/Preferences.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/AppData.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/DamagedFile.h"
#include "engine/services/FileRead.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// No value means not read yet; an empty object means read, with nothing in it.
std::optional<Json> g_store;

std::filesystem::path FilePath() {
  return AppData::Folder() / "prefs.json";
}

// Builds the store straight from the parser's events and stops at the first event that a
// flat object of the three kinds cannot hold.
class FlatObjectReader : public nlohmann::json_sax<Json> {
 public:
  Json result = Json::object();

  bool null() override { return false; }
  bool boolean(bool) override { return false; }
  bool number_integer(number_integer_t v) override { return Put(v); }
  bool number_unsigned(number_unsigned_t v) override { return Put(v); }
  bool number_float(number_float_t v, const string_t&) override { return Put(v); }
  bool string(string_t& v) override { return Put(std::move(v)); }
  bool binary(binary_t&) override { return false; }
  // The first brace sets opened_ and returns true; a second finds it set and returns false, which
  // ends the parse. So {"a":{}} is refused at the inner brace.
  bool start_object(std::size_t) override { return !opened_ && (opened_ = true); }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return false; }
  bool end_array() override { return false; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  template <class T>
  bool Put(T v) {
    if (!opened_) return false;  // a bare value at the top is not a store
    // A repeated key overwrites the earlier value: {"a":1,"a":2} reads as 2.
    result[key_] = std::move(v);
    return true;
  }

  bool opened_ = false;
  std::string key_;
};

// Preferences are small; a larger file is treated as damaged.
constexpr std::size_t kMaxPreferencesBytes = 1 << 20;

Json ReadFile() {
  const auto path = FilePath();
  const auto read = ReadRegularFile(path, kMaxPreferencesBytes);
  if (read.status == FileRead::Status::Missing) return Json::object();
  if (read.status == FileRead::Status::Failed) {
    Log::Error("Preferences: " + read.error + "; starting with empty preferences");
    return Json::object();
  }
  const std::string text(read.bytes.begin(), read.bytes.end());
  FlatObjectReader reader;
  // The true makes the parser refuse anything after the closing brace, and the false makes it
  // refuse comments.
  if (Json::sax_parse(text, &reader, nlohmann::detail::input_format_t::json, true, false))
    return std::move(reader.result);
  Log::Error("Preferences file " + path.string() + " is damaged; starting with empty preferences");
  // The next Save replaces the file, so the damaged content lasts only in this copy.
  if (std::string failed = KeepDamagedFile(path, KeepAside::Copy); !failed.empty())
    Log::Error(failed);
  return Json::object();
}

Json& Store() {
  if (!g_store) g_store = ReadFile();
  return *g_store;
}

template <class T>
T Get(const std::string& key, T fallback, bool (Json::*is)() const noexcept) {
  auto& s = Store();
  auto it = s.find(key);
  // The kind is tested before get, which throws on a value of the wrong type.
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
  return Get<int>(key, d, &Json::is_number_integer);
}
float Preferences::GetFloat(const std::string& key, float d) {
  // is_number accepts integers too, so a stored 3 reads as 3.0, while GetInt on a stored 2.5 gives
  // the default.
  return Get<float>(key, d, &Json::is_number);
}
std::string Preferences::GetString(const std::string& key, const std::string& d) {
  return Get<std::string>(key, d, &Json::is_string);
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

void Preferences::Save() {
  // Every tap may save: a file that cannot be written is logged once, not on every tap.
  static std::string lastError;
  // With replace, invalid UTF-8 in a string is written as the replacement character; the default
  // handler would throw.
  const std::string text = Store().dump(-1, ' ', false, Json::error_handler_t::replace);
  if (auto written = WriteFileAtomically(FilePath(), text); !written.ok) {
    if (written.error != lastError) Log::Error("Cannot write preferences: " + written.error);
    // The change stays in memory, and the next Save tries to write it again.
    lastError = written.error;
    return;
  }
  // After a good write the same failure counts as new and is logged again.
  lastError.clear();
  AppData::Flush();
}

// A change whose write failed exists only in g_store and is lost here.
void Preferences::Reload() {
  g_store.reset();
}

}  // namespace eng
