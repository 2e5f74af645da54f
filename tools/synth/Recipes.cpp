#include "Recipes.h"

namespace synth {

const std::vector<Recipe>& AllRecipes() {
  static const std::vector<Recipe> recipes = {
      {"click", 0.08, false, 0.5f, ComposeClick},
      {"whoosh", 0.6, false, 0.55f, ComposeWhoosh},
      {"pop", 0.22, false, 0.6f, ComposePop},
      {"screw", 0.75, false, 0.55f, ComposeScrew},
      {"coin", 0.8, false, 0.55f, ComposeCoin},
      {"crash", 1.1, false, 0.6f, ComposeCrash},
      {"win", 1.9, false, 0.6f, ComposeWin},
      {"fuel", 0.8, false, 0.6f, ComposeFuel},
      {"lose", 1.6, false, 0.55f, ComposeLose},
      // Two soft beeps a second, for as long as the lamp is lit.
      {"low_fuel", 1.0, true, 0.4f, ComposeLowFuel},
      {"burst", 0.5, false, 0.6f, ComposeBurst},
      {"knock", 0.3, false, 0.55f, ComposeKnock},
      // 8 bars of 4/4 at 128 bpm: exactly 15 s, 720000 frames.
      {"menu_loop", 15.0, true, 0.6f, ComposeMenuLoop},
      {"engine_loop", 1.5, true, 0.5f, ComposeEngineLoop},
  };
  return recipes;
}

const Recipe* FindRecipe(std::string_view name) {
  for (const Recipe& r : AllRecipes())
    if (name == r.name) return &r;
  return nullptr;
}

Track Render(const Recipe& recipe) {
  Track track(recipe.seconds, recipe.loop);
  recipe.compose(track);
  if (const float peak = track.Peak(); peak > 0) track.Scale(recipe.peak / peak);
  // A loop has no edges; a one-time sound must start and end on silence.
  if (!recipe.loop) track.FadeEdges(0.001, 0.012);
  return track;
}

}  // namespace synth
