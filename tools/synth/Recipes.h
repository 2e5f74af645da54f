// The game's sounds, each a recipe: a length, whether it loops, a target peak level and a
// composition that writes it into a track. Rendering is deterministic: the same recipe always
// gives the same samples.
#pragma once

#include <string_view>
#include <vector>

#include "Track.h"

namespace synth {

struct Recipe {
  const char* name;  // the WAV file's name without extension
  double seconds;
  bool loop;   // loops join sample-exact: the last frame leads straight into the first
  float peak;  // the rendered peak, linear; below 1 so nothing ever clips
  void (*compose)(Track&);
};

const std::vector<Recipe>& AllRecipes();
const Recipe* FindRecipe(std::string_view name);  // null when there is none
// Composes, normalises to the recipe's peak and, for one-time sounds, softens both edges.
Track Render(const Recipe& recipe);

// Compositions, one per recipe.
void ComposeClick(Track& t);
void ComposeWhoosh(Track& t);
void ComposePop(Track& t);
void ComposeScrew(Track& t);
void ComposeCoin(Track& t);
void ComposeCrash(Track& t);
void ComposeWin(Track& t);
void ComposeFuel(Track& t);
void ComposeTake(Track& t);
void ComposePlace(Track& t);
void ComposeDelete(Track& t);
void ComposeTableSwitch(Track& t);
void ComposeTableSlide(Track& t);
void ComposeLose(Track& t);
void ComposeLowFuel(Track& t);
void ComposeBurst(Track& t);
void ComposeKnock(Track& t);
void ComposeMenuLoop(Track& t);
void ComposeEngineLoop(Track& t);
void ComposeTakeBody(Track& t);
void ComposePlaceBody(Track& t);
void ComposeTakeEngine(Track& t);
void ComposePlaceEngine(Track& t);
void ComposeTakeWheel(Track& t);
void ComposePlaceWheel(Track& t);
void ComposeTakeSmall(Track& t);
void ComposePlaceSmall(Track& t);
void ComposeHonk(Track& t);
void ComposeSqueak(Track& t);
void ComposeWhirr(Track& t);
void ComposeMeow(Track& t);
void ComposeBoop(Track& t);
void ComposeSticker(Track& t);
void ComposeMeadowLoop(Track& t);
void ComposeDesertLoop(Track& t);
void ComposeSnowLoop(Track& t);
void ComposeJungleLoop(Track& t);
void ComposeMoonLoop(Track& t);
// A road tune's length: 8 bars of 4/4 at `bpm`.
double RoadTuneSeconds(double bpm);

}  // namespace synth
