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
      // The win popup's fanfare: horns rising over a drum roll to a held chord.
      {"win", 2.8, false, 0.6f, ComposeWin},
      {"fuel", 0.8, false, 0.6f, ComposeFuel},
      {"take", 0.22, false, 0.55f, ComposeTake},
      {"place", 0.3, false, 0.6f, ComposePlace},
      {"delete", 0.5, false, 0.55f, ComposeDelete},
      {"table_switch", 0.3, false, 0.5f, ComposeTableSwitch},
      {"table_slide", 0.45, false, 0.5f, ComposeTableSlide},
      {"lose", 1.6, false, 0.55f, ComposeLose},
      // Two soft beeps a second, for as long as the lamp is lit.
      {"low_fuel", 1.0, true, 0.4f, ComposeLowFuel},
      {"burst", 0.5, false, 0.6f, ComposeBurst},
      {"knock", 0.3, false, 0.55f, ComposeKnock},
      // 8 bars of 4/4 at 128 bpm: exactly 15 s, 720000 frames.
      {"menu_loop", 15.0, true, 0.6f, ComposeMenuLoop},
      {"engine_loop", 1.5, true, 0.5f, ComposeEngineLoop},
      {"take_body", 0.3, false, 0.5f, ComposeTakeBody},
      {"place_body", 0.35, false, 0.6f, ComposePlaceBody},
      {"take_engine", 0.45, false, 0.5f, ComposeTakeEngine},
      {"place_engine", 0.55, false, 0.55f, ComposePlaceEngine},
      {"take_wheel", 0.4, false, 0.5f, ComposeTakeWheel},
      {"place_wheel", 0.45, false, 0.6f, ComposePlaceWheel},
      {"take_small", 0.25, false, 0.5f, ComposeTakeSmall},
      {"place_small", 0.2, false, 0.55f, ComposePlaceSmall},
      {"honk", 0.56, false, 0.55f, ComposeHonk},
      {"squeak", 0.3, false, 0.5f, ComposeSqueak},
      {"whirr", 0.7, false, 0.5f, ComposeWhirr},
      {"meow", 0.5, false, 0.5f, ComposeMeow},
      {"boop", 0.37, false, 0.5f, ComposeBoop},
      // A sticker popping onto the jar's row.
      {"sticker", 0.8, false, 0.55f, ComposeSticker},
      // The roads' tunes, each 8 bars of 4/4 at its own tempo.
      {"road_meadow", RoadTuneSeconds(120), true, 0.6f, ComposeMeadowLoop},
      {"road_desert", RoadTuneSeconds(96), true, 0.6f, ComposeDesertLoop},
      {"road_snow", RoadTuneSeconds(96), true, 0.55f, ComposeSnowLoop},
      {"road_jungle", RoadTuneSeconds(128), true, 0.6f, ComposeJungleLoop},
      {"road_moon", RoadTuneSeconds(80), true, 0.55f, ComposeMoonLoop},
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
