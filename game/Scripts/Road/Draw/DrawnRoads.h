// DrawnRoads: the roads children drew, kept in the app data folder as roads/drawn-<n>.json,
// ordinary road files read by the same loader as the built-in ones. A drawn road's scene name
// is "drawn-<n>". A file the loader refuses is logged with the loader's message and moved
// aside to a numbered .bad copy, so that its card goes and nothing else is lost.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Scripts/Road/Data/RoadData.h"

namespace Road::Draw {

inline constexpr int kMaxDrawnRoads = 12;

struct DrawnRoads {
  static std::string SceneName(int number);  // "drawn-3"
  static std::optional<int> NumberOf(const std::string& sceneName);
  static std::string FileOf(int number);  // "roads/drawn-3.json", under the app data folder
  static std::filesystem::path PathOf(int number);

  // The numbers of the drawn road files there are, ascending (damaged ones included).
  static std::vector<int> List();
  // Writes the road atomically under the next free number; the number, or what failed.
  static std::variant<int, std::string> Save(const nlohmann::json& road);
  // The road of a drawn scene name; a refused file is moved aside (see above).
  static std::variant<Road::Data::RoadDef, Road::Data::RoadError> Load(
      const std::string& sceneName);
  // Removes the road's file; false (logged) when it cannot be.
  static bool Delete(int number);
};

// The road of any road scene name: a drawn one from the app data folder, a built-in one from
// the content folder.
std::variant<Road::Data::RoadDef, Road::Data::RoadError> LoadRoadOfScene(
    const std::filesystem::path& contentDir, const std::string& sceneName);

}  // namespace Road::Draw
