// ArtRasterizer: turns art files into ARGB8888 pixels on worker threads, through the disk
// cache when there is one. Jobs are (art file, pixel size); art a frame is about to draw
// (Priority::Drawn) is always taken before art asked for ahead of need (Priority::Ahead), so
// the first screen's art is ready first and a frame only ever waits on what it draws.
// SDL_image's SVG loader keeps no state between calls (each call parses into its own image
// and rasterizer), so jobs run on several threads at once.
//
// With zero workers nothing runs until the owner calls RunNext() or Wait(), on its own
// thread: the order of jobs can then be stepped and checked. Destruction drops queued jobs
// and joins the workers.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/render/ArtRasterCache.h"
#include "engine/render/RenderBackend.h"

namespace eng {

class ArtRasterizer {
 public:
  enum class Priority { Drawn, Ahead };
  struct Job {
    std::string path;
    bool isVector = true;
    int width = 0, height = 0;  // ignored for art that is not vector
    bool operator<(const Job& o) const;
  };
  struct Result {
    SurfacePtr pixels;    // none when the art cannot be read
    std::string error;    // why, then
    bool opaque = false;  // every pixel fully opaque: it may be copied without blending
  };
  struct Counts {
    int rasterized = 0, fromDisk = 0, failed = 0;
  };

  ArtRasterizer(int workers, std::shared_ptr<ArtRasterCache> disk);
  ~ArtRasterizer();
  ArtRasterizer(const ArtRasterizer&) = delete;

  // A sensible number of workers for this machine: at least one, none in a web page.
  static int DefaultWorkers();

  // Queues the job unless it is queued, running or done; asking again as Drawn moves a job
  // queued Ahead to the front.
  void Request(const Job& job, Priority priority);
  // Whether the job's result is there to take.
  bool Ready(const Job& job) const;
  // Blocks until the job is done, running queued jobs here when there are no workers; then
  // hands its result over. Requests it first if needed.
  Result Wait(const Job& job);
  // Blocks until one of `jobs` (each requested already) is done and returns its index; with
  // no workers runs queued jobs here until then. -1 when `jobs` is empty.
  int WaitForAny(const std::vector<Job>& jobs);
  // Hands over the job's result when it is done; nullopt while it is pending or unknown.
  std::optional<Result> Take(const Job& job);
  // Drops a job that is no longer wanted: its queue place, or its result once done.
  void Discard(const Job& job);
  // Runs the next queued job on the calling thread; false when the queue is empty.
  bool RunNext();
  // The order in which the first jobs were finished, for checks.
  std::vector<Job> finishedOrder() const;
  Counts counts() const;

  // Rasterizes SVG text to fill (width, height) exactly (art whose root keeps its own aspect:
  // at the size SDL_image makes for it); large art is cut into up to `bands` bands of rows
  // rasterized on threads of their own.
  static SurfacePtr RasterizeSvg(std::string_view text, int width, int height, int bands);
  // Rasterizes one job now on the calling thread, through `disk` when given.
  static Result Produce(const Job& job, ArtRasterCache* disk, bool* fromDisk = nullptr);

 private:
  static constexpr size_t kFinishedKept = 256;
  enum class State { Queued, Running, Done };
  struct Slot {
    State state = State::Queued;
    bool discarded = false;
    Result result;
  };
  void WorkerLoop();
  std::optional<Job> PopLocked();
  void RunJob(std::unique_lock<std::mutex>& lock, const Job& job);

  std::shared_ptr<ArtRasterCache> disk_;
  mutable std::mutex mutex_;
  std::condition_variable queued_, finished_;
  std::deque<Job> drawn_, ahead_;
  std::map<Job, Slot> slots_;
  std::vector<Job> finishedOrder_;
  Counts counts_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace eng
