// GarageSceneData: the garage screen's authored values (content/scenes/garage.json): its
// backdrop and music, where the car stands, the round buttons' art, size and places, the
// sounds, the screw probe (the parts table's own values are garage/table.json). Units: canvas
// units (1920 x 1080 reference) for controls, world units for the car and the backdrop. The
// camera's values are garage/cameras.json.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Builders {

// A round button in the column that runs down from its corner of the safe area.
struct GarageButtonData {
  std::string art, toggledArt;
  eng::Vec2 anchor{0, 1};  // the corner: (0, 1) top left, (1, 1) top right
  int row = 0;             // 0 in the corner, 1 below it, ...
};

struct GarageSceneData {
  // The backdrop: a wall whose floor line lies at floorY (world), tiled sideways, with the
  // floor below it and `sky` (the wall's top colour) wherever no picture reaches.
  std::string wallArt = "art/backgrounds/garage_wall.svg";
  std::string floorArt = "art/backgrounds/garage_floor.svg";
  std::string floorFillArt = "art/backgrounds/garage_floor_fill.svg";
  uint32_t skyColor = 0xffd9a3;
  float floorY = -1.2f;
  std::string music = "menu_loop";
  eng::Vec2 carPosition{0, 0.1f};

  // A button's side: at least buttonMinMm millimetres on the device (more canvas units on a
  // dense screen), and never less than buttonMinUnits.
  float buttonMinMm = 12, buttonMinUnits = 190;
  eng::Vec2 buttonMargin{35, 30};  // from the safe area's side and top edges to a column
  float buttonGap = 20;            // between the buttons of a column
  std::map<std::string, GarageButtonData> buttons;  // back, zoomIn, zoomOut, finish, delete, screw

  // The centre of a button of side `side`, from its corner.
  eng::Vec2 ButtonOffset(const GarageButtonData& b, float side) const;

  int hintBodies = 1, hintWheels = 2;
  float hintMaxScale = 1.15f, hintUpSeconds = 0.7f, hintDownSeconds = 0.7f;

  std::string deleteSound = "delete", screwSound = "screw";

  eng::Vec2 probeBox{0.3f, 0.3f};
  std::vector<eng::Vec2> probeScrews{{0, 0}};

  // The file's values over the defaults above; a file that cannot be read or holds a bad
  // value is logged (file and field) and leaves the defaults in place.
  static GarageSceneData Load(const std::filesystem::path& file);
};

}  // namespace Builders
