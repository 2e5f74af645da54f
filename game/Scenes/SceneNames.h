// The names the game loads its scenes by.
#pragma once

namespace SceneNames {
inline constexpr const char* kStart = "StartScene";
inline constexpr const char* kSelectCar = "SelectCarScene";
inline constexpr const char* kGarage = "GarageScene";
inline constexpr const char* kSelectRoad = "SelectRoadScene";
}  // namespace SceneNames
