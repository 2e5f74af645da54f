// RoadDrawing: the drawing screen's canvas. A finger on the canvas draws a stroke, shown live
// as a strip of road surface; a finger that lands on the finish flag drags it along the
// ground's length (flagMin..flagMax from the start); a finger near the screen's left or right
// edge scrolls the canvas that way (one that lands there only scrolls, it draws nothing). Undo
// takes the last stroke back, Clear all of them. Go turns the strokes into a road (StrokeGround),
// writes it (DrawnRoads) and drives it; a drawing that makes no road leaves no file, and the go
// flag shakes its "no".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <optional>
#include "Scripts/Road/Draw/StrokeGround.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

namespace Road::Draw {

class RoadDrawing : public eng::ComponentT<RoadDrawing> {
 public:
  eng::Ref<eng::Camera> camera;
  eng::Ref<eng::Transform> flag, startMarker, goButton, strokesParent;
  eng::SpritePtr segmentArt, jointArt;
  eng::Color strokeColor = eng::Color::White();
  float strokeWidth = 0.5f, strokeEvery = 0.2f;
  float flagGrab = 2.2f, flagMin = 60, flagMax = 600;
  // Half the heights of the start's and the flag's pictures: they stand on the ground the
  // drawing makes, shown again after each stroke and each move of the flag.
  float startLift = 0.8f, flagLift = 1.6f;
  float canvasLeft = -8, canvasRight = 620;
  float scrollEdge = 0.1f, scrollSpeed = 18;
  GroundSettings ground;
  eng::AudioClipPtr refusedSound, strokeSound;
  // Builds the road file of a drawing; none when the scenery cannot be read.
  std::function<std::optional<nlohmann::json>(const DrawnGround&)> makeRoad;
  // Called with the saved road's scene name.
  std::function<void(const std::string&)> drive;

  float finishX() const;
  void Undo();
  void Clear();
  void Go();
  void SetStrokeColor(eng::Color c);

  void VisitRefs(eng::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class Hold { None, Stroke, Flag, Scroll, Ui };
  void Press(eng::Vec2 screen);
  void Drag(eng::Vec2 screen);
  void Release();
  void AddPoint(eng::Vec2 world);
  void ScrollNearEdge(eng::Vec2 screen);
  eng::Vec2 ToWorld(eng::Vec2 screen) const;
  void PlaceFlag(float x);
  void Refuse(const std::string& why);
  void StandOnGround();

  static inline std::vector<Stroke> unsaved_;
  static inline float unsavedFinish_ = 0;

  Hold hold_ = Hold::None;
  std::vector<Stroke> strokes_;
  std::vector<std::vector<eng::Ref<eng::Object>>> pieces_;  // the pictures of each stroke
};

}  // namespace Road::Draw
