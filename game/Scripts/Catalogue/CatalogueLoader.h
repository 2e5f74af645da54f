// Reads the catalogue from the content folder (catalogue/parts.json, heads.json, cars.json,
// roads.json). Sprites, clips and part templates are named in the files and turned into
// engine objects by the resolvers. An entry that cannot be used (a part, a head, a car slot, a
// road) is left out, with a message naming the file and the field, e.g. "cars.json:
// allCars[1].defaultCar.CarItems_body[0].id: unknown part"; a file that cannot be used, or one
// left with no car slot or no road, refuses the whole catalogue with such a message.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Scripts/Catalogue/CarItemSO.h"

struct Catalogue {
  std::shared_ptr<CarSelectItems> defaultCars;
  std::shared_ptr<CarItemListSO> bodies, wheels, engines, accessories;
  std::shared_ptr<DummyHeadListSO> heads;
  std::vector<std::shared_ptr<LevelInfo>> levels;
  std::vector<std::string> leftOut;  // why each entry left out could not be used
};

struct CatalogueResolvers {
  std::function<eng::SpritePtr(const std::string& path)> sprite;
  std::function<eng::AudioClipPtr(const std::string& name)> clip;
  // Builds the object template of a part from its template file (relative to content/).
  std::function<eng::Ref<eng::Object>(const std::string& file, const CarItemSO& part)> part;
  // What is wrong with a road's own file (named by its levelScene), or nothing.
  std::function<std::optional<std::string>(const std::string& levelScene)> road;
};

struct CatalogueError {
  std::string message;
};

std::variant<Catalogue, CatalogueError> LoadCatalogue(const std::filesystem::path& contentDir,
                                                      const CatalogueResolvers& resolvers);

// True for ids made only of ASCII letters, digits, '_' and '-': the ids that may name files.
bool IsSafeFileId(const std::string& id);
