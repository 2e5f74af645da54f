/*
 * Owns every object and drives the game frame by frame. Step advances the clocks, then runs
 * component callbacks, system phases, routines and delayed calls in a fixed order, and ends by
 * destroying what was marked and loading at most one scene. Callbacks may create, destroy or
 * re-parent anything while lists are being walked. The code therefore marks entries dead or nulls
 * their slots, walks by index or over copies, and keeps retired memory in graveyards until the end
 * of Step. The newest world is the current one, through which Time and the awaiters find their
 * clocks.
 */
#include "engine/core/World.h"

#include <bit>

#include <algorithm>
#include <unordered_map>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Application.h"
#include "engine/core/Async.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
World* g_current = nullptr;
// Waits are compared with a little slack so that sixty steps of 1/60 s make one second.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// Owns the coroutine frame, so erasing an entry destroys the coroutine. Code that may run inside a
// routine must therefore only set dead and leave erasing to RunRoutines.
struct World::RoutineEntry {
  Ref<Component> owner;
  Routine::Handle handle;
  bool dead = false;
  bool running = false;
  ~RoutineEntry() {
    if (handle) handle.destroy();
  }
};

struct World::InvokeEntry {
  Ref<Component> owner;
  std::string name;
  double due;
  uint64_t frame;
  std::function<void()> call;
  bool dead = false;
};

// Has no destructor of its own: the handle is either resumed once by ResumeDelays or destroyed by
// the World's destructor.
struct World::DelayEntry {
  std::coroutine_handle<> handle;
  double due;
};

void World::Quit() {
  if (quitRequested) return;
  // Set before raising, so a handler that calls Quit again does not raise the event twice.
  quitRequested = true;
  Application::quitting.Raise();
}

// Worlds nest like a stack: the previous one is remembered here and becomes current again when
// this one ends.
World::World() : previous_(g_current) {
  g_current = this;
}

World::~World() {
  // Destruction callbacks may ask for Time or World::Current, so they must find this world even if
  // another was current.
  g_current = this;
  for (auto& d : delays_) d.handle.destroy();
  delays_.clear();
  // Quitting destroys every scene object with its callbacks, survivors included, so services
  // let go of their statics. Objects made by those callbacks get one more round at most.
  for (int round = 0; round < 2 && !roots_.empty(); ++round) {
    // A copy, because DestroyImmediate erases from roots_. A root destroyed by another's callback
    // is still readable in the graveyard and is skipped by its destroyed flag.
    const auto roots = roots_;
    for (Object* o : roots) DestroyImmediate(o);
  }
  routines_.clear();
  delays_.clear();
  // Templates are not in roots_, so the rounds above do not reach them; they are flagged here
  // before their memory goes.
  for (auto& o : objects_) o->destroyed_ = true;
  components_.clear();
  for (auto& list : perFrame_) list.clear();
  objects_.clear();
  graveyard_.clear();
  componentGraveyard_.clear();
  systems_.clear();
  g_current = previous_;
}

World* World::Current() {
  return g_current;
}

// ---------------------------------------------------------------- objects

Object* World::CreateObject(std::string name, Transform* parent) {
  // Being a template is inherited from the parent, so a template tree never gains a live child
  // here.
  const bool isTemplate = parent && parent->object().isTemplate();
  auto obj = std::make_unique<Object>(*this, std::move(name), isTemplate);
  Object* raw = obj.get();
  // Must equal the object's slot in objects_, since FreeObject uses it to find the owning pointer
  // without a search.
  raw->worldIndex_ = objects_.size();
  objects_.push_back(std::move(obj));
  if (parent) {
    raw->transform_.parent_ = parent;
    parent->children_.push_back(&raw->transform_);
  } else {
    roots_.push_back(raw);
  }
  return raw;
}

// Left out of roots_, so scene clearing never reaches it.
Object* World::CreateTemplate(std::string name) {
  auto obj = std::make_unique<Object>(*this, std::move(name), true);
  Object* raw = obj.get();
  raw->worldIndex_ = objects_.size();
  objects_.push_back(std::move(obj));
  return raw;
}

namespace {
// Maps handles of the originals to those of their copies. A reference inside the copied tree is
// redirected to the matching copy; one that points outside is not in the map and stays as it is.
struct CloneMap : RefVisitor {
  std::unordered_map<uint64_t, HandleId> map;
  // Packs both halves of the handle into one key: index 3 with generation 2 gives 0x300000002.
  static uint64_t Key(HandleId id) { return (uint64_t(id.index) << 32) | id.generation; }
  void Add(const Entity& from, const Entity& to) { map[Key(from.handleId())] = to.handleId(); }
  void Visit(HandleId& id) override {
    if (auto it = map.find(Key(id)); it != map.end()) id = it->second;
  }
};
}  // namespace

// Works in passes: copy the whole tree without callbacks, remap references, register components,
// link to the parent, and only then activate. Callbacks therefore meet a complete tree in its
// final place.
Object* World::Instantiate(const Object& original, Transform* parent) {
  CloneMap map;
  std::vector<Object*> created;
  std::vector<Component*> copies;
  std::function<Object*(const Object&, Transform*)> copyTree = [&](const Object& src,
                                                                   Transform* under) {
    // Built detached so that no callback sees a half-copied tree.
    auto obj = std::make_unique<Object>(*this, src.name_, under && under->object().isTemplate());
    Object* o = obj.get();
    o->worldIndex_ = objects_.size();
    objects_.push_back(std::move(obj));
    o->activeSelf_ = src.activeSelf_;
    o->layer_ = src.layer_;
    o->constructing_ = true;
    auto& t = o->transform_;
    t.localPosition_ = src.transform_.localPosition_;
    t.SetLocalEulerZ(src.transform_.localEulerZ_);
    t.localScale_ = src.transform_.localScale_;
    if (under) {
      t.parent_ = under;
      under->children_.push_back(&t);
    }
    map.Add(src, *o);
    map.Add(src.transform_, t);
    for (auto& c : src.components_) {
      if (c->destroyed_) continue;
      auto copy = c->Clone();
      map.Add(*c, *copy);
      copies.push_back(copy.get());
      o->Attach(std::move(copy));
    }
    created.push_back(o);
    for (Transform* child : src.transform_.children_) copyTree(child->object(), &t);
    return o;
  };

  Object* root = copyTree(original, nullptr);
  root->name_ += "(Clone)";
  // Has to wait until the whole tree is copied, since a component may refer to an object that is
  // copied after it.
  for (Component* c : copies) c->VisitRefs(map);
  const bool intoTemplate = parent && parent->object().isTemplate();
  for (Object* o : created) {
    o->constructing_ = false;
    o->isTemplate_ = intoTemplate;
    // Components of templates stay out of the world's list, which keeps the per-frame callbacks
    // away from them.
    if (!intoTemplate)
      for (auto& c : o->components_) Register(*c);
  }
  if (parent) {
    // Linked directly, so the copied local values are now read in the parent's space: local x 1
    // under an unturned, unscaled parent at 10 lands at 11.
    root->transform_.parent_ = parent;
    parent->children_.push_back(&root->transform_);
  } else if (!intoTemplate) {
    roots_.push_back(root);
  }
  if (!intoTemplate && root->activeInHierarchy()) ActivateTree(*root);
  return root;
}

void World::DontDestroyOnLoad(Object& obj) {
  // The flag goes on the root because ClearScene looks only at roots; the whole tree survives with
  // it.
  obj.transform_.root()->object().survivesLoads_ = true;
}

// Linear scan in storage order. FreeObject moves the last object into freed slots, so among equal
// names the match need not be the oldest.
Object* World::FindObject(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->isTemplate_ && !o->destroyed_ && o->activeInHierarchy() && o->name_ == name)
      return o.get();
  return nullptr;
}

bool World::Findable(const Component& c, bool includeInactive) const {
  if (c.destroyed_) return false;
  return includeInactive ? true : c.isActiveAndEnabled();
}

void World::Register(Component& c) {
  c.worldIndex_ = components_.size();
  components_.push_back(&c);
  // Added to all four lists whatever its idle bits say; ForEachStarted checks the bits itself, and
  // the next rebuild drops the needless entries.
  for (auto& list : perFrame_) list.push_back(c.worldIndex_);
}

void World::Unregister(Component& c) {
  // The slot is nulled, not erased, because perFrame_ holds indexes into this list. Step closes
  // the gaps once no walk is in progress.
  if (c.worldIndex_ < components_.size() && components_[c.worldIndex_] == &c)
    components_[c.worldIndex_] = nullptr;
  c.worldIndex_ = static_cast<size_t>(-1);
  compactPending_ = true;
}

// ---------------------------------------------------------------- lifecycle

void World::Activate(Component& c) {
  if (c.destroyed_) return;
  // Awake runs once in a component's life, even when it is disabled. The flag is set first so that
  // a nested activation cannot run it again.
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Checked after Awake, which may have destroyed, disabled or deactivated the component. A
  // component already enabled stops here, so OnEnable is not repeated.
  if (c.destroyed_ || !c.enabled_ || c.callbacksEnabled_ || !c.object_->activeInHierarchy()) return;
  c.callbacksEnabled_ = true;
  c.OnEnable();
  // startQueued_ prevents a second entry when the component is switched off and on before its
  // first Start.
  if (!c.started_ && !c.startQueued_ && !c.destroyed_) {
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
  }
}

void World::ActivateTree(Object& o) {
  if (o.destroyed_ || !o.activeSelf_) return;
  // Indexes, not iterators: a callback may add components or children.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    if (!o.activeInHierarchy()) return;
    Activate(*o.components_[i]);
  }
  // A copy, since callbacks may re-parent children; the parent check then skips those that have
  // moved away.
  const auto children = o.transform_.children_;
  for (Transform* child : children)
    if (child->parent_ == &o.transform_) ActivateTree(child->object());
}

void World::DeactivateTree(Object& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    // Routines end for good here and do not resume on reactivation. Delayed calls are left
    // running; RetireComponent cancels those.
    StopRoutines(c);
    if (c.callbacksEnabled_) {
      c.callbacksEnabled_ = false;
      c.OnDisable();
    }
  }
  const auto children = o.transform_.children_;
  for (Transform* child : children)
    if (child->parent_ == &o.transform_ && child->object().activeSelf_)
      DeactivateTree(child->object());
}

void World::OnActiveChanged(Object& o, bool wasActive) {
  const bool now = o.activeInHierarchy();
  // Switching an object under an inactive parent leaves its effective state as it was, so no
  // callbacks run.
  if (now == wasActive) return;
  if (now)
    ActivateTree(o);
  else
    DeactivateTree(o);
}

void World::Destroy(Object* obj) {
  if (!obj || obj->destroyed_ || obj->pendingDestroy_) return;
  obj->pendingDestroy_ = true;
  pendingDestroy_.push_back(obj);
}

void World::Destroy(Component* c) {
  // Carries no mark, so a component may be queued twice; DestroyImmediate returns early the second
  // time.
  if (c && !c->destroyed_) pendingComponentDestroy_.push_back(c);
}

void World::DestroyImmediate(Object* obj) {
  if (!obj || obj->destroyed_) return;
  // The whole subtree gets OnDisable before any OnDestroy runs. Detaching waits until after
  // Retire, so destruction callbacks still see the parent.
  if (!obj->isTemplate_ && obj->activeInHierarchy()) DeactivateTree(*obj);
  Retire(*obj);
  obj->transform_.Detach();
  if (auto it = std::find(roots_.begin(), roots_.end(), obj); it != roots_.end()) roots_.erase(it);
  FreeObject(*obj);
}

// Runs the destruction callbacks of a subtree and retires its handles; memory stays in the
// graveyard until the end of the frame so that callers up the stack never touch freed memory.
void World::Retire(Object& o) {
  // Set before the callbacks, so destroying the same object again from inside them returns at
  // once.
  o.destroyed_ = true;
  for (auto& c : o.components_) RetireComponent(*c);
  for (Transform* child : o.transform_.children_) Retire(child->object());
  o.transform_.RetireHandle();
  o.RetireHandle();
}

void World::RetireComponent(Component& c) {
  if (c.destroyed_) return;
  // Both calls match entries by resolving the owner handle, so they must come before RetireHandle.
  StopRoutines(c);
  CancelInvokes(c, nullptr);
  if (c.callbacksEnabled_) {
    c.callbacksEnabled_ = false;
    c.OnDisable();
  }
  c.destroyed_ = true;
  // OnDestroy pairs with Awake: a component that was never activated gets neither.
  if (c.awoken_ && !c.object_->isTemplate_) c.OnDestroy();
  Unregister(c);
  c.RetireHandle();
}

void World::FreeObject(Object& o) {
  for (Transform* child : o.transform_.children_) {
    child->parent_ = nullptr;
    FreeObject(child->object());
  }
  o.transform_.children_.clear();
  // Read only after the children are freed, because each removal may move this object. If it sits
  // last in slot 3 and a child in slot 1 goes, it now sits in slot 1.
  const size_t i = o.worldIndex_;
  auto owned = std::move(objects_[i]);
  // The last object fills the gap: freeing B from A, B, C, D leaves A, D, C, with D's index set to
  // 1.
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->worldIndex_ = i;
  }
  objects_.pop_back();
  graveyard_.push_back(std::move(owned));
}

void World::DestroyImmediate(Component* c) {
  if (!c || c->destroyed_) return;
  RetireComponent(*c);
  auto& list = c->object_->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == c) {
      // Kept alive until the end of Step, as the component may be destroying itself from one of
      // its own methods.
      componentGraveyard_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
  }
}

void World::FlushDestroyed() {
  // Destroying may mark more (OnDestroy handlers); loop until nothing is left.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    // Taken out before the walk, so marks made by callbacks go into a fresh list and are handled
    // by the next turn of the loop.
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& c : comps) DestroyImmediate(c.get());
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& o : objs) DestroyImmediate(o.get());
  }
}

// ---------------------------------------------------------------- frames

template <class F>
void World::ForEachStarted(uint8_t idleBit, F&& f) {
  // New components are appended and skipped this frame; destroyed ones leave a null slot.
  const auto& list = perFrame_[std::countr_zero(idleBit)];
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[list[i]];
    // Tested again for each call, since an earlier callback in the same walk may have disabled,
    // destroyed or idled this component.
    if (c && c->started_ && c->callbacksEnabled_ && !c->destroyed_ && !(c->idle_ & idleBit)) f(*c);
  }
}

void World::RebuildPerFrame() {
  for (int k = 0; k < 4; ++k) {
    perFrame_[k].clear();
    // List k leaves out components whose bit k is set: idle bits 0b0101 keep one out of lists 0
    // and 2. Walking in index order keeps the callback order the same in every list.
    for (size_t i = 0; i < components_.size(); ++i)
      if (components_[i] && !(components_[i]->idle_ & (1 << k))) perFrame_[k].push_back(i);
  }
  perFrameStale_ = false;
}

void World::RunPendingStarts() {
  // A Start that activates further components queues them for the next frame, not for this walk.
  auto starts = std::move(pendingStarts_);
  pendingStarts_.clear();
  for (auto& r : starts) {
    Component* c = r.get();
    if (!c) continue;
    // Cleared before the enabled check, so a component that is disabled now can be queued again
    // when it is next activated.
    c->startQueued_ = false;
    if (c->started_) continue;
    if (!c->callbacksEnabled_) continue;  // disabled before its first frame: starts later
    c->started_ = true;
    c->Start();
  }
}

void World::Step(float dt) {
  g_current = this;
  ++frame_;
  unscaledDeltaTime_ = dt;
  unscaledTime_ += dt;
  // The cap applies only to scaled time, so after a long stall gameplay advances by a limited step
  // while unscaled time takes in all of it.
  deltaTime_ = std::min(dt, kMaxDeltaTime) * timeScale_;
  time_ += deltaTime_;

  ResumeDelays();
  for (auto& s : systems_) s->BeginFrame(*this);
  RunPendingStarts();

  fixedAccumulator_ += deltaTime_;
  // Runs as many whole fixed steps as have built up and carries the rest over: 0.05 s gives two
  // steps of 0.02 and leaves 0.01. At time scale 0 nothing builds up.
  while (fixedAccumulator_ + kTimeSlack >= kFixedDeltaTime) {
    fixedAccumulator_ -= kFixedDeltaTime;
    inFixedStep_ = true;
    ForEachStarted(Component::kIdleFixedUpdate, [](Component& c) { c.FixedUpdate(); });
    for (auto& s : systems_) s->PhysicsStep(*this, kFixedDeltaTime);
    inFixedStep_ = false;
  }

  ForEachStarted(Component::kIdleUpdate, [](Component& c) { c.Update(); });
  RunRoutines();
  RunInvokes();
  for (auto& s : systems_) s->AfterRoutines(*this);
  ForEachStarted(Component::kIdleLateUpdate, [](Component& c) { c.LateUpdate(); });
  for (auto& s : systems_) s->Render(*this);
  ForEachStarted(Component::kIdleOnGUI, [](Component& c) { c.OnGUI(); });
  for (auto& s : systems_) s->ImmediateUi(*this);

  // After drawing, so an object marked during the frame still appears in it. Scene loading
  // follows, so old marks are settled before a new scene is built.
  FlushDestroyed();
  ProcessSceneLoad();
  for (auto& s : systems_) s->EndFrame(*this);

  // No component callback of this frame is still on the stack here, so retired memory can go.
  graveyard_.clear();
  componentGraveyard_.clear();
  if (compactPending_) {
    std::erase(components_, nullptr);
    // Closing the gaps shifts slots, so each component gets its new index and the per-frame lists,
    // which store indexes, must be rebuilt.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->worldIndex_ = i;
    compactPending_ = false;
    perFrameStale_ = true;
  }
  if (perFrameStale_) RebuildPerFrame();
}

// ---------------------------------------------------------------- scheduling

namespace detail {
void BeginWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds,
               std::function<bool()> predicate) {
  // Needs a current world. The wait is stored as an absolute time: 0.5 s begun at time 2 ends at
  // 2.5.
  World& w = *World::Current();
  wait.kind = kind;
  wait.frame = w.frameCount();
  wait.predicate = std::move(predicate);
  wait.until =
      kind == RoutineWait::Kind::Unscaled ? w.unscaledTime() + seconds : w.time() + seconds;
}
}  // namespace detail

bool World::WaitOver(const RoutineWait& w) const {
  if (frame_ <= w.frame) return false;  // every wait lasts at least until a later frame
  switch (w.kind) {
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::Scaled:
      return time_ + kTimeSlack >= w.until;
    case RoutineWait::Kind::Unscaled:
      return unscaledTime_ + kTimeSlack >= w.until;
    case RoutineWait::Kind::Until:
      // The predicate is polled once a frame; an empty one counts as fulfilled.
      return !w.predicate || w.predicate();
  }
  return true;
}

void World::StartRoutine(Component& owner, Routine routine) {
  auto entry = std::make_unique<RoutineEntry>();
  entry->owner = &owner;
  entry->handle = routine.Release();
  if (!entry->handle) return;
  // Returning drops the entry, whose destructor destroys the coroutine before any of its body has
  // run.
  if (!owner.isActiveAndEnabled()) return;  // an inactive owner cannot run routines
  RoutineEntry* raw = entry.get();
  // Listed before it first runs, so StopRoutines can find it from inside. The body runs at once up
  // to its first wait, and raw stays valid even if nested starts grow the vector.
  routines_.push_back(std::move(entry));
  raw->running = true;
  raw->handle.resume();
  raw->running = false;
}

void World::StopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r->owner.get() == &owner) r->dead = true;
}

void World::RunRoutines() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    // Refers to the entry itself, not its slot in the vector, so it survives routines being added
    // during resume.
    RoutineEntry& r = *routines_[i];
    if (r.dead || r.handle.done()) continue;
    if (!r.owner) {
      r.dead = true;
      continue;
    }
    if (!WaitOver(r.handle.promise().wait)) continue;
    r.running = true;
    r.handle.resume();
    r.running = false;
  }
  std::erase_if(routines_, [](auto& r) { return r->dead || r->handle.done(); });
}

void World::AddInvoke(Component& owner, const std::string& name, float delay,
                      std::function<void()> f) {
  // Due in scaled time, with a negative delay counted as 0. The frame number makes even a zero
  // delay wait for a later frame.
  invokes_.push_back({&owner, name, time_ + std::max(0.f, delay), frame_, std::move(f)});
}

// A null name cancels every call of the owner.
void World::CancelInvokes(const Component& owner, const std::string* name) {
  for (auto& e : invokes_)
    if (e.owner.get() == &owner && (!name || e.name == *name)) e.dead = true;
}

bool World::IsInvoking(const Component& owner, const std::string& name) const {
  for (auto& e : invokes_)
    if (!e.dead && e.owner.get() == &owner && e.name == name) return true;
  return false;
}

void World::RunInvokes() {
  // Index loop: a call may schedule further calls, which wait for a later frame.
  for (size_t i = 0; i < invokes_.size(); ++i) {
    if (invokes_[i].dead || invokes_[i].frame >= frame_) continue;
    if (!invokes_[i].owner) {
      invokes_[i].dead = true;
      continue;
    }
    if (time_ + kTimeSlack < invokes_[i].due) continue;
    // Marked dead and moved out before calling, because the call may add entries and reallocate
    // the vector. Calls due in the same frame run in the order they were scheduled, not by due
    // time.
    invokes_[i].dead = true;
    auto call = std::move(invokes_[i].call);
    call();
  }
  std::erase_if(invokes_, [](auto& e) { return e.dead; });
}

void World::ResumeAfter(std::coroutine_handle<> h, int milliseconds) {
  // Measured in unscaled time, so these delays run on while the game is paused: 250 ms adds 0.25.
  delays_.push_back({h, unscaledTime_ + milliseconds / 1000.0});
}

void Delay::await_suspend(std::coroutine_handle<> h) const {
  World::Current()->ResumeAfter(h, milliseconds);
}

void World::ResumeDelays() {
  std::vector<DelayEntry> due;
  std::erase_if(delays_, [&](const DelayEntry& d) {
    if (unscaledTime_ + kTimeSlack < d.due) return false;
    // Collected first and resumed afterwards, because a resumed coroutine may delay again and add
    // to delays_.
    due.push_back(d);
    return true;
  });
  for (auto& d : due) d.handle.resume();
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
  scenes_[name] = std::move(builder);
}

bool World::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return false;
  }
  pendingLoads_.push_back(name);
  return true;
}

bool World::LoadSceneNow(const std::string& name) {
  if (!LoadSceneAsync(name)) return false;
  ProcessSceneLoad();
  return true;
}

void World::ClearScene() {
  for (auto& s : systems_) s->BeforeSceneUnload(*this);
  const auto roots = roots_;
  for (Object* o : roots)
    if (!o->survivesLoads_) DestroyImmediate(o);
  // Also finishes off whatever the destruction callbacks have just marked.
  FlushDestroyed();
}

void World::ProcessSceneLoad() {
  // One load per frame; a later request in the same frame waits for the next.
  if (pendingLoads_.empty()) return;
  const std::string name = pendingLoads_.front();
  // Removed before the builder runs, so a load the builder asks for is queued behind and not lost.
  pendingLoads_.erase(pendingLoads_.begin());
  ClearScene();
  for (auto& s : systems_) s->AfterSceneUnload(*this);
#ifdef __GLIBC__
  // The scene just let go of its objects; the heap hands that memory back before the next
  // scene is built, so the two do not add up in the process's peak.
  malloc_trim(0);
#endif
  // The build index is the name's position when walking scenes_; the third entry gets 2.
  int index = 0;
  for (auto& [n, b] : scenes_) {
    if (n == name) break;
    ++index;
  }
  // Set before the builder runs, so code it calls already sees the new scene as active. The event
  // comes last, when the scene is complete.
  activeScene_ = {name, index};
  scenes_[name](*this);
  sceneLoaded.Raise(activeScene_, LoadSceneMode::Single);
}

// ---------------------------------------------------------------- Time

float Time::deltaTime() {
  return g_current ? g_current->deltaTime() : 0.f;
}
float Time::unscaledDeltaTime() {
  return g_current ? g_current->unscaledDeltaTime() : 0.f;
}
float Time::time() {
  return g_current ? static_cast<float>(g_current->time()) : 0.f;
}
float Time::unscaledTime() {
  return g_current ? static_cast<float>(g_current->unscaledTime()) : 0.f;
}
float Time::timeScale() {
  return g_current ? g_current->timeScale() : 1.f;
}
void Time::SetTimeScale(float scale) {
  if (g_current) g_current->SetTimeScale(scale);
}
float Time::fixedDeltaTime() {
  return World::kFixedDeltaTime;
}
uint64_t Time::frameCount() {
  return g_current ? g_current->frameCount() : 0;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // A coroutine still held here was never handed over, so it is destroyed before the new one is
    // taken. Clearing the source keeps a single owner for each frame.
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  // StartRoutine empties the handle through Release, so this destroys only routines that were
  // never started.
  if (handle_) handle_.destroy();
}

}  // namespace eng
