/*
 * Creates the garage's camera object inactive, lays the JSON numbers over the defaults that
 * GarageCamera's own fields hold, then activates it. ReadCameraValues turns a failed read into an
 * empty object, so BuildGarageCameras follows one path with or without the file.
 */
#include "Scenes/GarageCameras.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "Content/GameContent.h"
#include "Utils/ScreenUtil.h"
#include "engine/core/Log.h"

namespace Builders {
namespace {

// The file's values, or an empty object with a logged reason: the defaults are used then.
nlohmann::json ReadCameraValues() {
  const GameContent* content = GameContent::Current();
  // Without content there is no folder to read from; this case gives the defaults without a log
  // entry.
  if (!content) return nlohmann::json::object();
  const auto path = content->contentDir / "garage" / "cameras.json";
  try {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot be read");
    auto j = nlohmann::json::parse(in);
    if (!j.is_object()) throw std::runtime_error("not an object");
    return j;
  } catch (const std::exception& e) {
    eng::Log::Error("garage/cameras.json: " + std::string(e.what()) + "; the defaults are used");
    return nlohmann::json::object();
  }
}

// A missing key or a value that is not a number leaves the default in place without a log entry.
// For example, "z": "far" keeps -10, while "z": -20 replaces it. If j is not an object, contains
// is false, so a garageCamera entry of the wrong kind changes nothing either.
template <class T>
void Take(const nlohmann::json& j, const char* key, T& into) {
  if (j.contains(key) && j[key].is_number()) into = j[key].get<T>();
}

}  // namespace

GarageCameras BuildGarageCameras(eng::World& world) {
  const auto values = ReadCameraValues();
  const auto g = values.value("garageCamera", nlohmann::json::object());
  auto* obj = world.CreateObject("Main Camera");
  obj->SetActive(false);  // wired first, created on activation
  auto* camera = obj->AddComponent<eng::Camera>();
  camera->isMainCamera = true;
  float z = -10;
  Take(g, "z", z);
  obj->transform().SetPosition({0, 0, z});
  auto* garage = obj->AddComponent<Garage::GarageCamera>();
  garage->camera = camera;
  Take(g, "starCameraview_mobile", garage->starCameraview_mobile);
  Take(g, "starCameraview_tablet", garage->starCameraview_tablet);
  Take(g, "minView_mobile", garage->minView_mobile);
  Take(g, "maxView_mobile", garage->maxView_mobile);
  Take(g, "minView_tablet", garage->minView_tablet);
  Take(g, "maxView_tablet", garage->maxView_tablet);
  Take(g, "viewStep", garage->viewStep);
  Take(g, "animationDuration", garage->animationDuration);
  Take(g, "minPosX", garage->minPosX);
  Take(g, "maxPosX", garage->maxPosX);
  Take(g, "minPosY", garage->minPosY);
  Take(g, "maxPosY", garage->maxPosY);
  // The entry size from the first frame on, so the scene is laid out against it.
  camera->orthographicSize =
      ScreenUtil::IsTablet() ? garage->starCameraview_tablet : garage->starCameraview_mobile;
  obj->SetActive(true);
  return {camera, garage};
}

}  // namespace Builders
