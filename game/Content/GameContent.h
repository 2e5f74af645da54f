// GameContent: the authored content of this run, loaded once at start-up: the catalogue and
// the folders art and sounds are read from. Scene builders read it to place their objects.
//
// Part, figure, effect and animated-screw templates live in a world of their own, made at the
// first load when no world is current (the app loads before its world exists), which lasts
// the process; without it they live in the world current at the load and die with it.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Content/PartTemplates.h"
#include "Scripts/Catalogue/CatalogueLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"
#include "engine/render/Sprite.h"

class GameContent {
 public:
  std::filesystem::path contentDir;
  std::filesystem::path soundsDir;
  Catalogue catalogue;
  eng::Ref<eng::Object> dummyTemplate;          // figure/dummy.json
  eng::Ref<eng::Object> screwAnimatedTemplate;  // parts/screw_animated.json

  // The content folder: $BB_CONTENT_DIR; else, for an installed game, share/boltbuggies of its
  // own prefix (beside the executable's bin/); else the one the game was built with. Sounds
  // likewise ($BB_SOUNDS_DIR, share/boltbuggies/sounds, the build's).
  static std::filesystem::path DefaultContentDir();
  static std::filesystem::path DefaultSoundsDir();
  // share/boltbuggies beside the executable's folder when it holds the catalogue.
  static std::optional<std::filesystem::path> InstalledDir();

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
