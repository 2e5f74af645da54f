// DrawRoadData: the drawing screen's authored values (content/scenes/drawroad.json): the view
// and the canvas, the grid, the strokes' look, the start and the finish flag with the range
// it may be dragged in, the edge scrolling, the buttons, the five scenery sets and the values
// that turn strokes into a road. World units for the canvas, canvas units for the buttons.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/Road/Draw/StrokeGround.h"
#include "engine/core/Math.h"

namespace Builders {

struct ScenerySet {
  std::string road;    // the built-in road that lends its look
  std::string button;  // the picture of its backdrop button
  eng::Color stroke;   // the strokes' colour while drawing
};

struct DrawRoadData {
  std::string music = "menu_loop";
  float viewHeight = 20, viewBottom = -6, leftEdge = -8, canvasHigh = 30;
  std::string gridArt = "art/draw/dots.svg";
  float gridTile = 20;
  std::string segmentArt = "art/draw/stroke.svg", jointArt = "art/draw/stroke_dot.svg";
  float strokeWidth = 0.5f, strokeEvery = 0.2f;
  std::string startArt = "art/ui/road_progress_car.svg";
  eng::Vec2 startSize{2.4f, 1.6f};
  std::string flagArt = "roads/art/finish_flag.svg";
  eng::Vec2 flagSize{1.6f, 3.2f};
  float flagGrab = 2.2f, flagAt = 60, flagMin = 60, flagMax = 600;
  float scrollEdge = 0.1f, scrollSpeed = 18;
  std::string backArt, undoArt, clearArt, goArt;
  float buttonSize = 190;
  std::vector<ScenerySet> sets;
  eng::Vec2 setButton{165, 110};
  std::string refusedSound = "knock", strokeSound = "pop";
  Road::Draw::GroundSettings ground;

  // The file's values over the defaults above; a bad file is logged (file and field) and
  // leaves the defaults.
  static DrawRoadData Load(const std::filesystem::path& file);
};

}  // namespace Builders
