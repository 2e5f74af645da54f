/*
 * Finds the content and sound folders and loads everything the game reads from them into one
 * shared GameContent. Load hands LoadCatalogue a set of resolvers for sprites, sounds, parts and
 * roads, then ties each part template to its catalogue record and builds the figure and the
 * animated screw. The result becomes Current() only after the last step has succeeded, so callers
 * must expect null before the first good load. Sprites and clips fetched later go through the
 * caches of that same object.
 */
#include "Content/GameContent.h"

#include <SDL.h>

#include <cstdlib>

#include "Scripts/Car/Items/CarItem.h"
#include "Scripts/Road/Data/RoadData.h"
#include "engine/core/Log.h"

namespace {
std::unique_ptr<GameContent> g_content;
// Never destroyed: it lasts the process, and at exit the engine's handle table may already be
// gone.
eng::World* g_templateWorld = nullptr;

#ifndef BB_DEFAULT_CONTENT_DIR
#define BB_DEFAULT_CONTENT_DIR "content"
#endif
#ifndef BB_DEFAULT_SOUNDS_DIR
#define BB_DEFAULT_SOUNDS_DIR "content/sounds"
#endif
}  // namespace

std::optional<std::filesystem::path> GameContent::InstalledDir() {
  char* base = SDL_GetBasePath();
  if (!base) return std::nullopt;
  // With the executable in /usr/bin/ this gives /usr/bin/../share/boltbuggies, which
  // lexically_normal shortens to /usr/share/boltbuggies on return.
  const std::filesystem::path dir = std::filesystem::path(base) / ".." / "share" / "boltbuggies";
  SDL_free(base);
  std::error_code ec;
  // The error_code overload keeps an unreadable or absent folder from throwing; it simply counts
  // as not installed.
  if (!std::filesystem::is_regular_file(dir / "catalogue" / "cars.json", ec)) return std::nullopt;
  return dir.lexically_normal();
}

std::filesystem::path GameContent::DefaultContentDir() {
  const char* env = std::getenv("BB_CONTENT_DIR");
  if (env && *env) return env;
  return InstalledDir().value_or(BB_DEFAULT_CONTENT_DIR);
}

// Looked up independently of the content folder: setting only BB_CONTENT_DIR leaves the sounds
// coming from the installed or built-in folder. An empty variable counts as unset.
std::filesystem::path GameContent::DefaultSoundsDir() {
  const char* env = std::getenv("BB_SOUNDS_DIR");
  if (env && *env) return env;
  if (auto installed = InstalledDir()) return *installed / "sounds";
  return BB_DEFAULT_SOUNDS_DIR;
}

GameContent* GameContent::Current() {
  return g_content.get();
}

// The cache key is the relative path alone. A failed load leaves a null entry, so the next request
// for that path tries again.
eng::SpritePtr GameContent::Sprite(const std::string& relativePath) const {
  auto& cached = sprites_[relativePath];
  if (!cached) cached = eng::Sprite::Load((contentDir / relativePath).string());
  return cached;
}

eng::AudioClipPtr GameContent::Clip(const std::string& name) const {
  return clips_.Load((soundsDir / (name + ".wav")).string());
}

namespace {

const char* const kFigureFile = "figure/dummy.json";
const char* const kScrewAnimatedFile = "parts/screw_animated.json";

// Parts are built before the catalogue hands out its records, so each template learns its
// record once the lists exist.
void BindRecords(const Catalogue& catalogue) {
  // Effect templates have no CarItem and are passed over. The figure is in none of these lists;
  // PartTemplates::Figure gives it its own record.
  for (const auto& list :
       {catalogue.bodies, catalogue.engines, catalogue.wheels, catalogue.accessories}) {
    if (!list || !list->items) continue;
    for (const auto& part : *list->items)
      if (eng::Object* t = part->template_.get())
        if (auto* item = t->GetComponent<Car::Items::CarItem>()) item->itemData = part;
  }
}

std::string WithDetail(const std::string& message, const std::string& detail) {
  return detail.empty() ? message : message + " (" + detail + ")";
}

}  // namespace

std::optional<std::string> GameContent::Load(const std::filesystem::path& contentDir,
                                             const std::filesystem::path& soundsDir) {
  // Everything is gathered in a separate object, so each early return below drops it and leaves
  // g_content as it was.
  auto content = std::make_unique<GameContent>();
  content->contentDir = contentDir;
  content->soundsDir = soundsDir;
  // Once made, the private world is used by every later load too, even when another world is
  // current by then.
  if (!g_templateWorld && !eng::World::Current()) g_templateWorld = new eng::World();
  eng::World* world = g_templateWorld ? g_templateWorld : eng::World::Current();
  Content::CarLayers::Install();
  GameContent* raw = content.get();
  // Part sprites load at 100 pixels a unit, twice the backdrops' 50, and bypass
  // GameContent::Sprite: its cache ignores the pivot, so two parts sharing a picture with
  // different pivots would get the same sprite.
  Content::PartTemplates templates(
      *world, contentDir, [contentDir](const std::string& path, eng::Vec2 pivot) {
        return eng::Sprite::Load((contentDir / path).string(), 100, pivot);
      });
  CatalogueResolvers resolvers;
  resolvers.sprite = [raw](const std::string& p) { return raw->Sprite(p); };
  resolvers.clip = [raw](const std::string& n) { return raw->Clip(n); };
  // Holds templates by reference, so this resolver may only be called while Load is running.
  resolvers.part = [&templates](const std::string& file, const CarItemSO& part) {
    auto built = templates.Build(file, part);
    // The catalogue only learns that the template failed; its file and field are told here.
    if (!built) eng::Log::Error("Catalogue: " + templates.lastError());
    return built;
  };
  resolvers.road = [contentDir](const std::string& levelScene) -> std::optional<std::string> {
    auto road = Road::Data::LoadRoad(contentDir, Road::Data::RoadFileFor(levelScene));
    if (auto* error = std::get_if<Road::Data::RoadError>(&road)) return error->message;
    return std::nullopt;
  };
  auto loaded = LoadCatalogue(contentDir, resolvers);
  if (auto* err = std::get_if<CatalogueError>(&loaded))
    return WithDetail(err->message, templates.lastError());
  content->catalogue = std::move(std::get<Catalogue>(loaded));
  // Entries the catalogue left out are logged but do not fail the load.
  for (const std::string& why : content->catalogue.leftOut)
    eng::Log::Error("Catalogue: left out " + why);
  BindRecords(content->catalogue);
  content->dummyTemplate = templates.Figure(kFigureFile);
  if (!content->dummyTemplate) return templates.lastError();
  content->screwAnimatedTemplate = templates.ScrewAnimated(kScrewAnimatedFile);
  if (!content->screwAnimatedTemplate) return templates.lastError();
  g_content = std::move(content);
  return std::nullopt;
}
