// The app data folder: where saves and preferences live. SDL's per-user pref path unless
// the app sets another (--data-dir). The folder is created on first use.
#pragma once

#include <filesystem>
#include <string>

namespace eng {

class AppData {
 public:
  static const std::filesystem::path& Folder();
  static void SetFolder(std::filesystem::path folder);
  // Names the per-user folder (organisation and app), before the first use of Folder().
  static void SetIdentity(std::string organisation, std::string app);
};

}  // namespace eng
