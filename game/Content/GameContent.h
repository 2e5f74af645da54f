// GameContent: the authored content of this run, loaded once at start-up: the catalogue and
// the folders art and sounds are read from. Scene builders read it to place their objects.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Scripts/Catalogue/CatalogueLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"
#include "engine/render/Sprite.h"

class GameContent {
 public:
  std::filesystem::path contentDir;
  std::filesystem::path soundsDir;
  Catalogue catalogue;

  // The content folder: $BB_CONTENT_DIR, else the one the game was built with.
  static std::filesystem::path DefaultContentDir();
  static std::filesystem::path DefaultSoundsDir();

  // Loads everything; on bad content returns the message (file and field) and keeps the
  // previous content.
  static std::optional<std::string> Load(const std::filesystem::path& contentDir,
                                         const std::filesystem::path& soundsDir);
  static GameContent* Current();

  // Both are cached: the same name always gives the same shared object, which is what lets
  // two scenes recognise that they share their music.
  eng::SpritePtr Sprite(const std::string& relativePath) const;
  eng::AudioClipPtr Clip(const std::string& name) const;

 private:
  mutable eng::ClipCache clips_;
  mutable std::map<std::string, eng::SpritePtr> sprites_;
};
