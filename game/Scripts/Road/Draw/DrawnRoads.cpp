/*
 * Keeps drawn roads as numbered files, with the number as the link between scene name, file name
 * and path. List finds the numbers on disk, Save takes the one after the highest, and Load and
 * Delete work on the file of a given number. No list is held in memory, so each call sees the
 * folder as it is. Changes are followed by a flush of the app data.
 */
#include "Scripts/Road/Draw/DrawnRoads.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/AppData.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/DamagedFile.h"

namespace Road::Draw {
namespace {

constexpr const char* kPrefix = "drawn-";

std::filesystem::path Folder() {
  return eng::AppData::Folder() / "roads";
}

}  // namespace

std::string DrawnRoads::SceneName(int number) {
  return kPrefix + std::to_string(number);
}

std::optional<int> DrawnRoads::NumberOf(const std::string& sceneName) {
  const std::string prefix = kPrefix;
  if (sceneName.rfind(prefix, 0) != 0) return std::nullopt;
  const std::string digits = sceneName.substr(prefix.size());
  // At most six digits are accepted, which keeps stoi within int. "drawn-12" gives 12, while
  // "drawn-", "drawn-1a" and "drawn-1234567" are not drawn roads.
  if (digits.empty() || digits.size() > 6 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoi(digits);
}

std::string DrawnRoads::FileOf(int number) {
  return "roads/" + SceneName(number) + ".json";
}

std::filesystem::path DrawnRoads::PathOf(int number) {
  return eng::AppData::Folder() / FileOf(number);
}

std::vector<int> DrawnRoads::List() {
  std::vector<int> numbers;
  std::error_code ec;
  // The error code makes a folder that does not exist yet an empty list instead of an exception.
  // The directory gives its entries in no set order, and Save relies on the sort below.
  for (const auto& e : std::filesystem::directory_iterator(Folder(), ec)) {
    if (e.path().extension() != ".json") continue;
    if (auto n = NumberOf(e.path().stem().string())) numbers.push_back(*n);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::variant<int, std::string> DrawnRoads::Save(const nlohmann::json& road) {
  const std::vector<int> numbers = List();
  // Holes in the numbering are not filled: with 1, 2 and 5 on disk the next road is 6.
  const int number = numbers.empty() ? 1 : numbers.back() + 1;
  std::error_code ec;
  std::filesystem::create_directories(Folder(), ec);
  const eng::FileWriteResult written = eng::WriteFileAtomically(PathOf(number), road.dump(1));
  if (!written.ok) return written.error;
  eng::AppData::Flush();
  eng::Log::Info("Drawn road saved: " + FileOf(number));
  return number;
}

std::variant<Road::Data::RoadDef, Road::Data::RoadError> DrawnRoads::Load(
    const std::string& sceneName) {
  const auto number = NumberOf(sceneName);
  if (!number) return Road::Data::RoadError{sceneName + ": not a drawn road"};
  auto loaded = Road::Data::LoadRoad(eng::AppData::Folder(), FileOf(*number));
  if (const auto* error = std::get_if<Road::Data::RoadError>(&loaded)) {
    eng::Log::Error("Drawn road refused: " + error->message);
    // An empty result means the move worked; otherwise it tells what failed. Either way the
    // loader's error is still what the caller gets.
    const std::string kept = eng::KeepDamagedFile(PathOf(*number), eng::KeepAside::Move);
    if (kept.empty())
      eng::Log::Info("Drawn road kept aside: " + eng::DamagedCopyName(FileOf(*number), 0).string());
    else
      eng::Log::Error("Drawn road not kept aside: " + kept);
    eng::AppData::Flush();
  }
  return loaded;
}

std::variant<Road::Data::RoadDef, Road::Data::RoadError> LoadRoadOfScene(
    const std::filesystem::path& contentDir, const std::string& sceneName) {
  // A name of the drawn form is looked up only among the drawn roads, even when its file is
  // missing.
  if (DrawnRoads::NumberOf(sceneName)) return DrawnRoads::Load(sceneName);
  return Road::Data::LoadRoad(contentDir, Road::Data::RoadFileFor(sceneName));
}

bool DrawnRoads::Delete(int number) {
  std::error_code ec;
  // A file that is already gone sets no error, so deleting it again also returns true.
  std::filesystem::remove(PathOf(number), ec);
  eng::AppData::Flush();
  if (ec) {
    eng::Log::Error("Drawn road not deleted: " + FileOf(number) + ": " + ec.message());
    return false;
  }
  eng::Log::Info("Drawn road deleted: " + FileOf(number));
  return true;
}

}  // namespace Road::Draw
