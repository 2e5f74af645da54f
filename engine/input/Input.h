// Input: touches, mouse and keys of the current frame. The platform (SDL events, an input
// script or a test) feeds raw events between frames; BeginFrame turns them into this
// frame's touch phases and pressed/released flags. Screen pixels, origin bottom left, y up.
// The mouse's left button drives touch 0, as a finger would on a phone. With multi-touch
// off only the first finger down is reported.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Left, Right, Up, Down, Space, Return, Escape, Back, A, D, W, S, F1 };

class Input final : public System {
 public:
  Input();
  ~Input() override;

  static Input* Get();  // the input of the current world, or nullptr

  // --- reading (static, like the engine's other services) ---
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool on);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool backButtonPressed() { return GetKeyDown(Key::Back) || GetKeyDown(Key::Escape); }
  // When set, the system back button (Escape on the desktop) quits the app.
  static bool backButtonLeavesApp();
  static void SetBackButtonLeavesApp(bool on);

  // --- feeding, between frames ---
  void FingerDown(int finger, Vec2 pos);
  void FingerMove(int finger, Vec2 pos);
  void FingerUp(int finger, Vec2 pos);
  void FingerCancel(int finger);
  void MouseDown(int button, Vec2 pos);
  void MouseUp(int button, Vec2 pos);
  void MouseMove(Vec2 pos);
  void KeyDown(Key key);
  void KeyUp(Key key);

  void BeginFrame(World&) override;

 private:
  struct Finger {
    Vec2 position, reportedPosition;
    bool began = false, ended = false, canceled = false, fresh = true;
    int order = 0;
  };
  void BuildTouches();

  std::map<int, Finger> fingers_;
  std::vector<Touch> touches_;
  bool multiTouch_ = true;
  bool backLeavesApp_ = false;
  int nextOrder_ = 0;
  int primaryFinger_ = -1;  // the finger reported while multi-touch is off

  bool mouseHeld_[3] = {}, mouseDownEvent_[3] = {}, mouseUpEvent_[3] = {};
  bool mouseDown_[3] = {}, mouseUp_[3] = {};
  Vec2 mouse_;
  std::set<Key> held_, downEvents_, upEvents_, down_, up_;
  Input* previous_;
};

}  // namespace eng
