/*
 * Checks a disk cache of rasterized art: what it stores, what it refuses and what it throws away.
 * Entries are files named after a key made from the art's content and pixel size, and the tests
 * reach past the cache to damage, age or plant files in its folder. A bad entry must read as a
 * miss and be removed, after which ArtRasterizer draws the art again and writes a new one. The
 * last tests cover the size limit and the choice of folder from the environment.
 */
#include "engine/render/ArtRasterCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "RenderFixture.h"
#include "engine/render/ArtRasterizer.h"

namespace {

namespace fs = std::filesystem;

// Gives neighbouring pixels different values, so that a shifted row or column shows up in a
// comparison. The pitch is in bytes and is divided by 4 to step through rows of 32-bit pixels.
eng::SurfacePtr Gradient(int w, int h) {
  eng::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = 0xff000000u | uint32_t(x * 7 + y);
  return s;
}

// Compares row by row over the visible width only, since the pitch may differ between surfaces and
// padding bytes mean nothing. It counts four bytes to a pixel, which suits the 32-bit surfaces
// used here.
bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
  for (int y = 0; y < a.h; ++y)
    if (std::memcmp(static_cast<const char*>(a.pixels) + y * a.pitch,
                    static_cast<const char*>(b.pixels) + y * b.pitch, size_t(a.w) * 4) != 0)
      return false;
  return true;
}

class ArtRasterCacheTest : public ::testing::Test {
 protected:
  // The test's own name is part of the path, so tests running side by side do not share a folder.
  // SetUp clears whatever an earlier run left there.
  fs::path folder = UniqueTempPath(
      "art-cache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override { fs::remove_all(folder); }
  fs::path EntryPath(const eng::ArtRasterCache::Key& key) const { return folder / key.FileName(); }
};

TEST_F(ArtRasterCacheTest, StoredPixelsComeBackAsTheyWere) {
  eng::ArtRasterCache cache(folder);
  const auto key = eng::ArtRasterCache::KeyOf("<svg/>", 30, 20);
  EXPECT_EQ(cache.Load(key), nullptr) << "nothing stored yet";
  eng::SurfacePtr pixels = Gradient(30, 20);
  ASSERT_TRUE(cache.Store(key, *pixels));
  eng::SurfacePtr back = cache.Load(key);
  ASSERT_TRUE(back);
  EXPECT_TRUE(SamePixels(*back, *pixels));
}

TEST_F(ArtRasterCacheTest, TheKeyFollowsTheArtsContentAndThePixelSize) {
  using Cache = eng::ArtRasterCache;
  const std::string name = Cache::KeyOf("<svg a/>", 40, 30).FileName();
  EXPECT_EQ(Cache::KeyOf("<svg a/>", 40, 30).FileName(), name) << "stable for the same input";
  EXPECT_NE(Cache::KeyOf("<svg b/>", 40, 30).FileName(), name) << "one byte of content";
  EXPECT_NE(Cache::KeyOf("<svg a/> ", 40, 30).FileName(), name) << "one byte longer";
  EXPECT_NE(Cache::KeyOf("<svg a/>", 41, 30).FileName(), name) << "width";
  EXPECT_NE(Cache::KeyOf("<svg a/>", 40, 31).FileName(), name) << "height";

  // Pixels stored for one size are not found at another.
  Cache cache(folder);
  ASSERT_TRUE(cache.Store(Cache::KeyOf("<svg a/>", 40, 30), *Gradient(40, 30)));
  EXPECT_EQ(cache.Load(Cache::KeyOf("<svg a/>", 40, 31)), nullptr);
  EXPECT_EQ(cache.Load(Cache::KeyOf("<svg b/>", 40, 30)), nullptr);
}

// Each way an entry can be damaged or not be ours: it is refused and removed.
struct Damage {
  const char* name;
  // Receives the entry to spoil and a sound entry of other art, which must only be read because
  // the tests use it again in later rounds.
  std::function<void(const fs::path& entry, const fs::path& other)> apply;
};

// The inner block closes the reader before the file is truncated for writing. The writer is a
// temporary that closes at the end of its statement, so the new bytes are on file when this
// returns.
void Rewrite(const fs::path& path, const std::function<void(std::string&)>& edit) {
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  edit(bytes);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The offsets below follow the layout of an entry: a 48-byte header with the pixel width at byte
// 32 and the checksum at byte 40, then four bytes for each pixel. A 30 x 20 entry is 48 + 2400 =
// 2448 bytes long.
const Damage kDamages[] = {
    {"truncated",
     [](const fs::path& p, const fs::path&) { fs::resize_file(p, fs::file_size(p) - 5); }},
    {"cut inside the header", [](const fs::path& p, const fs::path&) { fs::resize_file(p, 20); }},
    {"empty", [](const fs::path& p, const fs::path&) { fs::resize_file(p, 0); }},
    {"a pixel changed",
     [](const fs::path& p, const fs::path&) {
       // Flips one bit within the last pixel. Header and length still agree, so only the checksum
       // can reveal it.
       Rewrite(p, [](std::string& b) { b[b.size() - 3] ^= 0x10; });
     }},
    {"checksum changed",
     [](const fs::path& p, const fs::path&) { Rewrite(p, [](std::string& b) { b[40] ^= 0x01; }); }},
    {"longer than its pixels",
     [](const fs::path& p, const fs::path&) { Rewrite(p, [](std::string& b) { b += "tail"; }); }},
    {"header claims another size",
     [](const fs::path& p, const fs::path&) {
       // The header now promises 31 x 20 = 620 pixels while the file holds 600.
       Rewrite(p, [](std::string& b) { b[32] = 31; });  // pixel width 30 -> 31
     }},
    {"header claims a huge size",
     [](const fs::path& p, const fs::path&) {
       // Fills the eight bytes before the checksum. Read as two 32-bit sizes, each is 2139062143,
       // and the byte count they imply overflows 32 bits and signed 64 bits, so a careless size
       // calculation could wrap round to something plausible.
       Rewrite(p, [](std::string& b) { std::memset(&b[32], 0x7f, 8); });
     }},
    {"foreign file",
     [](const fs::path& p, const fs::path&) {
       // At 41 bytes this is shorter than the header itself.
       std::ofstream(p, std::ios::trunc) << "not a cache entry at all, just some text\n";
     }},
    {"another art's entry",
     [](const fs::path& p, const fs::path& other) {
       // The copied entry is sound and has the same pixel size, so only a comparison with the
       // requested key can refuse it.
       fs::copy_file(other, p, fs::copy_options::overwrite_existing);
     }},
};

TEST_F(ArtRasterCacheTest, ADamagedOrForeignEntryIsRefusedAndRemoved) {
  eng::ArtRasterCache cache(folder);
  const auto key = eng::ArtRasterCache::KeyOf("<svg mine/>", 30, 20);
  const auto otherKey = eng::ArtRasterCache::KeyOf("<svg other/>", 30, 20);
  ASSERT_TRUE(cache.Store(otherKey, *Gradient(30, 20)));
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    // Stored anew in each round because the previous one ended with the entry removed. The load
    // that follows proves that a later refusal comes from the damage alone.
    ASSERT_TRUE(cache.Store(key, *Gradient(30, 20)));
    ASSERT_TRUE(cache.Load(key)) << "sound before the damage";
    d.apply(EntryPath(key), EntryPath(otherKey));
    EXPECT_EQ(cache.Load(key), nullptr);
    EXPECT_FALSE(fs::exists(EntryPath(key))) << "a bad entry is not read again";
  }
  EXPECT_TRUE(cache.Load(otherKey)) << "the other entry is untouched";
}

TEST_F(ArtRasterCacheTest, DamagedEntryIsRasterizedAgainAndReplaced) {
  auto disk = std::make_shared<eng::ArtRasterCache>(folder);
  const std::string svg = render_test::WriteSvg("damaged", 30, 20, "#ff8000");
  const eng::ArtRasterizer::Job job{svg, true, 30, 20};
  // Drawn with no cache at all, as the reference for every later result.
  eng::SurfacePtr fresh = eng::ArtRasterizer::Produce(job, nullptr).pixels;
  ASSERT_TRUE(fresh);
  std::ifstream in(svg, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  // The rasterizer keys an entry by the bytes of the SVG file, so reading the same file here gives
  // the path of the entry it will write.
  const fs::path entry = folder / eng::ArtRasterCache::KeyOf(bytes, 30, 20).FileName();
  const fs::path other = UniqueTempPath("other-entry");
  {
    // The foreign entry is made in a separate cache, so it never lies in the folder under test.
    eng::ArtRasterCache scratch(other.parent_path() / "other-cache");
    auto otherKey = eng::ArtRasterCache::KeyOf("x", 30, 20);
    ASSERT_TRUE(scratch.Store(otherKey, *Gradient(30, 20)));
    fs::copy_file(scratch.folder() / otherKey.FileName(), other,
                  fs::copy_options::overwrite_existing);
  }
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    bool fromDisk = true;
    // Makes sure an entry exists to be damaged: the first round draws and writes it, later rounds
    // find the one rewritten at the end of the round before.
    ASSERT_TRUE(eng::ArtRasterizer::Produce(job, disk.get(), &fromDisk).pixels);
    ASSERT_TRUE(fs::exists(entry));
    d.apply(entry, other);
    // The first call after the damage must draw again and replace the entry; the second must then
    // be served from disk with the same pixels.
    eng::SurfacePtr again = eng::ArtRasterizer::Produce(job, disk.get(), &fromDisk).pixels;
    ASSERT_TRUE(again) << "never a failure";
    EXPECT_FALSE(fromDisk) << "rasterized, not trusted";
    EXPECT_TRUE(SamePixels(*again, *fresh));
    eng::SurfacePtr warm = eng::ArtRasterizer::Produce(job, disk.get(), &fromDisk).pixels;
    EXPECT_TRUE(fromDisk) << "the entry was written anew";
    EXPECT_TRUE(warm && SamePixels(*warm, *fresh));
  }
}

TEST_F(ArtRasterCacheTest, PastTheLimitTheEntriesUsedLongestAgoGo) {
  using Cache = eng::ArtRasterCache;
  const uint64_t entryBytes = 48 + 30 * 20 * 4;
  // An entry takes 2448 bytes and the limit is 6120. Two entries use 4896 and fit; a third brings
  // 7344 and pushes one out.
  Cache cache(folder, entryBytes * 2 + entryBytes / 2);  // room for two
  const Cache::Key a = Cache::KeyOf("a", 30, 20), b = Cache::KeyOf("b", 30, 20),
                   c = Cache::KeyOf("c", 30, 20);
  ASSERT_TRUE(cache.Store(a, *Gradient(30, 20)));
  ASSERT_TRUE(cache.Store(b, *Gradient(30, 20)));
  // Times set outright: the order must not hang on the clock's resolution.
  const auto now = fs::file_time_type::clock::now();
  // By these times a is the older one and would be the first to go. Loading it must refresh its
  // time, so that storing c removes b.
  fs::last_write_time(EntryPath(a), now - std::chrono::hours(2));
  fs::last_write_time(EntryPath(b), now - std::chrono::hours(1));
  ASSERT_TRUE(cache.Load(a)) << "reading a marks it used now: b is now the oldest";
  ASSERT_TRUE(cache.Store(c, *Gradient(30, 20)));
  EXPECT_TRUE(fs::exists(EntryPath(a)));
  EXPECT_FALSE(fs::exists(EntryPath(b)));
  EXPECT_TRUE(fs::exists(EntryPath(c)));

  // At 7344 bytes the notes alone exceed the limit. If foreign files counted towards it, trimming
  // would also take the entry for a.
  std::ofstream(folder / "notes.txt") << std::string(entryBytes * 3, 'x');
  const fs::path abandoned = folder / (c.FileName() + ".tmp99-1"),
                 writing = folder / (c.FileName() + ".tmp99-2");
  std::ofstream(abandoned) << "half an entry";
  std::ofstream(writing) << "half an entry";
  // Both leftovers are named like unfinished writes, and only their age tells them apart: one is
  // an hour old, the other was written just now.
  fs::last_write_time(abandoned, now - std::chrono::hours(1));
  cache.Trim();
  EXPECT_TRUE(fs::exists(folder / "notes.txt")) << "files that are not entries are left alone";
  EXPECT_TRUE(fs::exists(EntryPath(a)));
  EXPECT_FALSE(fs::exists(abandoned)) << "left by a run that stopped while writing";
  EXPECT_TRUE(fs::exists(writing)) << "another run may be writing it now";
}

TEST(ArtRasterCacheFolder, UnderTheXdgCacheHomeOrHomeAndOffOnRequest) {
  // Puts a variable back at the end of the test, even when a check fails. It remembers whether the
  // variable was set at all, since unset and empty differ, and keeps a copy of the text because
  // setenv may invalidate what getenv returned.
  struct Env {
    const char* name;
    std::string saved;
    bool had;
    explicit Env(const char* n) : name(n), had(std::getenv(n)) {
      if (had) saved = std::getenv(n);
    }
    ~Env() { had ? setenv(name, saved.c_str(), 1) : unsetenv(name); }
  } xdg("XDG_CACHE_HOME"), home("HOME"), off("BB_NO_ART_CACHE");
  // Cleared first, so that a setting in the tester's own environment cannot switch the cache off
  // for the checks that follow.
  unsetenv("BB_NO_ART_CACHE");
  setenv("HOME", "/home/kid", 1);
  setenv("XDG_CACHE_HOME", "/var/cache/kid", 1);
  EXPECT_EQ(eng::ArtRasterCache::UserFolder("Game"), fs::path("/var/cache/kid/Game/art"));
  unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(eng::ArtRasterCache::UserFolder("Game"), fs::path("/home/kid/.cache/Game/art"));
  setenv("XDG_CACHE_HOME", "relative/path", 1);  // not absolute: ignored, as XDG says
  EXPECT_EQ(eng::ArtRasterCache::UserFolder("Game"), fs::path("/home/kid/.cache/Game/art"));
  // A value of "0" does not count as a request to switch off; "1" does, and the answer is then an
  // empty path.
  setenv("BB_NO_ART_CACHE", "0", 1);
  EXPECT_FALSE(eng::ArtRasterCache::UserFolder("Game").empty());
  setenv("BB_NO_ART_CACHE", "1", 1);
  EXPECT_TRUE(eng::ArtRasterCache::UserFolder("Game").empty());
}

}  // namespace
