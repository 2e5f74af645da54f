#include "engine/services/AppData.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {
namespace {
std::filesystem::path g_folder;

std::filesystem::path DefaultFolder() {
  char* p = SDL_GetPrefPath("BoltBuggies", "BoltBuggies");
  if (!p) return std::filesystem::temp_directory_path() / "boltbuggies";
  std::filesystem::path out(p);
  SDL_free(p);
  return out;
}
}  // namespace

const std::filesystem::path& AppData::Folder() {
  if (g_folder.empty()) SetFolder(DefaultFolder());
  return g_folder;
}

void AppData::SetFolder(std::filesystem::path folder) {
  g_folder = std::move(folder);
  std::error_code ec;
  std::filesystem::create_directories(g_folder, ec);
  if (ec) Log::Error("Cannot create app data folder " + g_folder.string() + ": " + ec.message());
}

}  // namespace eng
