// bbsynth OUTPUT_DIR [NAME...]: renders the game's sounds (all, or the named ones) as
// OUTPUT_DIR/<name>.wav.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Recipes.h"
#include "Wav.h"

namespace {

bool RenderTo(const std::filesystem::path& dir, const synth::Recipe& recipe) {
  const std::string path = (dir / (std::string(recipe.name) + ".wav")).string();
  if (synth::WriteWav(path, synth::Render(recipe))) return true;
  std::fprintf(stderr, "bbsynth: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bbsynth OUTPUT_DIR [NAME...]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  // With an error_code this reports failure without throwing; an unusable directory shows up when
  // WriteWav cannot open its file.
  std::filesystem::create_directories(dir, error);
  std::vector<const synth::Recipe*> chosen;
  // Every name is looked up before anything is rendered, so one unknown name exits with 2 and
  // writes no sound. A repeated name is rendered again.
  for (int i = 2; i < argc; ++i) {
    const synth::Recipe* recipe = synth::FindRecipe(argv[i]);
    if (!recipe) {
      std::fprintf(stderr, "bbsynth: no sound named %s\n", argv[i]);
      return 2;
    }
    chosen.push_back(recipe);
  }
  if (chosen.empty())
    for (const synth::Recipe& r : synth::AllRecipes()) chosen.push_back(&r);
  bool ok = true;
  // RenderTo stands left of && so that it still runs after a failure; swapped, the first failure
  // would skip the remaining sounds.
  for (const synth::Recipe* r : chosen) ok = RenderTo(dir, *r) && ok;
  return ok ? 0 : 1;
}
