/*
 * Resolves one font file per process and hands out SDL_ttf fonts opened from it. Get looks in its
 * cache first and, on a miss, starts SDL_ttf if needed and opens the path that FontPath settled on
 * at its first call. Outside the browser that path comes from fontconfig, which is asked for one
 * face after another until one is found.
 */
#include "engine/ui/FontLibrary.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <map>
#include <utility>

#include "engine/core/Log.h"

namespace eng {
namespace {

#ifdef __EMSCRIPTEN__
// The browser has no font service: the page's data file carries the game's own font.
std::string FindFontPath() {
  return "/fonts/Comfortaa-Bold.ttf";
}
#else
// `pattern` is what fontconfig is asked for, weight included; `family` is the bare name its answer
// is compared with.
struct Face {
  const char* family;
  const char* pattern;
};

// fontconfig always answers with some font; only a match of the asked family counts.
std::string FindFace(const Face& face) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(face.pattern));
  if (!pattern) return {};
  // FcFontMatch expects both substitutions to have been applied to the pattern first.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string path;
  FcChar8 *family = nullptr, *file = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(face.family)) == 0)
    path = reinterpret_cast<const char*>(file);
  // `file` points into the match, so `path` had to copy it before this.
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return path;
}

std::string FindFontPath() {
  if (!FcInit()) return {};
  const Face faces[] = {{"Comfortaa", "Comfortaa:bold"},
                        {"Quicksand", "Quicksand:bold"},
                        {"DejaVu Sans", "DejaVu Sans:bold"}};
  for (const Face& face : faces)
    if (std::string path = FindFace(face); !path.empty()) return path;
  return {};
}
#endif

}  // namespace

const std::string& FontLibrary::FontPath() {
  // An empty result is kept too; the search is not repeated.
  static const std::string path = FindFontPath();
  return path;
}

TTF_Font* FontLibrary::Get(int pixelSize, int outlinePixels) {
  static std::map<std::pair<int, int>, TTF_Font*> fonts;
  static bool reported = false;
  if (pixelSize < 1) pixelSize = 1;
  // Made after the clamp, so sizes 0 and 1 share one font. The outline belongs to the key because
  // it is set on the font itself.
  auto key = std::make_pair(pixelSize, outlinePixels);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  TTF_Font* font = FontPath().empty() ? nullptr : TTF_OpenFont(FontPath().c_str(), pixelSize);
  // A failure is not cached: later calls try again, but silently.
  if (!font) {
    if (!reported) Log::Error("no font for text: " + std::string(TTF_GetError()));
    reported = true;
    return nullptr;
  }
  TTF_SetFontOutline(font, outlinePixels);
  fonts[key] = font;
  return font;
}

}  // namespace eng
