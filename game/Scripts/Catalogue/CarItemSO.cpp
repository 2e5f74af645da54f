/*
 * Looks up catalogue entries by id for both list types through one linear search, where the first
 * match wins and null entries are skipped.
 */
#include "Scripts/Catalogue/CarItemSO.h"

#include "engine/core/Log.h"

namespace {
template <class Item>
std::shared_ptr<Item> FindById(const std::optional<std::vector<std::shared_ptr<Item>>>& items,
                               const std::string& id, const char* what, const std::string& list) {
  // A list that was never set is logged as an error, while an empty list or an unknown id quietly
  // gives null; callers must check for null either way.
  if (!items) {
    eng::Log::Error(std::string("Trying get ") + what + id + " with NULL items in " + list);
    return nullptr;
  }
  for (const auto& item : *items)
    if (item && item->id == id) return item;
  return nullptr;
}
}  // namespace

std::shared_ptr<CarItemSO> CarItemListSO::GetItem(const std::string& id) const {
  return FindById(items, id, "CarItem ", name);
}

std::shared_ptr<DummyHeadSO> DummyHeadListSO::GetItem(const std::string& id) const {
  return FindById(items, id, "Head ", name);
}
