// The app data folder: where saves and preferences live. SDL's per-user pref path unless
// the app sets another (--data-dir). The folder is created on first use.
// In the browser the folder is "/appdata", kept in the page's IndexedDB (AppDataBrowser.js
// loads it before main starts); whoever writes a file there calls Flush() afterwards so the
// write outlives a reload. On the desktop Flush() does nothing: files are already on disk.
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
  // Hands what was written in the folder to persistent storage (browser only).
  static void Flush();
};

}  // namespace eng
