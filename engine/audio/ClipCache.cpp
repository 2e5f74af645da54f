#include "engine/audio/ClipCache.h"

namespace eng {

AudioClipPtr ClipCache::Load(const std::string& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  AudioClipPtr clip = AudioClip::LoadWav(path);
  if (clip) clips_.emplace(path, clip);
  return clip;
}

}  // namespace eng
