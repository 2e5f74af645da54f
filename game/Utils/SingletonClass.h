// SingletonClass<T>: base of a component type that exists once per run. Instance finds the
// registered one, or the first active one in the loaded scenes, or creates a scene object
// named after T that survives scene loads. Once the registered instance has been destroyed
// (the app is quitting) Instance is none, unless the subclass replaces that step. A copy that
// removes itself because another is registered leaves the flag alone.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/World.h"

template <class T>
class SingletonClass : public eng::ComponentT<T> {
 public:
  static T* Instance() {
    if (_applicationIsQuitting) return nullptr;
    eng::World* world = eng::World::Current();
    if (!_instance && world) _instance = world->template FindObjectOfType<T>();
    if (!_instance && world) world->CreateObject(TypeName())->template AddComponent<T>();
    return _instance.get();
  }

  // Tests start each run from scratch.
  static void ResetForNewRun() {
    _instance = nullptr;
    _applicationIsQuitting = false;
  }

 protected:
  void Awake() override {
    if (_instance && _instance.get() != this) {
      this->world().Destroy(&this->object());
      return;
    }
    _instance = static_cast<T*>(this);
    this->world().DontDestroyOnLoad(this->object());
  }
  void OnDestroy() override {
    // By handle: the registered copy's handle may already read as none while it goes.
    if (_instance.id() == this->handleId()) _applicationIsQuitting = true;
  }

  static inline eng::Ref<T> _instance;
  static inline bool _applicationIsQuitting = false;

 private:
  static std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? name.get() : typeid(T).name();
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
  }
};
