// ClipCache: loads each WAV path once and hands out the shared clip while something uses it:
// a scene's sounds and music go with the scene that holds them, so that the clips of every
// screen visited do not pile up (the roads' music is megabytes a road, their sounds a few
// more). A clip let go is read again when next asked for; a failed load is not remembered,
// so a file that appears later still loads.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace eng {

class ClipCache {
 public:
  AudioClipPtr Load(const std::string& path);  // null when the file cannot be read
  void Clear();
  size_t size() const;  // clips the cache can hand out without reading a file

 private:
  std::unordered_map<std::string, std::weak_ptr<const AudioClip>> inUse_;
};

}  // namespace eng
