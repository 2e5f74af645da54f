#include "engine/render/ArtRasterCache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace eng {
namespace {

constexpr char kMagic[8] = {'B', 'B', 'A', 'R', 'T', 'P', 'X', '\n'};
// Bumped whenever the rasterizer or the layout of an entry changes, so old entries miss.
constexpr uint32_t kVersion = 2;
constexpr const char* kExtension = ".px";

struct EntryHeader {
  char magic[8];
  uint32_t version;
  uint32_t format;
  uint32_t width;
  uint32_t height;
  uint64_t content;
  // The loader may round the size it was asked for: the pixels are what it made.
  uint32_t pixelWidth;
  uint32_t pixelHeight;
  uint64_t checksum;
};
static_assert(sizeof(EntryHeader) == 48);
// No art is drawn larger than this; a header claiming more is not ours.
constexpr uint32_t kMaxSide = 16384;

std::shared_ptr<ArtRasterCache>& DefaultSlot() {
  static std::shared_ptr<ArtRasterCache> cache;
  return cache;
}
std::mutex g_defaultMutex;

uint64_t Rotl(uint64_t v, int r) {
  return (v << r) | (v >> (64 - r));
}

uint64_t Avalanche(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  return h ^ (h >> 33);
}

uint64_t PixelBytes(uint64_t width, uint64_t height) {
  return width * height * 4;
}

// Seeded with the header, so that the pixels of one entry do not check out under another's.
uint64_t Checksum(const EntryHeader& h, const void* pixels, size_t size) {
  EntryHeader seed = h;
  seed.checksum = 0;
  return ArtRasterCache::Hash(pixels, size, ArtRasterCache::Hash(&seed, sizeof seed));
}

void Remove(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::string ArtRasterCache::Key::FileName() const {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d%s", static_cast<unsigned long long>(content),
                width, height, kExtension);
  return name;
}

ArtRasterCache::ArtRasterCache(std::filesystem::path folder, uint64_t limitBytes)
    : folder_(std::move(folder)), limit_(limitBytes) {}

std::filesystem::path ArtRasterCache::UserFolder(const std::string& gameFolder) {
#ifdef __EMSCRIPTEN__
  // A web page's files live in its memory: kept art there would only hold the pixels twice.
  return {};
#endif
  const char* off = std::getenv("BB_NO_ART_CACHE");
  if (off && *off && std::strcmp(off, "0") != 0) return {};
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && xdg[0] == '/')
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::filesystem::path(home) / ".cache";
  else
    return {};
  return base / gameFolder / "art";
}

void ArtRasterCache::SetDefault(std::shared_ptr<ArtRasterCache> cache) {
  std::lock_guard lock(g_defaultMutex);
  DefaultSlot() = std::move(cache);
}

std::shared_ptr<ArtRasterCache> ArtRasterCache::Default() {
  std::lock_guard lock(g_defaultMutex);
  return DefaultSlot();
}

ArtRasterCache::Key ArtRasterCache::KeyOf(std::string_view artBytes, int width, int height) {
  return {Hash(artBytes.data(), artBytes.size()), width, height};
}

// Eight bytes a step: the pixels of a full-screen background are checked on every warm start.
uint64_t ArtRasterCache::Hash(const void* data, size_t size, uint64_t seed) {
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t h = Avalanche(seed ^ 0x9e3779b97f4a7c15ULL) ^ (uint64_t(size) * 0x87c37b91114253d5ULL);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    w *= 0x87c37b91114253d5ULL;
    w = Rotl(w, 31) * 0x4cf5ad432745937fULL;
    h = Rotl(h ^ w, 27) * 5 + 0x52dce729;
  }
  uint64_t tail = 0;
  for (size_t k = 0; i + k < size; ++k) tail |= uint64_t(p[i + k]) << (8 * k);
  h ^= Rotl(tail * 0x87c37b91114253d5ULL, 31);
  return Avalanche(h);
}

SurfacePtr ArtRasterCache::Load(const Key& key) const {
  if (folder_.empty() || key.width <= 0 || key.height <= 0) return nullptr;
  const std::filesystem::path path = folder_ / key.FileName();
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return nullptr;
  EntryHeader h{};
  bool ok = std::fread(&h, sizeof h, 1, file.get()) == 1 &&
            std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.version == kVersion &&
            h.format == SDL_PIXELFORMAT_ARGB8888 && h.width == uint32_t(key.width) &&
            h.height == uint32_t(key.height) && h.content == key.content && h.pixelWidth > 0 &&
            h.pixelHeight > 0 && h.pixelWidth <= kMaxSide && h.pixelHeight <= kMaxSide;
  const uint64_t pixelBytes = ok ? PixelBytes(h.pixelWidth, h.pixelHeight) : 0;
  SurfacePtr surface;
  if (ok) {
    surface.reset(SDL_CreateRGBSurfaceWithFormat(0, int(h.pixelWidth), int(h.pixelHeight), 32,
                                                 SDL_PIXELFORMAT_ARGB8888));
    ok = surface && uint64_t(surface->pitch) * h.pixelHeight == pixelBytes;
  }
  // The entry must end exactly where its pixels do: a longer file is not what we wrote.
  ok = ok && std::fread(surface->pixels, 1, pixelBytes, file.get()) == pixelBytes &&
       std::fgetc(file.get()) == EOF && Checksum(h, surface->pixels, pixelBytes) == h.checksum;
  file.reset();
  if (!ok) {
    Remove(path);
    return nullptr;
  }
  // Marks the entry as used now, so that trimming keeps what recent runs still draw.
  std::error_code ec;
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
  return surface;
}

bool ArtRasterCache::Store(const Key& key, const SDL_Surface& pixels) {
  if (folder_.empty() || pixels.w <= 0 || pixels.h <= 0 || uint32_t(pixels.w) > kMaxSide ||
      uint32_t(pixels.h) > kMaxSide)
    return false;
  SurfacePtr converted;
  const SDL_Surface* src = &pixels;
  if (pixels.format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted.reset(
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&pixels), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) return false;
    src = converted.get();
  }
  // Rows are packed in an entry; SDL packs 32-bit rows too, so this copy is a fallback.
  const size_t row = size_t(src->w) * 4;
  const size_t size = row * size_t(src->h);
  std::vector<unsigned char> packed;
  const unsigned char* data = static_cast<const unsigned char*>(src->pixels);
  if (size_t(src->pitch) != row) {
    packed.resize(size);
    for (int y = 0; y < src->h; ++y)
      std::memcpy(packed.data() + row * y, data + size_t(src->pitch) * y, row);
    data = packed.data();
  }
  EntryHeader h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kVersion;
  h.format = SDL_PIXELFORMAT_ARGB8888;
  h.width = uint32_t(key.width);
  h.height = uint32_t(key.height);
  h.content = key.content;
  h.pixelWidth = uint32_t(src->w);
  h.pixelHeight = uint32_t(src->h);
  h.checksum = Checksum(h, data, size);

  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  static std::atomic<uint64_t> counter{0};
  const std::filesystem::path final = folder_ / key.FileName();
  const std::filesystem::path aside =
      folder_ /
      (key.FileName() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  FilePtr file(std::fopen(aside.c_str(), "wb"));
  bool ok = file && std::fwrite(&h, sizeof h, 1, file.get()) == 1 &&
            std::fwrite(data, 1, size, file.get()) == size;
  ok = file && std::fclose(file.release()) == 0 && ok;
  if (ok) std::filesystem::rename(aside, final, ec);
  if (!ok || ec) {
    Remove(aside);
    return false;
  }
  Trim();
  return true;
}

void ArtRasterCache::Trim() {
  if (folder_.empty()) return;
  std::lock_guard lock(trimMutex_);
  struct Found {
    std::filesystem::file_time_type used;
    uint64_t size;
    std::filesystem::path path;
  };
  std::vector<Found> entries;
  uint64_t total = 0;
  std::error_code ec;
  // An entry being written is renamed into place within moments; one left aside for long was
  // abandoned by a run that stopped halfway.
  const auto abandoned = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10);
  for (const auto& e : std::filesystem::directory_iterator(folder_, ec)) {
    const std::string name = e.path().filename().string();
    if (name.find(std::string(kExtension) + ".tmp") != std::string::npos &&
        e.last_write_time(ec) < abandoned && !ec) {
      Remove(e.path());
      continue;
    }
    if (e.path().extension() != kExtension || !e.is_regular_file(ec)) continue;
    Found f{e.last_write_time(ec), e.file_size(ec), e.path()};
    if (ec) continue;
    total += f.size;
    entries.push_back(std::move(f));
  }
  if (total <= limit_) return;
  std::sort(entries.begin(), entries.end(),
            [](const Found& a, const Found& b) { return a.used < b.used; });
  for (const Found& f : entries) {
    if (total <= limit_) break;
    Remove(f.path);
    total -= f.size;
  }
}

}  // namespace eng
