/*
 * Converts a CarData to a JSON tree and back. CarToJson builds the tree through Str, Vector, Item
 * and Items; CarFromJson walks it with the matching Read helpers, which share Key for lookup and
 * Bad for refusal. Null stands for an absent value in both directions, while an empty array stays
 * an empty list, so the two remain distinct after a round trip. The readers hand a path string
 * down as they descend, so an error names the exact spot. Keys they do not ask for are ignored.
 */
#include "CarJson.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// JSON has no number for NaN or infinity, and the library would print them as null, which
// ReadFloat refuses. The strings used here are exactly the ones ReadFloat turns back.
CarJson Float(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  return f;
}

CarJson Str(const std::optional<std::string>& s) {
  return s ? CarJson(*s) : CarJson(nullptr);
}

CarJson Vector(const Vec3& v) {
  return CarJson::array({Float(v.x), Float(v.y), Float(v.z)});
}

CarJson Item(const std::shared_ptr<CarItemData>& item) {
  if (!item) return nullptr;
  CarJson j = CarJson::object();
  j["id"] = Str(item->id);
  j["localPosition"] = Vector(item->localPosition);
  j["globalPosition"] = Vector(item->globalPosition);
  if (item->screws) {
    j["screws"] = CarJson::array();
    // A null screw is written as null rather than skipped, so the screws after it keep their
    // index.
    for (const auto& s : *item->screws) j["screws"].push_back(s ? CarJson(s->isActive) : nullptr);
  } else {
    j["screws"] = nullptr;
  }
  return j;
}

CarJson Items(const CarData::Items& items) {
  if (!items) return nullptr;
  CarJson j = CarJson::array();
  for (const auto& item : *items) j.push_back(Item(item));
  return j;
}

[[noreturn]] void Bad(const std::string& where, const char* expected) {
  throw std::runtime_error(where + ": expected " + expected);
}

// Folds a missing key and an explicit null into nullptr. The pointer otherwise leads into
// `object`, so it is valid only while that document lives unchanged.
const CarJson* Key(const CarJson& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

std::optional<std::string> ReadStr(const CarJson& object, const char* key, const std::string& at) {
  const CarJson* j = Key(object, key);
  if (j == nullptr) return std::nullopt;
  if (!j->is_string()) Bad(at + "." + key, "a string or null");
  return j->get<std::string>();
}

float ReadFloat(const CarJson& j, const std::string& at) {
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  Bad(at, "a number");
}

Vec3 ReadVector(const CarJson& object, const char* key, const std::string& at) {
  const CarJson* j = Key(object, key);
  if (j == nullptr) return Vec3{};
  const std::string where = at + "." + key;
  // The size must be checked before the indexing below, because operator[] on a const array does
  // not check bounds.
  if (!j->is_array() || j->size() != 3) Bad(where, "an array of three numbers");
  return Vec3{ReadFloat((*j)[0], where + "[0]"), ReadFloat((*j)[1], where + "[1]"),
              ReadFloat((*j)[2], where + "[2]")};
}

std::shared_ptr<CarItemData> ReadItem(const CarJson* j, const std::string& at) {
  if (j == nullptr || j->is_null()) return nullptr;
  if (!j->is_object()) Bad(at, "an object or null");
  auto item = std::make_shared<CarItemData>();
  item->id = ReadStr(*j, "id", at);
  item->localPosition = ReadVector(*j, "localPosition", at);
  item->globalPosition = ReadVector(*j, "globalPosition", at);
  if (const CarJson* screws = Key(*j, "screws")) {
    if (!screws->is_array()) Bad(at + ".screws", "an array or null");
    // Created before the loop so that [] reads back as an empty list and not as no list.
    item->screws.emplace();
    for (std::size_t i = 0; i < screws->size(); ++i) {
      const CarJson& s = (*screws)[i];
      if (s.is_null()) {
        item->screws->push_back(nullptr);
      } else if (s.is_boolean()) {
        item->screws->push_back(std::make_shared<ScrewData>(s.get<bool>()));
      } else {
        Bad(at + ".screws[" + std::to_string(i) + "]", "a boolean or null");
      }
    }
  }
  return item;
}

CarData::Items ReadItems(const CarJson& object, const char* key) {
  const CarJson* j = Key(object, key);
  if (j == nullptr) return std::nullopt;
  if (!j->is_array()) Bad(key, "an array or null");
  CarData::Items items(std::in_place);
  for (std::size_t i = 0; i < j->size(); ++i) {
    // Paths grow on the way down: a number as the first screw of the third wheel item is reported
    // as "CarItems_wheel[2].screws[0]: expected a boolean or null".
    items->push_back(ReadItem(&(*j)[i], std::string(key) + "[" + std::to_string(i) + "]"));
  }
  return items;
}

}  // namespace

CarJson CarToJson(const CarData& car) {
  CarJson j = CarJson::object();
  j["carId"] = Str(car.carId);
  j["headId"] = Str(car.headId);
  j["dummyItem"] = Item(car.dummyItem);
  j["CarItems_body"] = Items(car.CarItems_body);
  j["CarItems_engine"] = Items(car.CarItems_engine);
  j["CarItems_accessory"] = Items(car.CarItems_accessory);
  j["CarItems_wheel"] = Items(car.CarItems_wheel);
  return j;
}

CarData CarFromJson(const CarJson& j) {
  // Without this check an array or a plain number would pass as an empty car, since find() on a
  // non-object finds nothing and Key reports that as absent.
  if (!j.is_object()) Bad("the document", "an object");
  CarData car;
  car.carId = ReadStr(j, "carId", "car");
  car.headId = ReadStr(j, "headId", "car");
  car.dummyItem = ReadItem(Key(j, "dummyItem"), "dummyItem");
  car.CarItems_body = ReadItems(j, "CarItems_body");
  car.CarItems_engine = ReadItems(j, "CarItems_engine");
  car.CarItems_accessory = ReadItems(j, "CarItems_accessory");
  car.CarItems_wheel = ReadItems(j, "CarItems_wheel");
  return car;
}
