// Skeleton files for the tests, written to the temp folder: a body with an arm one unit to
// its right (the body's bone a quarter unit up), each drawn by a one-unit square, and a few small
// animations of the arm.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/TempPath.h"

namespace skeleton_test {

inline std::string TempFile(const std::string& name, const std::string& text) {
  auto path = UniqueTempPath("skeleton") / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
  return path.string();
}

inline std::string WriteSquare() {
  return TempFile("square.svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                  "<rect width='100' height='100' fill='#ff0000'/></svg>");
}

inline const char* kArmSkeleton = R"({
  "bones": [ { "name": "root", "y": 0.25 }, { "name": "arm", "parent": "root", "x": 1 } ],
  "slots": [
    { "name": "body", "bone": "root", "sprite": "square.svg" },
    { "name": "arm", "bone": "arm", "sprite": "square.svg", "x": 0.5 }
  ],
  "animations": {
    "swing": { "bones": { "arm": { "rotate": [
      { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ] } } },
    "flick": { "bones": { "arm": { "rotate": [
      { "time": 0, "value": 0, "curve": "stepped" }, { "time": 1, "value": 90 } ] } } },
    "ease": { "bones": { "arm": { "rotate": [
      { "time": 0, "value": 0, "curve": "easeInOut" }, { "time": 1, "value": 90 } ] } } },
    "in": { "bones": { "arm": { "rotate": [
      { "time": 0, "value": 0, "curve": "easeIn" }, { "time": 1, "value": 90 } ] } } },
    "out": { "bones": { "arm": { "rotate": [
      { "time": 0, "value": 0, "curve": "easeOut" }, { "time": 1, "value": 90 } ] } } },
    "lift": { "bones": { "arm": { "translate": [
      { "time": 0, "x": 0, "y": 0 }, { "time": 2, "x": 0, "y": 2 } ] } } }
  }
})";

inline std::string WriteArmSkeleton() {
  WriteSquare();
  return TempFile("arm.json", kArmSkeleton);
}

}  // namespace skeleton_test
