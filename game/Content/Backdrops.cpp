/*
 * Turns a level's name into its backdrop's path and loads backdrops from the current GameContent's
 * folder, so nothing can be loaded until GameContent::Load has succeeded once.
 */
#include "Content/Backdrops.h"

#include <cctype>

#include "Content/GameContent.h"

namespace Content {

std::string Backdrops::ForRoad(const std::string& levelScene) {
  std::string theme = levelScene.rfind("Road", 0) == 0 ? levelScene.substr(4) : levelScene;
  // std::tolower is undefined for negative char values, hence the cast to unsigned char.
  for (char& c : theme) c = char(std::tolower(static_cast<unsigned char>(c)));
  return "art/backgrounds/road_" + theme + "_bg.svg";
}

eng::SpritePtr Backdrops::Load(const std::string& relativePath) {
  const GameContent* content = GameContent::Current();
  if (!content) return nullptr;
  return eng::Sprite::Load((content->contentDir / relativePath).string(), kPixelsPerUnit);
}

}  // namespace Content
