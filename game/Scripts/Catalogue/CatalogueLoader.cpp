/*
 * Turns the four JSON files into one Catalogue, parts and heads first, because each car slot's
 * default car is looked up in those lists. A Field walks the document and carries its path, so a
 * failed check can throw BadContent with the exact place. Entry catches that inside a list and
 * records it in leftOut; thrown anywhere else it reaches LoadCatalogue and becomes the
 * CatalogueError. Sets of accepted ids run alongside the lists to refuse duplicates.
 */
#include "Scripts/Catalogue/CatalogueLoader.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "Scripts/LoaderStorage/CarDataFormat.h"
#include "Scripts/LoaderStorage/CarJson.h"
#include "Scripts/LoaderStorage/PartPlacement.h"

namespace {

using nlohmann::json;

// The finished message of one failed check. Where it is caught decides the cost: one entry in
// Entry, the whole load in LoadCatalogue.
struct BadContent {
  std::string message;
};

// A cursor into one file's JSON that knows its own path, for error messages.
struct Field {
  // A reference into the parsed document, so the json must outlive each Field made from it;
  // LoadCatalogue holds every document in a local for this.
  const json& value;
  std::string file, path;

  [[noreturn]] void Fail(const std::string& what) const {
    throw BadContent{file + ": " + (path.empty() ? "(top)" : path) + ": " + what};
  }
  Field operator[](const std::string& key) const {
    if (!value.is_object()) Fail("expected an object");
    auto it = value.find(key);
    // The child does not exist, so a Field is made from the parent's value with the child's path,
    // just to report it: "allCars[1].id: missing".
    if (it == value.end()) Field{value, file, Join(key)}.Fail("missing");
    return {*it, file, Join(key)};
  }
  // An explicit null counts as absent here, whereas operator[] returns it as a value that String()
  // then refuses.
  bool Has(const std::string& key) const {
    return value.is_object() && value.contains(key) && !value.at(key).is_null();
  }
  // The index is not checked; the caller must keep it inside the array.
  Field At(size_t i) const { return {value[i], file, path + "[" + std::to_string(i) + "]"}; }
  size_t Size() const {
    if (!value.is_array()) Fail("expected an array");
    return value.size();
  }
  std::string String() const {
    if (!value.is_string()) Fail("expected a string");
    return value.get<std::string>();
  }
  std::string Id() const {
    std::string s = String();
    if (s.empty()) Fail("must not be empty");
    return s;
  }
  // Integers here are sorting orders: signed 16-bit numbers.
  int Int() const {
    // A number written as 1.0 is a float to the JSON library and is refused too.
    if (!value.is_number_integer()) Fail("expected an integer");
    // Compared as a double before narrowing, so 70000 or a huge 64-bit value fails the range test
    // instead of wrapping.
    const auto v = value.get<double>();
    if (v < INT16_MIN || v > INT16_MAX) Fail("must lie between -32768 and 32767");
    return static_cast<int>(v);
  }
  std::string Join(const std::string& key) const { return path.empty() ? key : path + "." + key; }
};

// One entry of a list: one that cannot be used is left out, with the reason it gives, and the
// rest of the list still loads.
template <class Read>
void Entry(std::vector<std::string>& leftOut, Read&& read) {
  // Other exception types pass through. The callers' lambdas append as their step after parsing,
  // so an entry that fails leaves its list and id set as they were.
  try {
    read();
  } catch (const BadContent& e) {
    leftOut.push_back(e.message);
  }
}

json ReadJson(const std::filesystem::path& dir, const std::string& name) {
  std::ifstream in(dir / "catalogue" / name, std::ios::binary);
  if (!in) throw BadContent{name + ": cannot open " + (dir / "catalogue" / name).string()};
  // With exceptions off, a syntax error gives a discarded value, which the next line turns into
  // BadContent.
  json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded()) throw BadContent{name + ": not valid JSON"};
  return doc;
}

// Dummy is not among the names, so a part file cannot declare that kind.
CarItemType ParseType(const Field& f) {
  static const std::map<std::string, CarItemType> names = {
      {"Body", CarItemType::Body},
      {"Engine", CarItemType::Engine},
      {"Wheel", CarItemType::Wheel},
      {"Accessories", CarItemType::Accessories}};
  auto it = names.find(f.String());
  if (it == names.end()) f.Fail("unknown part kind '" + f.String() + "'");
  return it->second;
}

ChangePartType ParsePiece(const Field& f) {
  static const char* names[] = {"Body",       "LeftHand1",  "LeftHand2", "LeftHand3", "RightHand1",
                                "RightHand2", "RightHand3", "LeftLeg1",  "LeftLeg2",  "LeftLeg3",
                                "RightLeg1",  "RightLeg2",  "RightLeg3"};
  const std::string s = f.String();
  // The index is the enum value, so the names must stay in ChangePartType's order: "LeftLeg1" is
  // at index 7, which is LeftLeg1 = 7.
  for (int i = 0; i < 13; ++i)
    if (s == names[i]) return static_cast<ChangePartType>(i);
  f.Fail("unknown figure piece '" + s + "'");
}

// Without a resolver the result is empty and no error is raised, so content can be read without
// engine objects; the name must still be a string. With a resolver, an empty result is an error.
template <class T, class F>
T Resolve(const Field& f, const F& resolver, const char* what) {
  const std::string name = f.String();
  if (!resolver) return T{};
  T out = resolver(name);
  if (!out) f.Fail(std::string("cannot load ") + what + " '" + name + "'");
  return out;
}

// Fills the part in a fixed order: id, kind and clips come before the templates, because r.part is
// handed the part itself and may read what is already set.
std::shared_ptr<CarItemSO> ParsePart(const Field& f, CarItemType kind, const CatalogueResolvers& r,
                                     const std::set<std::string>& ids) {
  auto part = std::make_shared<CarItemSO>();
  part->id = f["id"].Id();
  // ids is just read here. ParsePartList inserts the id once the part has been accepted, so a part
  // that is left out does not block a later one with the same id.
  if (ids.count(part->id)) f["id"].Fail("part id '" + part->id + "' is used twice");
  part->type = ParseType(f["type"]);
  if (part->type != kind) f["type"].Fail("does not match the list it is in");
  if (f.Has("audioItemTake"))
    part->audioItemTake = Resolve<eng::AudioClipPtr>(f["audioItemTake"], r.clip, "clip");
  if (f.Has("audioItemPlace"))
    part->audioItemPlace = Resolve<eng::AudioClipPtr>(f["audioItemPlace"], r.clip, "clip");
  if (f.Has("template") && r.part) {
    part->template_ = r.part(f["template"].String(), *part);
    if (!part->template_) f["template"].Fail("cannot build the part template");
  }
  if (f.Has("particleTemplate") && r.part) {
    part->particleTemplate = r.part(f["particleTemplate"].String(), *part);
    if (!part->particleTemplate) f["particleTemplate"].Fail("cannot build the particle template");
  }
  return part;
}

// The caller passes the same ids set for all four lists, so a wheel cannot reuse a body's id. A
// missing name or items fails outside Entry and refuses the whole catalogue.
std::shared_ptr<CarItemListSO> ParsePartList(const Field& list, CarItemType kind,
                                             const CatalogueResolvers& r,
                                             std::set<std::string>& ids,
                                             std::vector<std::string>& leftOut) {
  auto out = std::make_shared<CarItemListSO>();
  out->name = list["name"].Id();
  Field items = list["items"];
  // Makes the list present even when no entry survives, which differs from an unset optional.
  out->items.emplace();
  for (size_t i = 0; i < items.Size(); ++i)
    Entry(leftOut, [&] {
      out->items->push_back(ParsePart(items.At(i), kind, r, ids));
      ids.insert(out->items->back()->id);
    });
  return out;
}

// The sprite and sort number are required, the clip and additional parts optional. One bad
// additional part fails the whole head, since nothing here catches it.
std::shared_ptr<DummyHeadSO> ParseHead(const Field& f, const CatalogueResolvers& r,
                                       const std::set<std::string>& ids) {
  auto head = std::make_shared<DummyHeadSO>();
  head->id = f["id"].Id();
  if (ids.count(head->id)) f["id"].Fail("head id '" + head->id + "' is used twice");
  head->sprite = Resolve<eng::SpritePtr>(f["sprite"], r.sprite, "sprite");
  head->headSortNum = f["headSortNum"].Int();
  if (f.Has("audioHeadChange"))
    head->audioHeadChange = Resolve<eng::AudioClipPtr>(f["audioHeadChange"], r.clip, "clip");
  if (f.Has("additionalParts")) {
    Field parts = f["additionalParts"];
    for (size_t k = 0; k < parts.Size(); ++k) {
      Field p = parts.At(k);
      head->additionalParts.push_back(
          {ParsePiece(p["partType"]), Resolve<eng::SpritePtr>(p["sprite"], r.sprite, "sprite")});
    }
  }
  return head;
}

std::shared_ptr<DummyHeadListSO> ParseHeads(const Field& doc, const CatalogueResolvers& r,
                                            std::vector<std::string>& leftOut) {
  auto out = std::make_shared<DummyHeadListSO>();
  out->name = doc["name"].Id();
  Field items = doc["items"];
  out->items.emplace();
  // Separate from the part ids, so a head and a part may share an id.
  std::set<std::string> ids;
  for (size_t i = 0; i < items.Size(); ++i)
    Entry(leftOut, [&] {
      out->items->push_back(ParseHead(items.At(i), r, ids));
      ids.insert(out->items->back()->id);
    });
  return out;
}

// Read off the file's own numbers, before the car's 32-bit floats are made of them: a 1e39
// that no float holds is named by its field like any other number out of place.
void CheckPositions(const Field& item) {
  if (!item.value.is_object()) return;
  for (const char* key : {"localPosition", "globalPosition"}) {
    if (!item.Has(key)) continue;
    const Field v = item[key];
    bool placeable = v.value.is_array() && v.value.size() == 3;
    // The && stops before get<double>() on a value that is not a number, which would throw the
    // library's own exception instead of BadContent. [0, 1] already fails on its length, and a
    // limit of kMaxPartOffset applies to each axis in both directions.
    for (const json& x : v.value)
      placeable = placeable && x.is_number() && std::abs(x.get<double>()) <= kMaxPartOffset;
    if (!placeable) v.Fail(PlacementRule());
  }
}

// A part array that is absent, null or not an array is passed over here; this step looks at
// positions alone.
void CheckDefaultCarPositions(const Field& car) {
  if (car.Has("dummyItem")) CheckPositions(car["dummyItem"]);
  for (const char* name :
       {"CarItems_body", "CarItems_engine", "CarItems_accessory", "CarItems_wheel"})
    if (car.Has(name) && car[name].value.is_array())
      for (size_t i = 0; i < car[name].Size(); ++i) CheckPositions(car[name].At(i));
}

// Needs the heads and all four part lists loaded, since it dereferences them without a test.
void CheckDefaultCar(const Field& f, const CarData& car, const Catalogue& c) {
  if (!car.headId || !c.heads->GetItem(*car.headId)) f["headId"].Fail("unknown head");
  size_t parts = 0;
  const std::pair<const char*, const CarData::Items*> arrays[] = {
      {"CarItems_body", &car.CarItems_body},
      {"CarItems_engine", &car.CarItems_engine},
      {"CarItems_accessory", &car.CarItems_accessory},
      {"CarItems_wheel", &car.CarItems_wheel}};
  for (auto& [name, items] : arrays) {
    if (!*items) continue;
    for (size_t i = 0; i < (*items)->size(); ++i) {
      const auto& item = (**items)[i];
      const std::string id = item && item->id ? *item->id : "";
      // A part may come from any of the four lists, whichever array of the car holds it.
      const bool known = c.bodies->GetItem(id) || c.engines->GetItem(id) ||
                         c.accessories->GetItem(id) || c.wheels->GetItem(id);
      if (!known) f[name].At(i)["id"].Fail("unknown part '" + id + "'");
    }
    // The limit applies to the sum: with arrays of 3, 1, 0 and 4 parts, 8 is compared with
    // kMaxParts.
    parts += (*items)->size();
  }
  if (parts > kMaxParts) f.Fail("at most " + std::to_string(kMaxParts) + " parts");
}

// Checks run from cheap to dependent: the id, the raw positions, the conversion to CarData, then
// the references into the catalogue.
std::shared_ptr<CarSelectItemInfo> ParseSlot(const Field& f, const Catalogue& c,
                                             const std::set<std::string>& ids) {
  auto slot = std::make_shared<CarSelectItemInfo>();
  slot->id = f["id"].Id();
  if (!IsSafeFileId(slot->id)) f["id"].Fail("car ids may hold only letters, digits, '_' and '-'");
  if (ids.count(slot->id)) f["id"].Fail("car id '" + slot->id + "' is used twice");
  CheckDefaultCarPositions(f["defaultCar"]);
  try {
    // The subtree is written out as text and parsed again as CarJson, the form CarFromJson is
    // given.
    slot->defaultCar =
        std::make_shared<CarData>(CarFromJson(CarJson::parse(f["defaultCar"].value.dump())));
  } catch (const std::exception& e) {
    // Restates any standard exception as BadContent at this field, so a malformed car costs its
    // slot and not the load.
    f["defaultCar"].Fail(e.what());
  }
  // Slot and car must agree on the id: slot "red" with a carId of "blue" is refused, and so is a
  // car without one.
  if (!slot->defaultCar->carId || *slot->defaultCar->carId != slot->id)
    f["defaultCar"]["carId"].Fail("must equal the slot id");
  CheckDefaultCar(f["defaultCar"], *slot->defaultCar, c);
  return slot;
}

void ParseCars(const Field& doc, Catalogue& c) {
  c.defaultCars = std::make_shared<CarSelectItems>();
  Field cars = doc["allCars"];
  std::set<std::string> ids;
  for (size_t i = 0; i < cars.Size(); ++i)
    Entry(c.leftOut, [&] {
      c.defaultCars->allCars.push_back(ParseSlot(cars.At(i), c, ids));
      ids.insert(c.defaultCars->allCars.back()->id);
    });
  // Outside Entry, so this refuses the catalogue, whether the array was empty or each of its slots
  // was left out.
  if (c.defaultCars->allCars.empty()) cars.Fail("needs at least one car slot");
}

// levelName may be empty but levelScene may not. Without a road resolver the scene's own file goes
// unchecked.
void ParseRoads(const Field& doc, Catalogue& c, const CatalogueResolvers& r) {
  Field levels = doc["levels"];
  for (size_t i = 0; i < levels.Size(); ++i)
    Entry(c.leftOut, [&] {
      Field f = levels.At(i);
      auto level =
          std::make_shared<LevelInfo>(LevelInfo{f["levelName"].String(), f["levelScene"].Id()});
      if (r.road)
        if (auto error = r.road(level->levelScene)) f["levelScene"].Fail(*error);
      c.levels.push_back(level);
    });
  if (c.levels.empty()) levels.Fail("needs at least one road");
}

}  // namespace

bool IsSafeFileId(const std::string& id) {
  if (id.empty()) return false;
  // Read as unsigned char because std::isalnum is undefined for negative values, which bytes of
  // non-ASCII text can be where char is signed.
  for (unsigned char ch : id)
    if (!std::isalnum(ch) && ch != '_' && ch != '-') return false;
  return true;
}

// The file order matters: ParseCars uses the part lists and heads filled above it. On an error the
// partly filled Catalogue is dropped, together with the reasons gathered in leftOut.
std::variant<Catalogue, CatalogueError> LoadCatalogue(const std::filesystem::path& dir,
                                                      const CatalogueResolvers& r) {
  try {
    Catalogue c;
    const json parts = ReadJson(dir, "parts.json");
    Field p{parts, "parts.json", ""};
    std::set<std::string> partIds;
    c.bodies = ParsePartList(p["bodies"], CarItemType::Body, r, partIds, c.leftOut);
    c.engines = ParsePartList(p["engines"], CarItemType::Engine, r, partIds, c.leftOut);
    c.wheels = ParsePartList(p["wheels"], CarItemType::Wheel, r, partIds, c.leftOut);
    c.accessories =
        ParsePartList(p["accessories"], CarItemType::Accessories, r, partIds, c.leftOut);
    const json heads = ReadJson(dir, "heads.json");
    c.heads = ParseHeads({heads, "heads.json", ""}, r, c.leftOut);
    const json cars = ReadJson(dir, "cars.json");
    ParseCars({cars, "cars.json", ""}, c);
    const json roads = ReadJson(dir, "roads.json");
    ParseRoads({roads, "roads.json", ""}, c, r);
    return c;
  } catch (const BadContent& e) {
    return CatalogueError{e.message};
  }
}
