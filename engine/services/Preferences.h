// Preferences: a small persistent key-value store (int, float, string), kept as one file,
// "prefs.json", in the app data folder: one flat JSON object, written compactly through the
// atomic file routine on every Set. A damaged file is logged, kept beside as "prefs.json.bad"
// (see DamagedFile.h), and read as empty; it never stops the game. Damaged means anything but
// a flat object of integers, numbers and strings: a nested object or array, a boolean or a
// null is refused the moment the reader meets it, so a hostile file costs no more than its
// own size to read.
#pragma once

#include <string>

namespace eng {

class Preferences {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void Save();
  // Forgets what was read, so the next access reads the file again (a new run, in tests).
  static void Reload();
};

}  // namespace eng
