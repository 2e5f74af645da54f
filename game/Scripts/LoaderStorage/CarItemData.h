// CarItemData: one placed part of a saved car. None is nullopt for the
// id and the screws array, nullptr for a screws element.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Scripts/LoaderStorage/ScrewData.h"
#include "game/Scripts/LoaderStorage/Vec3.h"

struct CarItemData {
  using Screws = std::optional<std::vector<std::shared_ptr<ScrewData>>>;

  std::optional<std::string> id;  // the part's catalogue id
  Vec3 localPosition;             // relative to the car's container for the part's kind
  Vec3 globalPosition;            // world position when saved; stored, never read back
  Screws screws;                  // one entry per screw, in the part's screw order

  CarItemData() = default;
  // Stores its arguments as they are.
  CarItemData(std::optional<std::string> _id, Vec3 _localPos, Vec3 _globalPos, Screws _screws)
      : id(std::move(_id)),
        localPosition(_localPos),
        globalPosition(_globalPos),
        screws(std::move(_screws)) {}
};
