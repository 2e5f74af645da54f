// The catalogue's records: parts and their lists, driver heads and theirs, car slots and
// roads. All are read-only content shared by pointer; a none reference is a null pointer
// (or an empty Ref for templates).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Catalogue/CarItemType.h"
#include "Scripts/LoaderStorage/CarData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

struct CarItemSO {
  std::string id;
  eng::Ref<eng::Object> template_;  // `template` is a C++ keyword
  CarItemType type = CarItemType::Body;
  eng::AudioClipPtr audioItemTake;
  eng::AudioClipPtr audioItemPlace;
  eng::Ref<eng::Object> particleTemplate;
};

struct CarItemListSO {
  std::string name;  // the asset's name, quoted by the lookup's error line
  std::optional<std::vector<std::shared_ptr<CarItemSO>>> items;

  // The first part with exactly this id, or none.
  std::shared_ptr<CarItemSO> GetItem(const std::string& id) const;
};

struct AdditionalPart {
  ChangePartType partType = ChangePartType::Body;
  eng::SpritePtr sprite;
};

struct DummyHeadSO {
  std::string id;
  eng::SpritePtr sprite;
  int32_t headSortNum = 0;
  std::vector<AdditionalPart> additionalParts;
  eng::AudioClipPtr audioHeadChange;
};

struct DummyHeadListSO {
  std::string name;
  std::optional<std::vector<std::shared_ptr<DummyHeadSO>>> items;

  std::shared_ptr<DummyHeadSO> GetItem(const std::string& id) const;
};

struct CarSelectItemInfo {
  std::string id;
  std::shared_ptr<CarData> defaultCar;
  std::shared_ptr<CarData> savedCar;
};

struct CarSelectItems {
  std::vector<std::shared_ptr<CarSelectItemInfo>> allCars;
};

struct LevelInfo {
  std::string levelName;
  std::string levelScene;
};
