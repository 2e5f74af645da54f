// start_bench: the game's start against a bare SDL2 program, and its memory over the menus.
//   - process start to the car selection screen drawn (--headless --frames 3, phone screen
//     2340x1080 at 400 dpi) with a cold art cache (emptied before the run) and a warm one
//     (left by the run before), against start_floor opening a window and drawing one frame;
//   - the peak resident memory of the menu flow at phone size (tests/run/menus/phone.txt).
// The sides alternate run by run, so that drift on a shared machine falls on all of them, and
// medians are printed. Everything the runs write goes to a temp folder (art cache included).
// Usage: start_bench [--reps N] [--menu-reps N] [--game PATH] [--floor PATH] [--script PATH]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Env = std::vector<std::pair<std::string, std::string>>;

struct Sample {
  double ms = 0;
  double peakMb = 0;
};

struct Options {
  int reps = 15, menuReps = 3;
  std::string game = BB_GAME, floor = BB_FLOOR, script = BB_MENU_SCRIPT;
};

[[noreturn]] void Die(const std::string& message) {
  std::fprintf(stderr, "start_bench: %s\n", message.c_str());
  std::exit(1);
}

// Runs the program to its end; the clock runs from just before fork to the end of the wait.
Sample Run(const std::vector<std::string>& args, const Env& env, const fs::path& cwd) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) Die("cannot fork");
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) Die("lost a child");
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Die(args[0] + " failed (status " + std::to_string(status) + ")");
  return {std::chrono::duration<double, std::milli>(end - start).count(),
          double(usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Series {
  std::vector<double> ms, mb;
  void Add(const Sample& s) {
    ms.push_back(s.ms);
    mb.push_back(s.peakMb);
  }
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--reps" && hasValue)
      o.reps = std::max(1, std::atoi(argv[++i]));
    else if (a == "--menu-reps" && hasValue)
      o.menuReps = std::max(1, std::atoi(argv[++i]));
    else if (a == "--game" && hasValue)
      o.game = argv[++i];
    else if (a == "--floor" && hasValue)
      o.floor = argv[++i];
    else if (a == "--script" && hasValue)
      o.script = argv[++i];
    else {
      std::puts(
          "usage: start_bench [--reps N] [--menu-reps N] [--game PATH] [--floor PATH] "
          "[--script PATH]");
      std::exit(a == "--help" ? 0 : 2);
    }
  }
  return o;
}

const char* Verdict(bool ok) {
  return ok ? "ok" : "OVER";
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  char pattern[] = "/tmp/start_bench-XXXXXX";
  if (!mkdtemp(pattern)) Die("cannot make a temp folder");
  const fs::path work = pattern, cache = work / "cache", data = work / "data";
  fs::create_directories(data);
  const Env gameEnv{{"XDG_CACHE_HOME", cache.string()}};
  const Env offEnv{{"XDG_CACHE_HOME", cache.string()}, {"BB_NO_ART_CACHE", "1"}};
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const Env floorEnv{{"SDL_VIDEODRIVER", driver && *driver ? driver : "dummy"}};
  const std::vector<std::string> game{o.game,       "--headless", "--frames", "3",
                                      "--screen",   "2340x1080",  "--dpi",    "400",
                                      "--data-dir", data.string()};
  const std::vector<std::string> floor{o.floor, "2340", "1080"};

  // Untimed: the saves are made, the binaries and the art are in the page cache.
  Run(game, gameEnv, work);
  Run(floor, floorEnv, work);

  Series floorRuns, cold, warm, off;
  for (int i = 0; i < o.reps; ++i) {
    floorRuns.Add(Run(floor, floorEnv, work));
    fs::remove_all(cache);
    cold.Add(Run(game, gameEnv, work));
    floorRuns.Add(Run(floor, floorEnv, work));
    warm.Add(Run(game, gameEnv, work));  // the cache the cold run left
    floorRuns.Add(Run(floor, floorEnv, work));
    off.Add(Run(game, offEnv, work));
  }
  const double f = Median(floorRuns.ms);
  std::printf("start to the car selection screen drawn, 2340x1080 at 400 dpi, release build\n");
  std::printf("median of %d runs each, sides alternating\n", o.reps);
  std::printf("  %-34s %8.1f ms %10s  %6.1f MB\n", "floor: bare SDL2, window, 1 frame", f, "1.0x",
              Median(floorRuns.mb));
  auto row = [&](const char* name, const Series& s, double target) {
    const double ratio = Median(s.ms) / f;
    std::printf("  %-34s %8.1f ms %9.1fx  %6.1f MB", name, Median(s.ms), ratio, Median(s.mb));
    if (target > 0) std::printf("  target <= %.0fx: %s", target, Verdict(ratio <= target));
    std::printf("\n");
  };
  row("game, warm art cache", warm, 6);
  row("game, cold art cache", cold, 30);
  row("game, art cache off", off, 0);

  const fs::path menuDir = work / "menus";
  Series menuCold, menuWarm;
  const std::vector<std::string> menus{o.game,        "--headless",
                                       "--seconds",   "10.6",
                                       "--screen",    "2340x1080",
                                       "--dpi",       "400",
                                       "--safe-area", "88,0,2164,1080",
                                       "--script",    o.script,
                                       "--data-dir",  (menuDir / "data").string()};
  for (int i = 0; i < o.menuReps; ++i)
    for (Series* s : {&menuCold, &menuWarm}) {
      fs::remove_all(menuDir);
      fs::create_directories(menuDir);
      if (s == &menuCold) fs::remove_all(cache);
      s->Add(Run(menus, gameEnv, menuDir));
    }
  std::printf("peak memory (max RSS) over the menu flow, phone 2340x1080, median of %d\n",
              o.menuReps);
  for (auto [name, s] : {std::pair{"cold art cache", &menuCold}, {"warm art cache", &menuWarm}}) {
    const double mb = Median(s->mb), worst = *std::max_element(s->mb.begin(), s->mb.end());
    std::printf("  %-34s %8.1f MB (max %.1f)  target < 100 MB: %s\n", name, mb, worst,
                Verdict(worst < 100));
  }
  fs::remove_all(work);
  return 0;
}
