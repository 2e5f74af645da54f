/*
 * Shares loaded clips by path through weak pointers, so the cache itself keeps no clip alive.
 */
#include "engine/audio/ClipCache.h"

#include <algorithm>

namespace eng {

AudioClipPtr ClipCache::Load(const std::string& path) {
  if (auto it = inUse_.find(path); it != inUse_.end()) {
    if (AudioClipPtr clip = it->second.lock()) return clip;
    // The expired entry must be erased, because emplace below would not replace it.
    inUse_.erase(it);
  }
  AudioClipPtr clip = AudioClip::LoadWav(path);
  if (clip) inUse_.emplace(path, clip);
  return clip;
}

void ClipCache::Clear() {
  inUse_.clear();
}

size_t ClipCache::size() const {
  return size_t(std::count_if(inUse_.begin(), inUse_.end(),
                              [](const auto& e) { return !e.second.expired(); }));
}

}  // namespace eng
