#include "engine/render/Sprite.h"

#include <SDL_image.h>

#include <cstdio>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"

namespace eng {
namespace {

bool IsSvgPath(const std::string& path) {
  return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

// A whole number of pixels ("600" or "600px") in attribute `name` of the tag; none for
// anything else (units, percentages, fractions), which the loader itself must work out.
std::optional<int> PixelAttribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const bool ownName = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                                    tag[at - 1] == '\t' || tag[at - 1] == '\r');
    size_t v = at + name.size();
    if (!ownName || v + 1 >= tag.size() || tag[v] != '=' ||
        (tag[v + 1] != '"' && tag[v + 1] != '\''))
      continue;
    const char quote = tag[v + 1];
    const size_t end = tag.find(quote, v + 2);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view value = tag.substr(v + 2, end - v - 2);
    if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
    if (value.empty() || value.size() > 5) return std::nullopt;
    int n = 0;
    for (char c : value) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    return n > 0 ? std::optional<int>(n) : std::nullopt;
  }
  return std::nullopt;
}

// The size an SVG declares on its root element, read without rasterizing it: starting up
// reads the size of every part in the catalogue, and drawing rasterizes only what is shown.
std::optional<Vec2> DeclaredSvgSize(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  char head[4096];
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  std::string_view text(head, n);
  const size_t open = text.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = text.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view tag = text.substr(open, close - open);
  auto w = PixelAttribute(tag, "width"), h = PixelAttribute(tag, "height");
  if (!w || !h) return std::nullopt;
  return Vec2{float(*w), float(*h)};
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::Load(const std::string& path, float pixelsPerUnit,
                                           Vec2 pivot) {
  const bool isVector = IsSvgPath(path);
  std::optional<Vec2> size = isVector ? DeclaredSvgSize(path) : std::nullopt;
  if (!size) {
    SDL_Surface* art = IMG_Load(path.c_str());
    if (!art) {
      Log::Error("cannot load sprite " + path + ": " + IMG_GetError());
      return nullptr;
    }
    size = Vec2{float(art->w), float(art->h)};
    SDL_FreeSurface(art);
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->path = path;
  sprite->artSize = *size;
  sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  sprite->pivot = pivot;
  sprite->isVector = isVector;
  return sprite;
}

}  // namespace eng
