/*
 * Reads an art file into memory, holds SVG text to limits on bytes, elements and pixels, and
 * decodes the kept bytes through SDL_image. On refusal Read drops the bytes and leaves the reason;
 * Decode uses its path only for the extension.
 */
#include "engine/render/ArtFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/render/SvgRoot.h"

namespace eng {
namespace {

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// One byte past `limit` at most: a file of gigabytes is refused without being read whole.
bool ReadUpTo(const std::string& path, std::size_t limit, std::string& bytes) {
  FilePtr f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return false;
  bytes.clear();
  char chunk[1 << 16];
  // Stops once the size passes the limit, which SvgRefusal then sees and refuses.
  while (bytes.size() <= limit) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, f.get());
    if (n == 0) break;
    bytes.append(chunk, n);
  }
  // A read of 0 means either the end or an error; only ferror tells them apart.
  return !std::ferror(f.get());
}

// An empty result means accepted. The plain size and character counts come before the root is
// read.
std::string SvgRefusal(const std::string& text, std::optional<Vec2>& declared) {
  if (text.size() > ArtFile::kMaxArtBytes)
    return "larger than " + std::to_string(ArtFile::kMaxArtBytes) + " bytes";
  // Counting '<' needs no parsing and errs high: closing tags count too, so <g></g> makes 2.
  if (std::size_t(std::count(text.begin(), text.end(), '<')) > ArtFile::kMaxArtElements)
    return "more than " + std::to_string(ArtFile::kMaxArtElements) + " elements";
  const std::string most = " more than " + std::to_string(ArtFile::kMaxArtPixels) + " a side";
  if (const auto root = SvgRoot::Read(text)) {
    if (root->width > ArtFile::kMaxArtPixels || root->height > ArtFile::kMaxArtPixels)
      return "declares " + std::to_string(root->width) + " x " + std::to_string(root->height) +
             " pixels," + most;
    declared = Vec2{float(root->width), float(root->height)};
    return "";
  }
  // Other roots are drawn at the size SDL_image works out, which must keep the bound too; one
  // that states no size at all would be drawn as large as its shapes reach.
  const std::optional<float> side = SvgRoot::DrawnSide(text);
  if (!side) return "states neither its size nor a viewBox";
  // Must come before the comparison, which a NaN would pass, and before the cast to an integer.
  if (!std::isfinite(*side)) return "declares a side that is not a number";
  if (*side > float(ArtFile::kMaxArtPixels))
    return "declares a side of " + std::to_string(std::int64_t(std::ceil(*side))) + " pixels," +
           most;
  return "";
}

}  // namespace

bool ArtFile::IsSvgPath(const std::string& path) {
  return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

ArtFile ArtFile::Read(const std::string& path) {
  ArtFile art;
  const bool svg = IsSvgPath(path);
  if (!ReadUpTo(path, svg ? kMaxArtBytes : SIZE_MAX - 1, art.bytes))
    art.refusal = "cannot read the file";
  else if (svg)
    art.refusal = SvgRefusal(art.bytes, art.declared);
  if (!art.refusal.empty()) art.bytes.clear();
  return art;
}

SDL_Surface* ArtFile::Decode(const std::string& path) const {
  const std::size_t dot = path.rfind('.');
  const std::string type = dot == std::string::npos ? "" : path.substr(dot + 1);
  SDL_RWops* src = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  // The 1 has SDL_image close src, even on failure. The caller owns the surface, which is null
  // when decoding fails, as it does for the empty bytes of a refused file.
  return IMG_LoadTyped_RW(src, 1, type.c_str());
}

}  // namespace eng
