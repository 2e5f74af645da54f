#include "engine/render/ArtRasterizer.h"

#include <SDL_image.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <tuple>

#include "engine/render/ArtFile.h"
#include "engine/render/SvgRoot.h"

namespace eng {
namespace {

// The renderer's own layout: the software renderer then blends with its fast path instead of
// converting every pixel of every draw.
SurfacePtr InRendererLayout(SurfacePtr surface) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  return SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Art this large is cut into bands of rows, rasterized side by side: a full-screen background
// alone otherwise holds up its frame for as long as all the rest of the screen's art together.
constexpr int kBandedPixels = 1 << 20;
constexpr int kMinBandRows = 128;

// Whether the drawing may be framed anew, to fill the pixels asked for exactly: the root scales
// its drawing evenly and keeps no aspect of its own.
bool Reframeable(std::string_view text, const SvgRoot& root, const float (&box)[4]) {
  if (text.find("preserveAspectRatio") != std::string_view::npos) return false;
  if (box[2] <= 0 || box[3] <= 0 || root.width <= 0 || root.height <= 0) return false;
  const float kx = float(root.width) / box[2], ky = float(root.height) / box[3];
  return std::fabs(kx - ky) <= 1e-6f * kx;
}

// Whether framing a band of the drawing anew leaves every shape where it was: nothing may be
// measured against the frame (percentages outside gradients, which are measured against the
// shape, and user-space gradients).
bool BandsKeepTheDrawing(std::string_view text) {
  if (text.find("userSpaceOnUse") != std::string_view::npos) return false;
  for (size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
    const size_t tag = text.rfind('<', at);
    if (tag == std::string_view::npos) return false;
    const std::string_view name = text.substr(tag + 1);
    if (name.rfind("linearGradient", 0) != 0 && name.rfind("radialGradient", 0) != 0 &&
        name.rfind("stop", 0) != 0)
      return false;
  }
  return true;
}

// ARGB8888 pixels, read row by row: most art has a clear corner, so the scan ends at once.
bool AllOpaque(const SDL_Surface& s) {
  if (s.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  for (int y = 0; y < s.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                                      ptrdiff_t(y) * s.pitch);
    for (int x = 0; x < s.w; ++x)
      if ((row[x] >> 24) != 0xff) return false;
  }
  return true;
}

ArtRasterizer::Result Made(SurfacePtr surface) {
  const bool opaque = AllOpaque(*surface);
  return {std::move(surface), "", opaque};
}

SurfacePtr RasterizeWhole(std::string_view text, int width, int height) {
  SDL_RWops* src = SDL_RWFromConstMem(text.data(), int(text.size()));
  SurfacePtr surface(IMG_LoadSizedSVG_RW(src, width, height));
  SDL_RWclose(src);
  return InRendererLayout(std::move(surface));
}

}  // namespace

SurfacePtr ArtRasterizer::RasterizeSvg(std::string_view text, int width, int height, int bands) {
  const std::optional<SvgRoot> root = SvgRoot::Read(text);
  if (!root) return RasterizeWhole(text, width, height);
  float box[4] = {0, 0, float(root->width), float(root->height)};
  if (root->viewBox[3])
    for (int i = 0; i < 4; ++i) box[i] = root->viewBox[i].value_or(0);
  if (!Reframeable(text, *root, box)) return RasterizeWhole(text, width, height);
  // SDL_image keeps the drawing's aspect and rounds the picture up to whole pixels, which
  // leaves a last column or row the drawing only partly covers, or not at all: copies of a
  // picture laid side by side then meet at a see-through hairline. Framed to the pixels asked
  // for, the drawing covers every one of them (stretched by less than a pixel).
  if (bands <= 1 || int64_t(width) * height < kBandedPixels || !BandsKeepTheDrawing(text))
    return RasterizeWhole(root->Reframed(text, width, height, box), width, height);
  bands = std::clamp(height / kMinBandRows, 1, bands);
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out || bands == 1)
    return RasterizeWhole(root->Reframed(text, width, height, box), width, height);
  const float unitsPerRow = box[3] / float(height);
  std::vector<char> ok(size_t(bands), 0);
  auto band = [&](int b) {
    const int y0 = height * b / bands, rows = height * (b + 1) / bands - y0;
    const float frame[4] = {box[0], box[1] + float(y0) * unitsPerRow, box[2],
                            float(rows) * unitsPerRow};
    const std::string framed = root->Reframed(text, width, rows, frame);
    SDL_RWops* src = SDL_RWFromConstMem(framed.data(), int(framed.size()));
    SurfacePtr part(IMG_LoadSizedSVG_RW(src, width, rows));
    SDL_RWclose(src);
    if (!part || part->w != width || part->h != rows) return;
    char* dst = static_cast<char*>(out->pixels) + size_t(out->pitch) * size_t(y0);
    ok[size_t(b)] = SDL_ConvertPixels(width, rows, part->format->format, part->pixels, part->pitch,
                                      SDL_PIXELFORMAT_ARGB8888, dst, out->pitch) == 0;
  };
  std::vector<std::thread> helpers;
  for (int b = 1; b < bands; ++b) {
    try {
      helpers.emplace_back(band, b);
    } catch (const std::system_error&) {
      band(b);  // no thread to spare: this one draws the band
    }
  }
  band(0);
  for (std::thread& t : helpers) t.join();
  if (std::find(ok.begin(), ok.end(), 0) != ok.end())
    return RasterizeWhole(root->Reframed(text, width, height, box), width, height);
  return out;
}

bool ArtRasterizer::Job::operator<(const Job& o) const {
  return std::tie(path, isVector, width, height) < std::tie(o.path, o.isVector, o.width, o.height);
}

ArtRasterizer::ArtRasterizer(int workers, std::shared_ptr<ArtRasterCache> disk)
    : disk_(std::move(disk)) {
#ifdef __GLIBC__
  // glibc gives each thread that allocates its own heap, and a worker's heap keeps the pixels
  // it freed for that worker alone: with six workers the menu flow peaked at 117 MB instead of
  // 83 MB, for no gain in speed. One heap lets the main thread reuse them.
  if (workers > 0) mallopt(M_ARENA_MAX, 1);
#endif
  // Without any worker, Wait() runs the jobs itself: fewer threads than asked is never a hang.
  try {
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
  } catch (const std::system_error&) {
  }
}

ArtRasterizer::~ArtRasterizer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    drawn_.clear();
    ahead_.clear();
  }
  queued_.notify_all();
  for (std::thread& t : workers_) t.join();
}

int ArtRasterizer::DefaultWorkers() {
#ifdef __EMSCRIPTEN__
  // A web page gets threads only from servers that send special headers: the page's own
  // thread rasterizes, the art a frame draws first.
  return 0;
#endif
  // The main thread keeps drawing; a few workers already rasterize a screen's art in the time
  // the largest file takes alone.
  const unsigned cores = std::thread::hardware_concurrency();
  return int(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 6u));
}

void ArtRasterizer::Request(const Job& job, Priority priority) {
  {
    std::lock_guard lock(mutex_);
    auto it = slots_.find(job);
    if (it != slots_.end()) {
      if (it->second.state != State::Queued || priority == Priority::Ahead) return;
      auto queuedAhead = std::find_if(ahead_.begin(), ahead_.end(),
                                      [&](const Job& j) { return !(j < job) && !(job < j); });
      if (queuedAhead == ahead_.end()) return;
      ahead_.erase(queuedAhead);
    } else {
      slots_.emplace(job, Slot{});
    }
    (priority == Priority::Drawn ? drawn_ : ahead_).push_back(job);
  }
  queued_.notify_one();
}

bool ArtRasterizer::Ready(const Job& job) const {
  std::lock_guard lock(mutex_);
  auto it = slots_.find(job);
  return it != slots_.end() && it->second.state == State::Done;
}

ArtRasterizer::Result ArtRasterizer::Wait(const Job& job) {
  Request(job, Priority::Drawn);
  std::unique_lock lock(mutex_);
  for (;;) {
    auto it = slots_.find(job);
    if (it == slots_.end()) {
      // It was discarded while running and dropped when it finished: ask for it again.
      slots_.emplace(job, Slot{});
      drawn_.push_back(job);
      queued_.notify_one();
      continue;
    }
    it->second.discarded = false;
    if (it->second.state == State::Done) {
      Result result = std::move(it->second.result);
      slots_.erase(it);
      return result;
    }
    if (!workers_.empty()) {
      finished_.wait(lock);
      continue;
    }
    std::optional<Job> next = PopLocked();
    if (!next) return {nullptr, "lost"};  // cannot happen: the job is queued or done
    RunJob(lock, *next);
  }
}

int ArtRasterizer::WaitForAny(const std::vector<Job>& jobs) {
  std::unique_lock lock(mutex_);
  for (;;) {
    for (size_t i = 0; i < jobs.size(); ++i) {
      auto it = slots_.find(jobs[i]);
      if (it == slots_.end() || it->second.state == State::Done) return int(i);
    }
    if (jobs.empty()) return -1;
    if (!workers_.empty()) {
      finished_.wait(lock);
      continue;
    }
    std::optional<Job> next = PopLocked();
    if (!next) return 0;  // cannot happen while one of the jobs is queued
    RunJob(lock, *next);
  }
}

std::optional<ArtRasterizer::Result> ArtRasterizer::Take(const Job& job) {
  std::lock_guard lock(mutex_);
  auto it = slots_.find(job);
  if (it == slots_.end() || it->second.state != State::Done) return std::nullopt;
  Result result = std::move(it->second.result);
  slots_.erase(it);
  return result;
}

void ArtRasterizer::Discard(const Job& job) {
  std::lock_guard lock(mutex_);
  auto it = slots_.find(job);
  if (it == slots_.end()) return;
  auto same = [&](const Job& j) { return !(j < job) && !(job < j); };
  switch (it->second.state) {
    case State::Queued:
      std::erase_if(drawn_, same);
      std::erase_if(ahead_, same);
      slots_.erase(it);
      break;
    case State::Running:
      it->second.discarded = true;  // dropped when it finishes
      break;
    case State::Done:
      slots_.erase(it);
      break;
  }
}

bool ArtRasterizer::RunNext() {
  std::unique_lock lock(mutex_);
  std::optional<Job> next = PopLocked();
  if (!next) return false;
  RunJob(lock, *next);
  return true;
}

std::vector<ArtRasterizer::Job> ArtRasterizer::finishedOrder() const {
  std::lock_guard lock(mutex_);
  return finishedOrder_;
}

ArtRasterizer::Counts ArtRasterizer::counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

void ArtRasterizer::WorkerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    queued_.wait(lock, [this] { return stopping_ || !drawn_.empty() || !ahead_.empty(); });
    if (stopping_) return;
    if (std::optional<Job> next = PopLocked()) RunJob(lock, *next);
  }
}

std::optional<ArtRasterizer::Job> ArtRasterizer::PopLocked() {
  for (std::deque<Job>* queue : {&drawn_, &ahead_}) {
    if (queue->empty()) continue;
    Job job = std::move(queue->front());
    queue->pop_front();
    slots_[job].state = State::Running;
    return job;
  }
  return std::nullopt;
}

// Called and returns with the lock held; the work itself runs unlocked.
void ArtRasterizer::RunJob(std::unique_lock<std::mutex>& lock, const Job& job) {
  lock.unlock();
  bool fromDisk = false;
  Result result = Produce(job, disk_.get(), &fromDisk);
  lock.lock();
  ++(result.pixels ? (fromDisk ? counts_.fromDisk : counts_.rasterized) : counts_.failed);
  if (finishedOrder_.size() < kFinishedKept) finishedOrder_.push_back(job);
  Slot& slot = slots_[job];
  if (slot.discarded) {
    slots_.erase(job);
  } else {
    slot.state = State::Done;
    slot.result = std::move(result);
  }
  finished_.notify_all();
}

// SDL keeps its error text per thread, so a worker's reason travels with its result.
ArtRasterizer::Result ArtRasterizer::Produce(const Job& job, ArtRasterCache* disk, bool* fromDisk) {
  if (fromDisk) *fromDisk = false;
  const ArtFile art = ArtFile::Read(job.path);
  if (!art.refusal.empty()) return {nullptr, art.refusal};
  const std::string& bytes = art.bytes;
  if (bytes.empty()) return {nullptr, "the file is empty"};
  SurfacePtr surface;
  if (!job.isVector) {
    surface = InRendererLayout(SurfacePtr(art.Decode(job.path)));
    if (!surface) return {nullptr, IMG_GetError()};
    return Made(std::move(surface));
  }
  const ArtRasterCache::Key key = ArtRasterCache::KeyOf(bytes, job.width, job.height);
  if (disk)
    if (SurfacePtr cached = disk->Load(key)) {
      if (fromDisk) *fromDisk = true;
      return Made(std::move(cached));
    }
  surface = RasterizeSvg(bytes, job.width, job.height, DefaultWorkers());
  if (!surface) return {nullptr, IMG_GetError()};
  if (disk) disk->Store(key, *surface);
  return Made(std::move(surface));
}

}  // namespace eng
