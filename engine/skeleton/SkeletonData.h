// SkeletonData: a skeleton as authored: bones, slots that hang sprites on bones, and named
// animations. Loaded once from a JSON file and shared, immutable, by every SkeletonAnimation
// showing it (template copies share it too).
//
// File format (units: world units, degrees counter-clockwise, seconds):
//   {
//     "pixelsPerUnit": 100,                          // optional, for every slot's sprite
//     "bones": [                                     // parents before their children
//       { "name": "root" },
//       { "name": "piston", "parent": "root",        // x, y, rotation, scaleX, scaleY
//         "x": 0.3, "y": 0.5, "rotation": 0 }        //   optional: 0, 0, 0, 1, 1
//     ],
//     "slots": [                                     // in draw order, first drawn first
//       { "name": "piston", "bone": "piston",
//         "sprite": "piston.svg",                    // optional; relative to this file
//         "pivot": [0.5, 0.5],                       // optional, fraction of the sprite
//         "x": 0, "y": 0.1, "rotation": 0,           // optional offset from the bone,
//         "scaleX": 1, "scaleY": 1,                  //   like a bone's
//         "color": [1, 1, 1, 1] }                    // optional tint, 0..1
//     ],
//     "animations": {
//       "idle": {
//         "duration": 1,                             // optional; default: the last key's time
//         "bones": {
//           "piston": {                              // rotate, translate, scale: each optional
//             "rotate":    [ { "time": 0, "value": 0, "curve": "easeInOut" },
//                            { "time": 0.5, "value": 10 } ],
//             "translate": [ { "time": 0, "x": 0, "y": 0 } ],
//             "scale":     [ { "time": 0, "x": 1, "y": 1, "curve": "stepped" } ]
//           } } } }
//   }
// Keys are in increasing time. A key's curve ("linear" by default, "stepped", "easeIn",
// "easeOut", "easeInOut") shapes the way to the next key. Keyed values are relative to the
// setup pose (see Animation.h). Make the last key of a looping animation equal to its first
// so that the loop wraps without a jump.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/BonePose.h"

namespace eng {

struct SlotData {
  std::string name;
  int bone = 0;
  SpritePtr sprite;    // none draws nothing
  BonePose placement;  // the sprite's place in the bone's space
  Color color = Color::White();
};

class SkeletonData {
 public:
  std::string origin;  // the file it came from, for messages
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<std::shared_ptr<const Animation>> animations;

  int FindBone(std::string_view name) const;  // -1 when there is none
  std::shared_ptr<const Animation> FindAnimation(std::string_view name) const;  // none if absent

  // None on failure, with the reason logged and, when `error` is given, stored there. The
  // reason names the file and the field ("engine.json: animations.idle.bones.piston.rotate[1]
  // .time: keys must be in increasing time").
  static std::shared_ptr<const SkeletonData> Load(const std::string& path,
                                                  std::string* error = nullptr);
  // The same from text in memory; sprites are looked up in `artFolder`.
  static std::shared_ptr<const SkeletonData> Parse(std::string_view json, const std::string& origin,
                                                   const std::string& artFolder,
                                                   std::string* error = nullptr);
};

}  // namespace eng
