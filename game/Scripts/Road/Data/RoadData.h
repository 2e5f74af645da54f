// RoadData: one road as authored in content/roads/<levelScene>.json, and its loader. The loader
// checks everything a road scene relies on (a finish, at least one respawn point, ground pieces
// of two points or more, positive sizes) and refuses a bad file with a message that names the
// file and the field ("roads/RoadMeadow.json: finish: missing"). Object entries of kinds the
// game does not know yet are kept as they stand, so a road may carry them before they exist.
//
// World units, y up. Needs no engine beyond its vector types: tools read roads with it too.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace Road::Data {

struct Box {
  eng::Vec2 center, size;
  float minX() const { return center.x - size.x / 2; }
  float maxX() const { return center.x + size.x / 2; }
};

struct GroundPiece {
  std::string surface;                  // grass, sand or snow
  std::vector<eng::Vec2> points;        // control points of the ground line, left to right
  float depth = 8;                      // how far the filled ground reaches below the lowest point
  std::optional<eng::Color> fill, top;  // the earth and the surface strip; none: the surface's
};

// A picture placed in the world: props along the road and background layers.
struct Picture {
  std::string art;  // content-relative SVG
  eng::Vec2 at, size;
  int order = 0;
  float depth = 0;  // z, for layers that share an order
};

struct BackgroundLayer {
  Picture picture;
  eng::Vec2 lag;      // 0 moves with the camera, 1 stays in the world
  int repeat = 1;     // copies side by side, each picture.size.x further right
  float density = 1;  // the share of the screen's pixel density its art is rasterized at
};

struct RoadObject {
  std::string kind;  // coin, coin_silver, fuel, box, ball, crane, flying...
  eng::Vec2 at;
  nlohmann::json raw;  // the whole entry, for the components that read it later
};

// All ground pieces of a road together: twenty times the longest road (about 10 km), and few
// enough that the ground's samples and colliders are made in under half a second.
inline constexpr std::size_t kMaxGroundPoints = 2500;

struct RoadDef {
  std::string file;  // as named in messages
  std::string music = "menu_loop";
  eng::Color sky;    // behind everything
  eng::Vec2 start;   // the car holder's position at a fresh start
  eng::Vec2 finish;  // the finish line's foot; only its x decides
  std::vector<GroundPiece> ground;
  std::vector<Box> deadZones;
  std::vector<eng::Vec2> respawnPoints;
  std::vector<BackgroundLayer> background;
  std::vector<Picture> props;
  std::vector<Box> culling;  // sections; a prop belongs to the first one holding its x
  std::vector<RoadObject> objects;

  float EndX() const;         // the right end of the last ground piece
  float GroundLeftX() const;  // the left end of the first
};

struct RoadError {
  std::string message;
};

std::variant<RoadDef, RoadError> ParseRoad(const nlohmann::json& doc, const std::string& file);
// `file` is the road's path relative to `contentDir`, which is how messages name it.
std::variant<RoadDef, RoadError> LoadRoad(const std::filesystem::path& contentDir,
                                          const std::string& file);
// Where the road of a catalogue scene name lives: roads/<levelScene>.json.
std::string RoadFileFor(const std::string& levelScene);

}  // namespace Road::Data
