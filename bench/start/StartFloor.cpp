// start_floor: the least an SDL2 program can do to show a frame: start SDL's video, open a
// window, draw one frame and quit. start_bench measures the game's start against it. Headless
// machines run it with SDL_VIDEODRIVER=dummy (or offscreen), as the bench does.
//
// `start_floor W H FRAMES` draws FRAMES frames at 60 a second instead (the memory and frame
// benches' floor: a window of that size held on the screen) and prints the median processor
// time of one frame's drawing and of its present, as "floor frame: X us draw, Y us present".
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void DrawFrame(SDL_Renderer* renderer, int width, int height) {
  SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
  SDL_RenderClear(renderer);
  SDL_Rect box{width / 4, height / 4, width / 2, height / 2};
  SDL_SetRenderDrawColor(renderer, 250, 200, 40, 255);
  SDL_RenderFillRect(renderer, &box);
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argc > 2 ? std::atoi(argv[1]) : 2340;
  const int height = argc > 2 ? std::atoi(argv[2]) : 1080;
  const int frames = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "start_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "start_floor: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<double> draw, present;
  for (int i = 0; i < frames; ++i) {
    const double t0 = ThreadSeconds();
    DrawFrame(renderer, width, height);
    const double t1 = ThreadSeconds();
    SDL_RenderPresent(renderer);
    draw.push_back(t1 - t0);
    present.push_back(ThreadSeconds() - t1);
    if (frames > 1) {
      for (SDL_Event e; SDL_PollEvent(&e);) {
      }
      SDL_Delay(16);
    }
  }
  if (frames > 1)
    std::printf("floor frame: %.0f us draw, %.0f us present\n", Median(draw) * 1e6,
                Median(present) * 1e6);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
