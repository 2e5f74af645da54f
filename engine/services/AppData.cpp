/*
 * Resolves the data folder on first request and keeps it for the run. SetFolder() is where a path
 * is stored and created, whether the app chose it or DefaultFolder() did; a later SetIdentity()
 * does not change a folder already stored.
 */
#include "engine/services/AppData.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"

namespace eng {
namespace {
std::filesystem::path g_folder;
std::string g_organisation = "eng", g_app = "app";

std::filesystem::path DefaultFolder() {
#ifdef __EMSCRIPTEN__
  return "/appdata";
#else
  char* p = SDL_GetPrefPath(g_organisation.c_str(), g_app.c_str());
  // SDL gives null when it has no preferences folder; the app then gets a folder of its name under
  // the system's temporary one.
  if (!p) return std::filesystem::temp_directory_path() / g_app;
  std::filesystem::path out(p);
  SDL_free(p);
  return out;
#endif
}
}  // namespace

const std::filesystem::path& AppData::Folder() {
  if (g_folder.empty()) SetFolder(DefaultFolder());
  return g_folder;
}

void AppData::SetIdentity(std::string organisation, std::string app) {
  g_organisation = std::move(organisation);
  g_app = std::move(app);
}

void AppData::SetFolder(std::filesystem::path folder) {
  g_folder = std::move(folder);
  std::error_code ec;
  std::filesystem::create_directories(g_folder, ec);
  if (ec) Log::Error("Cannot create app data folder " + g_folder.string() + ": " + ec.message());
}

void AppData::Flush() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.bbFlushAppData) Module.bbFlushAppData();
  });
#endif
}

}  // namespace eng
