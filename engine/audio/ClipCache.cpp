#include "engine/audio/ClipCache.h"

#include <algorithm>

namespace eng {

AudioClipPtr ClipCache::Load(const std::string& path) {
  if (auto it = kept_.find(path); it != kept_.end()) return it->second;
  if (auto it = inUse_.find(path); it != inUse_.end()) {
    if (AudioClipPtr clip = it->second.lock()) return clip;
    inUse_.erase(it);
  }
  AudioClipPtr clip = AudioClip::LoadWav(path);
  if (!clip) return clip;
  const size_t bytes = size_t(clip->frames()) * AudioClip::kChannels * sizeof(float);
  if (bytes > kKeptBytes)
    inUse_.emplace(path, clip);
  else
    kept_.emplace(path, clip);
  return clip;
}

void ClipCache::Clear() {
  kept_.clear();
  inUse_.clear();
}

size_t ClipCache::size() const {
  return kept_.size() + size_t(std::count_if(inUse_.begin(), inUse_.end(),
                                             [](const auto& e) { return !e.second.expired(); }));
}

}  // namespace eng
