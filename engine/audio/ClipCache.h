// ClipCache: loads each WAV path once and hands out the shared clip afterwards. A failed load
// is not remembered, so a file that appears later still loads.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace eng {

class ClipCache {
 public:
  AudioClipPtr Load(const std::string& path);  // null when the file cannot be read
  void Clear() { clips_.clear(); }
  size_t size() const { return clips_.size(); }

 private:
  std::unordered_map<std::string, AudioClipPtr> clips_;
};

}  // namespace eng
