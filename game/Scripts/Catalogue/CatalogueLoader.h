// Reads the catalogue from the content folder (catalogue/parts.json, heads.json, cars.json,
// roads.json). Sprites, clips and part templates are named in the files and turned into
// engine objects by the resolvers. Bad content is refused with one message naming the file
// and the field, e.g. "cars.json: allCars[1].defaultCar.CarItems_body[0].id: unknown part".
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Scripts/Catalogue/CarItemSO.h"

struct Catalogue {
  std::shared_ptr<CarSelectItems> defaultCars;
  std::shared_ptr<CarItemListSO> bodies, wheels, engines, accessories;
  std::shared_ptr<DummyHeadListSO> heads;
  std::vector<std::shared_ptr<LevelInfo>> levels;
};

struct CatalogueResolvers {
  std::function<eng::SpritePtr(const std::string& path)> sprite;
  std::function<eng::AudioClipPtr(const std::string& name)> clip;
  // Builds the object template of a part from its template file (relative to content/).
  std::function<eng::Ref<eng::Object>(const std::string& file, const CarItemSO& part)> part;
};

struct CatalogueError {
  std::string message;
};

std::variant<Catalogue, CatalogueError> LoadCatalogue(const std::filesystem::path& contentDir,
                                                      const CatalogueResolvers& resolvers);

// True for ids made only of ASCII letters, digits, '_' and '-': the ids that may name files.
bool IsSafeFileId(const std::string& id);
