// The rule every scene-placed service follows when it is created: the first copy becomes
// the Instance and survives scene loads; any later copy (carried by another scene) removes
// its own scene object.
#pragma once

#include "engine/core/World.h"

template <class T>
bool ClaimServiceInstance(T& self, T*& instance) {
  if (instance) {
    self.world().Destroy(&self.object());
    return false;
  }
  instance = &self;
  self.world().DontDestroyOnLoad(self.object());
  return true;
}

// Clears the Instance when the registered copy goes, so a new run (or test) starts clean.
template <class T>
void ReleaseServiceInstance(T& self, T*& instance) {
  if (instance == &self) instance = nullptr;
}
