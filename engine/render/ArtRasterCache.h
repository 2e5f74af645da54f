// ArtRasterCache: rasterized art kept on disk between runs, so a warm start copies pixels
// instead of rasterizing SVG. One file per (art file content, pixel size), ARGB8888 rows with
// a header that repeats the key and a checksum of the pixels; an entry that does not match
// in every field is removed and reported absent, never trusted. The folder is bounded: past
// the limit the entries used longest ago go first. Load, Store and Trim may be called from
// several threads and processes at once (entries are written aside and renamed into place).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/render/RenderBackend.h"

namespace eng {

class ArtRasterCache {
 public:
  static constexpr uint64_t kDefaultLimitBytes = uint64_t(192) << 20;

  struct Key {
    uint64_t content = 0;       // hash of the art file's bytes
    int width = 0, height = 0;  // the size asked of the rasterizer
    std::string FileName() const;
  };

  ArtRasterCache(std::filesystem::path folder, uint64_t limitBytes = kDefaultLimitBytes);

  // `<XDG cache home>/<gameFolder>/art`: $XDG_CACHE_HOME, else ~/.cache. Empty (no disk
  // cache) when BB_NO_ART_CACHE is set to anything but 0, no home is known, or in a web page.
  static std::filesystem::path UserFolder(const std::string& gameFolder);
  // The disk cache every TextureCache made afterwards uses; none (the default) keeps nothing.
  static void SetDefault(std::shared_ptr<ArtRasterCache> cache);
  static std::shared_ptr<ArtRasterCache> Default();

  static Key KeyOf(std::string_view artBytes, int width, int height);
  // 64-bit hash used for keys and checksums (stable across runs and machines).
  static uint64_t Hash(const void* data, size_t size, uint64_t seed = 0);

  // The cached pixels as an ARGB8888 surface; none when absent or damaged (a damaged entry is
  // removed).
  SurfacePtr Load(const Key& key) const;
  // Keeps `pixels` (what the rasterizer made for the key, in any layout SDL converts); false
  // when it cannot be written. Trims the folder afterwards.
  bool Store(const Key& key, const SDL_Surface& pixels);
  // Removes the oldest entries until the folder holds at most the limit.
  void Trim();

  const std::filesystem::path& folder() const { return folder_; }
  uint64_t limitBytes() const { return limit_; }

 private:
  std::filesystem::path folder_;
  uint64_t limit_;
  std::mutex trimMutex_;
};

}  // namespace eng
