// start_floor: the least an SDL2 program can do to show a frame: start SDL's video, open a
// window, draw one frame and quit. start_bench measures the game's start against it. Headless
// machines run it with SDL_VIDEODRIVER=dummy (or offscreen), as the bench does.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const int width = argc > 2 ? std::atoi(argv[1]) : 2340;
  const int height = argc > 2 ? std::atoi(argv[2]) : 1080;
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
  SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
  SDL_RenderClear(renderer);
  SDL_Rect box{width / 4, height / 4, width / 2, height / 2};
  SDL_SetRenderDrawColor(renderer, 250, 200, 40, 255);
  SDL_RenderFillRect(renderer, &box);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
