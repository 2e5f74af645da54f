// World: the running game. It owns every object and template, drives the frame, keeps game
// time, schedules routines, named delayed calls and awaited delays, and loads scenes.
//
// Frame order (Step): awaited delays due are resumed; systems' BeginFrame; first-frame steps;
// fixed steps of 0.02 s as time requires (FixedUpdate, then systems' PhysicsStep); Update;
// routines and delayed calls; systems' AfterRoutines (tweens); LateUpdate; systems' Render;
// OnGUI and systems' ImmediateUi; destruction of what was marked; a requested scene load;
// systems' EndFrame.
//
// One World is current at a time (the last one constructed); statics such as Time read it.
#pragma once

#include <coroutine>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"

namespace eng {

class World {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaxDeltaTime = 1.f / 3;

  World();
  ~World();
  World(const World&) = delete;

  static World* Current();

  // --- objects ---
  Object* CreateObject(std::string name, Transform* parent = nullptr);
  Object* CreateTemplate(std::string name);
  // Copies an object tree (a template or a live object) under `parent`, keeping the
  // original's local position, rotation and scale. Refs inside the tree are remapped.
  Object* Instantiate(const Object& original, Transform* parent = nullptr);
  void Destroy(Object* obj);  // at the end of the frame
  void Destroy(Component* c);
  void DestroyImmediate(Object* obj);
  void DestroyImmediate(Component* c);
  void DontDestroyOnLoad(Object& obj);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && Findable(*c, includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && Findable(*c, includeInactive)) out.push_back(t);
    return out;
  }
  const std::vector<Object*>& rootObjects() const { return roots_; }
  Object* FindObject(std::string_view name) const;

  // --- frames and time ---
  void Step(float dt = 1.f / 60);
  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  uint64_t frameCount() const { return frame_; }
  int targetFrameRate = -1;
  int vSyncCount = 1;
  bool quitRequested = false;
  // The first call raises Application::quitting; the App stops after the frame.
  void Quit();

  // --- systems ---
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // --- scenes ---
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
  // Completes at the end of the frame. An unknown name is logged and changes nothing.
  bool LoadSceneAsync(const std::string& name);
  // Clears the scene and builds `name` now (start-up, tests).
  bool LoadSceneNow(const std::string& name);
  const Scene& activeScene() const { return activeScene_; }
  Event<const Scene&, LoadSceneMode> sceneLoaded;

  // --- scheduling (used by Component, Routine and Delay) ---
  void StartRoutine(Component& owner, Routine routine);
  void StopRoutines(const Component& owner);
  void AddInvoke(Component& owner, const std::string& name, float delay, std::function<void()> f);
  void CancelInvokes(const Component& owner, const std::string* name);
  bool IsInvoking(const Component& owner, const std::string& name) const;
  void ResumeAfter(std::coroutine_handle<> h, int milliseconds);

 private:
  friend class Object;
  friend class Component;
  struct RoutineEntry;
  struct InvokeEntry;
  struct DelayEntry;

  bool Findable(const Component& c, bool includeInactive) const;
  void Register(Component& c);
  void Unregister(Component& c);
  void Activate(Component& c);
  void ActivateTree(Object& o);
  void DeactivateTree(Object& o);
  void OnActiveChanged(Object& o, bool wasActive);
  void Retire(Object& o);
  void RetireComponent(Component& c);
  void FreeObject(Object& o);
  void FlushDestroyed();
  void ProcessSceneLoad();
  void ClearScene();

  void RunPendingStarts();
  template <class F>
  void ForEachStarted(uint8_t idleBit, F&& f);
  void RebuildPerFrame();
  void RunRoutines();
  void RunInvokes();
  void ResumeDelays();
  bool WaitOver(const RoutineWait& w) const;

  std::vector<std::unique_ptr<Object>> objects_;  // scene objects and templates
  std::vector<Object*> roots_;                    // scene roots in creation order
  std::vector<Component*> components_;            // live scene components, creation order
  // Per call of every frame (FixedUpdate, Update, LateUpdate, OnGUI): indices into
  // components_ of those not known to leave it empty, in creation order.
  std::vector<size_t> perFrame_[4];
  bool perFrameStale_ = false;                 // a component was found idle for a call
  std::vector<Ref<Component>> pendingStarts_;  // may die before their first frame
  std::vector<Ref<Object>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<InvokeEntry> invokes_;
  std::vector<DelayEntry> delays_;
  std::vector<std::unique_ptr<System>> systems_;
  std::map<std::string, SceneBuilder> scenes_;
  std::vector<std::string> pendingLoads_;
  Scene activeScene_;
  World* previous_;

  uint64_t frame_ = 0;
  double time_ = 0, unscaledTime_ = 0, fixedAccumulator_ = 0;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
  bool inFixedStep_ = false;
  bool compactPending_ = false;
};

}  // namespace eng
