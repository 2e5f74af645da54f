// ClipCache: loads each WAV path once and hands out the shared clip afterwards. Short clips
// (the sounds) stay for the whole run; a long one (a road's music, megabytes each) is held only
// while something uses it, so it goes with the scene that played it and the roads' music does
// not pile up. A failed load is not remembered, so a file that appears later still loads.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace eng {

class ClipCache {
 public:
  // A clip of more samples than this (about 2.7 s) is long.
  static constexpr size_t kKeptBytes = size_t(1) << 20;

  AudioClipPtr Load(const std::string& path);  // null when the file cannot be read
  void Clear();
  size_t size() const;  // clips the cache can hand out without reading a file

 private:
  std::unordered_map<std::string, AudioClipPtr> kept_;
  std::unordered_map<std::string, std::weak_ptr<const AudioClip>> inUse_;
};

}  // namespace eng
