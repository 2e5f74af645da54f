#include "Content/GameContent.h"

#include <cstdlib>

namespace {
std::unique_ptr<GameContent> g_content;

#ifndef BB_DEFAULT_CONTENT_DIR
#define BB_DEFAULT_CONTENT_DIR "content"
#endif
#ifndef BB_DEFAULT_SOUNDS_DIR
#define BB_DEFAULT_SOUNDS_DIR "content/sounds"
#endif
}  // namespace

std::filesystem::path GameContent::DefaultContentDir() {
  const char* env = std::getenv("BB_CONTENT_DIR");
  return env && *env ? env : BB_DEFAULT_CONTENT_DIR;
}

std::filesystem::path GameContent::DefaultSoundsDir() {
  const char* env = std::getenv("BB_SOUNDS_DIR");
  return env && *env ? env : BB_DEFAULT_SOUNDS_DIR;
}

GameContent* GameContent::Current() {
  return g_content.get();
}

eng::SpritePtr GameContent::Sprite(const std::string& relativePath) const {
  auto& cached = sprites_[relativePath];
  if (!cached) cached = eng::Sprite::Load((contentDir / relativePath).string());
  return cached;
}

eng::AudioClipPtr GameContent::Clip(const std::string& name) const {
  return clips_.Load((soundsDir / (name + ".wav")).string());
}

std::optional<std::string> GameContent::Load(const std::filesystem::path& contentDir,
                                             const std::filesystem::path& soundsDir) {
  auto content = std::make_unique<GameContent>();
  content->contentDir = contentDir;
  content->soundsDir = soundsDir;
  GameContent* raw = content.get();
  CatalogueResolvers resolvers;
  resolvers.sprite = [raw](const std::string& p) { return raw->Sprite(p); };
  resolvers.clip = [raw](const std::string& n) { return raw->Clip(n); };
  auto loaded = LoadCatalogue(contentDir, resolvers);
  if (auto* err = std::get_if<CatalogueError>(&loaded)) return err->message;
  content->catalogue = std::move(std::get<Catalogue>(loaded));
  g_content = std::move(content);
  return std::nullopt;
}
