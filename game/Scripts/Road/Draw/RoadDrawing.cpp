/*
 * Turns touches into strokes and strokes into a saved road. Update feeds the first touch to Press,
 * Drag and Release; Press decides what the finger holds, and hold_ keeps that choice until the
 * finger lifts. AddPoint grows the last stroke in strokes_ together with its pictures in pieces_,
 * so both need an entry for the stroke before it is called. Finished strokes, flag moves, Undo and
 * Clear end in StandOnGround, which makes the ground anew to set the markers' heights. Go runs the
 * same ground through makeRoad and DrawnRoads::Save.
 */
#include "Scripts/Road/Draw/RoadDrawing.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Road/Draw/DrawnRoads.h"
#include "Utils/Managers/SoundManager.h"
#include "Utils/NoShake.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

namespace Road::Draw {
namespace {

constexpr float kRadToDeg = 57.2957795f;
constexpr int16_t kStrokeOrder = 10;

void Play(const eng::AudioClipPtr& clip) {
  if (SoundManager::Instance && clip) SoundManager::Instance->PlaySound(clip, 1, 1);
}

}  // namespace

void RoadDrawing::VisitRefs(eng::RefVisitor& v) {
  v(camera), v(flag), v(startMarker), v(goButton), v(strokesParent);
  for (auto& stroke : pieces_)
    for (auto& piece : stroke) v(piece);
}

float RoadDrawing::finishX() const {
  // Without a flag the road gets the shortest length allowed.
  return flag ? flag->position().x : flagMin;
}

eng::Vec2 RoadDrawing::ToWorld(eng::Vec2 screen) const {
  if (!camera) return screen;
  const eng::Vec3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y};
}

void RoadDrawing::Start() {
  // Replaying the kept points through AddPoint rebuilds the pictures along with the strokes. The
  // flag is placed before StandOnGround, which reads the finish from it; a kept finish of 0 means
  // there is none.
  for (const Stroke& kept : unsaved_) {
    strokes_.emplace_back();
    pieces_.emplace_back();
    for (eng::Vec2 p : kept) AddPoint(p);
  }
  if (unsavedFinish_ > 0) PlaceFlag(unsavedFinish_);
  if (!unsaved_.empty())
    eng::Log::Info("Drawing kept: " + std::to_string(unsaved_.size()) + " strokes");
  StandOnGround();
}

void RoadDrawing::OnDisable() {
  // The kept drawing is static, so it outlives this component and the next one's Start can restore
  // it. After a successful Go strokes_ is empty, so a saved road does not come back as an unsaved
  // drawing.
  unsaved_ = strokes_;
  unsavedFinish_ = strokes_.empty() ? 0 : finishX();
}

void RoadDrawing::Update() {
  if (eng::Input::touchCount() == 0) {
    // Ends a hold whose touch vanished without an end phase being seen here.
    if (hold_ != Hold::None) Release();
    return;
  }
  const eng::Touch touch = eng::Input::GetTouch(0);
  switch (touch.phase) {
    case eng::TouchPhase::Began:
      Press(touch.position);
      break;
    case eng::TouchPhase::Moved:
    case eng::TouchPhase::Stationary:
      Drag(touch.position);
      break;
    default:
      // The finger's last position still counts before the hold ends.
      Drag(touch.position);
      Release();
  }
}

void RoadDrawing::Press(eng::Vec2 screen) {
  const auto* events = eng::EventSystem::current();
  // The tests run in order of priority: UI first, so a tap on a button draws nothing, then the
  // flag, which can be grabbed even near a screen edge, then the edges, and last a stroke.
  if (events && events->IsPointerOverGameObject(0)) {
    hold_ = Hold::Ui;
    return;
  }
  const eng::Vec2 at = ToWorld(screen);
  const eng::Vec2 flagMiddle =
      flag ? eng::Vec2{flag->position().x, flag->position().y} : eng::Vec2{1e9f, 1e9f};
  if ((at - flagMiddle).Length() <= flagGrab) {
    hold_ = Hold::Flag;
    SoundManager::Click();
    return;
  }
  const float width = float(eng::Screen::Current().width);
  // On a screen 1000 wide with scrollEdge 0.1, a finger landing left of 100 or right of 900 only
  // scrolls.
  if (screen.x < width * scrollEdge || screen.x > width * (1 - scrollEdge)) {
    hold_ = Hold::Scroll;
    return;
  }
  hold_ = Hold::Stroke;
  Play(strokeSound);
  strokes_.emplace_back();
  pieces_.emplace_back();
  // The first point is added at once, since Drag measures from the stroke's last point and needs
  // one to be there.
  AddPoint(at);
}

void RoadDrawing::Drag(eng::Vec2 screen) {
  if (hold_ == Hold::None || hold_ == Hold::Ui) return;
  // Scrolling comes before the conversion to world space, so the point or flag lands under the
  // finger in the moved view. A finger resting at the edge thus goes on drawing as the canvas
  // slides by.
  ScrollNearEdge(screen);
  const eng::Vec2 at = ToWorld(screen);
  if (hold_ == Hold::Flag) return PlaceFlag(at.x);
  if (hold_ == Hold::Scroll) return;
  // Points closer than strokeEvery to the last one are left out, which bounds the number of points
  // and pictures on a slow stroke.
  if ((at - strokes_.back().back()).Length() >= strokeEvery) AddPoint(at);
}

void RoadDrawing::Release() {
  if (hold_ == Hold::Stroke && !strokes_.empty())
    eng::Log::Info("Stroke drawn: " + std::to_string(strokes_.back().size()) + " points");
  if (hold_ == Hold::Stroke || hold_ == Hold::Flag) StandOnGround();
  hold_ = Hold::None;
}

void RoadDrawing::StandOnGround() {
  // The ground is made between x 0 and the flag. When the strokes make none, both markers stand at
  // height 0. The start lies respawnHeight above the ground, so that is taken off before the
  // picture's own lift is added.
  const auto made = MakeGround(strokes_, {0, finishX()}, ground);
  const float startY = made ? made->start.y - ground.respawnHeight : 0;
  const float finishY = made ? made->finish.y : 0;
  if (startMarker) startMarker->SetPosition({0, startY + startLift, 0});
  if (flag) flag->SetPosition({finishX(), finishY + flagLift, 0});
}

// The canvas follows a finger held near its edge, as far as the canvas goes.
void RoadDrawing::ScrollNearEdge(eng::Vec2 screen) {
  if (!camera) return;
  const auto& shape = eng::Screen::Current();
  const float width = float(shape.width);
  float direction = 0;
  if (screen.x < width * scrollEdge) direction = -1;
  if (screen.x > width * (1 - scrollEdge)) direction = 1;
  if (direction == 0) return;
  eng::Transform& eye = camera->transform();
  // Half the view's width in world units: size 5 on a 1600 by 800 screen gives 10, so on a canvas
  // from -8 to 620 the camera stays between 2 and 610. The max on the upper bound below covers a
  // view wider than the canvas, as std::clamp needs its bounds in order.
  const float halfWidth = camera->orthographicSize * width / float(std::max(shape.height, 1));
  eng::Vec3 p = eye.position();
  p.x = std::clamp(p.x + direction * scrollSpeed * eng::Time::deltaTime(), canvasLeft + halfWidth,
                   std::max(canvasLeft + halfWidth, canvasRight - halfWidth));
  eye.SetPosition(p);
}

void RoadDrawing::AddPoint(eng::Vec2 at) {
  Stroke& stroke = strokes_.back();
  auto& pictures = pieces_.back();
  eng::World& w = world();
  auto place = [&](const eng::SpritePtr& art, eng::Vec2 middle, eng::Vec2 size, float degrees) {
    if (!art) return;
    auto* o = w.CreateObject("StrokePiece", strokesParent.get());
    o->transform().SetPosition({middle.x, middle.y, 0});
    o->transform().SetEulerZ(degrees);
    // The scale is the wanted size over the picture's own: a segment 0.2 long from art 2 wide is
    // scaled to 0.1.
    o->transform().SetLocalScale({size.x / art->size().x, size.y / art->size().y, 1});
    auto* r = o->AddComponent<eng::SpriteRenderer>();
    r->sprite = art;
    r->color = strokeColor;
    r->sortingOrder = kStrokeOrder;
    pictures.emplace_back(o);
  };
  // A stroke's first point gets only a joint, so a tap shows as a dot. Later points add a turned
  // segment back to the previous point, and the joint covers the corner between two segments.
  if (!stroke.empty()) {
    const eng::Vec2 from = stroke.back(), d = at - from;
    place(segmentArt, (from + at) / 2, {d.Length(), strokeWidth}, std::atan2(d.y, d.x) * kRadToDeg);
  }
  place(jointArt, at, {strokeWidth, strokeWidth}, 0);
  // Added last, because the segment above takes its start from the stroke's last point.
  stroke.push_back(at);
}

void RoadDrawing::PlaceFlag(float x) {
  if (!flag) return;
  eng::Vec3 p = flag->position();
  // Only x changes here, held within flagMin and flagMax; the height follows in StandOnGround once
  // the flag is let go.
  p.x = std::clamp(x, flagMin, flagMax);
  flag->SetPosition(p);
}

void RoadDrawing::SetStrokeColor(eng::Color c) {
  // Stored for pieces still to come, then applied to those already drawn, so the whole drawing has
  // one colour.
  strokeColor = c;
  for (auto& stroke : pieces_)
    for (auto& piece : stroke)
      if (piece)
        if (auto* r = piece->GetComponent<eng::SpriteRenderer>()) r->color = c;
}

void RoadDrawing::Undo() {
  SoundManager::Click();
  if (strokes_.empty()) return;
  // The pictures are destroyed before their list is dropped, as it is what leads to them. The
  // markers are set afterwards, on the ground the remaining strokes make.
  for (auto& piece : pieces_.back())
    if (piece) world().Destroy(piece.get());
  strokes_.pop_back();
  pieces_.pop_back();
  StandOnGround();
  eng::Log::Info("Stroke undone, " + std::to_string(strokes_.size()) + " left");
}

void RoadDrawing::Clear() {
  SoundManager::Click();
  for (auto& stroke : pieces_)
    for (auto& piece : stroke)
      if (piece) world().Destroy(piece.get());
  strokes_.clear();
  pieces_.clear();
  StandOnGround();
  eng::Log::Info("Drawing cleared");
}

void RoadDrawing::Refuse(const std::string& why) {
  eng::Log::Info("Drawn road refused: " + why);
  Play(refusedSound);
  if (goButton) Utils::ShakeNo(*goButton, 14);
}

void RoadDrawing::Go() {
  // The cheapest test comes first and counts files on disk, so the twelfth road can be saved and a
  // thirteenth is refused. Nothing is written until both the ground and the road's JSON exist, and
  // a refusal leaves the strokes in place to be changed.
  if (DrawnRoads::List().size() >= size_t(kMaxDrawnRoads))
    return Refuse("already " + std::to_string(kMaxDrawnRoads) + " drawn roads");
  NoGround why;
  const auto made = MakeGround(strokes_, {0, finishX()}, ground, &why);
  if (!made) return Refuse(why.reason);
  const auto road = makeRoad ? makeRoad(*made) : std::nullopt;
  if (!road) return Refuse("the road could not be made");
  const auto saved = DrawnRoads::Save(*road);
  if (const auto* error = std::get_if<std::string>(&saved)) return Refuse(*error);
  SoundManager::Click();
  strokes_.clear();  // saved: the next drawing starts on a clean canvas
  if (drive) drive(DrawnRoads::SceneName(std::get<int>(saved)));
}

}  // namespace Road::Draw
