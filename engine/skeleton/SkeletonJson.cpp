// Reading SkeletonData from its JSON file. Every failure carries the path of the field it
// was found at, so that whoever authors a skeleton can fix it without a debugger.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {
namespace {

using nlohmann::json;

// Thrown by the helpers and by Reader, and caught in Parse(), which joins both parts into the
// message. It lets deeply nested reading stop at the first problem without passing error results
// upwards.
struct BadData {
  std::string field, problem;
};

// An empty path stands for the top level: "" and "bones" give "bones", while "animations" and
// "idle" give "animations.idle".
std::string Field(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}
std::string Item(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// The pointer leads into the parsed document and is valid only while that lives. A field set to
// null counts as present, so it fails the type check instead of taking a default.
const json* Find(const json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

void ExpectObject(const json& value, const std::string& path) {
  if (!value.is_object()) throw BadData{path, "expected an object"};
}

// Unknown fields are refused: a misspelt "rotaton" would otherwise silently read as 0.
void OnlyFields(const json& obj, const std::string& path,
                std::initializer_list<const char*> known) {
  for (const auto& [key, value] : obj.items()) {
    bool found = false;
    for (const char* k : known) found = found || key == k;
    // The path names the offending key itself, which leads the author straight to the misspelling.
    if (!found) throw BadData{Field(path, key), "unknown field"};
  }
}

// The fallback is for an absent field only; a value of the wrong type is an error, not a default.
float Number(const json& obj, const std::string& path, const char* key, float fallback) {
  const json* v = Find(obj, key);
  if (!v) return fallback;
  if (!v->is_number()) throw BadData{Field(path, key), "expected a number"};
  return v->get<float>();
}

float RequiredNumber(const json& obj, const std::string& path, const char* key) {
  if (!Find(obj, key)) throw BadData{Field(path, key), "missing"};
  // The fallback of 0 is never used here, as the field is known to exist.
  return Number(obj, path, key, 0);
}

// Returns an empty string only for an absent optional field, since a present but empty one is
// refused. Callers rely on this to tell "not given" by testing for empty.
std::string Text(const json& obj, const std::string& path, const char* key, bool required) {
  const json* v = Find(obj, key);
  if (!v) {
    if (required) throw BadData{Field(path, key), "missing"};
    return {};
  }
  if (!v->is_string() || v->get<std::string>().empty())
    throw BadData{Field(path, key), "expected a non-empty string"};
  return v->get<std::string>();
}

// An empty result means the field is absent, as long as minCount is at least 1; the color and
// pivot callers depend on that before indexing.
std::vector<float> Numbers(const json& obj, const std::string& path, const char* key,
                           size_t minCount, size_t maxCount) {
  const json* v = Find(obj, key);
  if (!v) return {};
  std::string at = Field(path, key);
  if (!v->is_array() || v->size() < minCount || v->size() > maxCount)
    throw BadData{at, "expected " + std::to_string(minCount) + " to " + std::to_string(maxCount) +
                          " numbers"};
  std::vector<float> out;
  for (const json& n : *v) {
    if (!n.is_number()) throw BadData{at, "expected numbers"};
    out.push_back(n.get<float>());
  }
  return out;
}

const json& Array(const json& obj, const std::string& path, const char* key, bool required) {
  // Static because a reference is returned; a local array would be gone by the time the caller
  // loops over it.
  static const json kEmpty = json::array();
  const json* v = Find(obj, key);
  if (!v) {
    if (required) throw BadData{Field(path, key), "missing"};
    return kEmpty;
  }
  if (!v->is_array()) throw BadData{Field(path, key), "expected an array"};
  return *v;
}

// Shared by bones and slots. Scale falls back to 1 and the rest to 0, so an entry without these
// fields sits exactly on its parent.
BonePose ReadPlacement(const json& obj, const std::string& path) {
  BonePose p;
  p.position = {Number(obj, path, "x", 0), Number(obj, path, "y", 0)};
  p.rotation = Number(obj, path, "rotation", 0);
  p.scale = {Number(obj, path, "scaleX", 1), Number(obj, path, "scaleY", 1)};
  return p;
}

Curve ReadCurve(const json& key, const std::string& path) {
  std::string name = Text(key, path, "curve", false);
  if (name.empty() || name == "linear") return Curve::Linear;
  if (name == "stepped") return Curve::Stepped;
  if (name == "easeIn") return Curve::EaseIn;
  if (name == "easeOut") return Curve::EaseOut;
  if (name == "easeInOut") return Curve::EaseInOut;
  throw BadData{Field(path, "curve"),
                "unknown curve '" + name + "' (linear, stepped, easeIn, easeOut, easeInOut)"};
}

enum class Channel { Rotate, Translate, Scale };

// Reads one channel of one bone. Refusing an empty array means that a channel named in the file
// has at least one key.
std::vector<Keyframe> ReadKeys(const json& keys, const std::string& path, Channel channel) {
  if (!keys.is_array() || keys.empty()) throw BadData{path, "expected a non-empty array of keys"};
  std::vector<Keyframe> out;
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string at = Item(path, i);
    const json& k = keys[i];
    ExpectObject(k, at);
    Keyframe key;
    key.time = RequiredNumber(k, at, "time");
    if (key.time < 0) throw BadData{Field(at, "time"), "must not be negative"};
    // Sampling does a binary search, which needs sorted times. Equal times pass and make a jump:
    // with keys at 0, 0.5 and 0.5, the value heads for the second key and is the third key's from
    // 0.5 on.
    if (!out.empty() && key.time < out.back().time)
      throw BadData{Field(at, "time"), "keys must be in increasing time"};
    key.curve = ReadCurve(k, at);
    if (channel == Channel::Rotate) {
      OnlyFields(k, at, {"time", "value", "curve"});
      key.x = RequiredNumber(k, at, "value");
    } else {
      OnlyFields(k, at, {"time", "x", "y", "curve"});
      // An axis left out must not change the bone, and scale multiplies where translation adds. A
      // scale key with only x = 2 therefore reads as (2, 1), a translate key with only x = 2 as
      // (2, 0).
      float none = channel == Channel::Scale ? 1.f : 0.f;
      key.x = Number(k, at, "x", none);
      key.y = Number(k, at, "y", none);
    }
    out.push_back(key);
  }
  return out;
}

// Builds one SkeletonData from a parsed document. The parts share data_, where names are resolved
// to indices, and pixelsPerUnit_, which the sprites need.
class Reader {
 public:
  explicit Reader(std::filesystem::path artFolder) : art_(std::move(artFolder)) {}

  std::shared_ptr<SkeletonData> Read(const json& root) {
    ExpectObject(root, "(top)");
    OnlyFields(root, "", {"pixelsPerUnit", "bones", "slots", "animations"});
    data_ = std::make_shared<SkeletonData>();
    pixelsPerUnit_ = Number(root, "", "pixelsPerUnit", 100);
    if (pixelsPerUnit_ <= 0) throw BadData{"pixelsPerUnit", "must be positive"};
    // Bones go first because slots and animations look up their bone names in data_; read earlier,
    // they would find none.
    ReadBones(Array(root, "", "bones", true));
    ReadSlots(Array(root, "", "slots", false));
    if (const json* animations = Find(root, "animations")) ReadAnimations(*animations);
    return data_;
  }

 private:
  void ReadBones(const json& bones) {
    if (bones.empty()) throw BadData{"bones", "a skeleton needs at least one bone"};
    for (size_t i = 0; i < bones.size(); ++i) {
      std::string at = Item("bones", i);
      ExpectObject(bones[i], at);
      OnlyFields(bones[i], at, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
      BoneData bone;
      bone.name = Text(bones[i], at, "name", true);
      // Names must be unique, because parents, slots and timelines refer to bones by name and a
      // search returns just the first match.
      if (data_->FindBone(bone.name) >= 0)
        throw BadData{Field(at, "name"), "a second bone named '" + bone.name + "'"};
      std::string parent = Text(bones[i], at, "parent", false);
      if (!parent.empty()) {
        // data_ holds only the bones read so far, so a parent's index is lower than its child's.
        // That rules out cycles and a bone that is its own parent.
        bone.parent = data_->FindBone(parent);
        if (bone.parent < 0)
          throw BadData{Field(at, "parent"), "no earlier bone named '" + parent + "'"};
      }
      bone.setup = ReadPlacement(bones[i], at);
      // Added only after the parent lookup, so bones keep the file's order and their index equals
      // their place in the array.
      data_->bones.push_back(bone);
    }
  }

  void ReadSlots(const json& slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
      std::string at = Item("slots", i);
      const json& s = slots[i];
      ExpectObject(s, at);
      OnlyFields(
          s, at,
          {"name", "bone", "sprite", "pivot", "x", "y", "rotation", "scaleX", "scaleY", "color"});
      SlotData slot;
      slot.name = Text(s, at, "name", true);
      std::string bone = Text(s, at, "bone", true);
      // The name is resolved once here; from then on the slot carries only the index.
      slot.bone = data_->FindBone(bone);
      if (slot.bone < 0) throw BadData{Field(at, "bone"), "no bone named '" + bone + "'"};
      slot.placement = ReadPlacement(s, at);
      // Alpha may be left out: [1, 0, 0] becomes (1, 0, 0, 1). Without the field the slot keeps
      // its white default.
      std::vector<float> color = Numbers(s, at, "color", 3, 4);
      if (!color.empty())
        slot.color = {color[0], color[1], color[2], color.size() > 3 ? color[3] : 1};
      slot.sprite = ReadSprite(s, at);
      data_->slots.push_back(slot);
    }
  }

  SpritePtr ReadSprite(const json& slot, const std::string& at) {
    std::string file = Text(slot, at, "sprite", false);
    if (file.empty()) return nullptr;
    std::vector<float> pivot = Numbers(slot, at, "pivot", 2, 2);
    // Without a pivot the sprite is centred on its placement.
    Vec2 p = pivot.empty() ? Vec2{0.5f, 0.5f} : Vec2{pivot[0], pivot[1]};
    std::string path = (art_ / file).string();
    SpritePtr sprite = Sprite::Load(path, pixelsPerUnit_, p);
    // One sprite that cannot be loaded fails the whole skeleton, while a slot that names no sprite
    // is accepted.
    if (!sprite) throw BadData{Field(at, "sprite"), "cannot load " + path};
    return sprite;
  }

  void ReadAnimations(const json& animations) {
    ExpectObject(animations, "animations");
    // The JSON library keeps object keys sorted, so the animations end up in name order, not in
    // the order of the file.
    for (const auto& [name, body] : animations.items()) {
      std::string at = Field("animations", name);
      ExpectObject(body, at);
      OnlyFields(body, at, {"duration", "bones"});
      auto animation = std::make_shared<Animation>();
      animation->name = name;
      // Only a lower limit, raised below to the latest key of any channel: 1 with a last key at
      // 1.5 becomes 1.5, and 2 stays 2. With neither a duration nor keys it is 0.
      float duration = Number(body, at, "duration", 0);
      if (duration < 0) throw BadData{Field(at, "duration"), "must not be negative"};
      if (const json* bones = Find(body, "bones"))
        ReadTimelines(*bones, Field(at, "bones"), *animation);
      for (const BoneTimeline& line : animation->timelines)
        for (const auto* keys : {&line.rotate, &line.translate, &line.scale})
          if (!keys->empty()) duration = std::max(duration, keys->back().time);
      animation->duration = duration;
      data_->animations.push_back(std::move(animation));
    }
  }

  void ReadTimelines(const json& bones, const std::string& path, Animation& animation) {
    ExpectObject(bones, path);
    for (const auto& [boneName, channels] : bones.items()) {
      std::string at = Field(path, boneName);
      BoneTimeline line;
      // Timelines store the bone's index, which ties an animation to the bone order of this
      // skeleton.
      line.bone = data_->FindBone(boneName);
      if (line.bone < 0) throw BadData{at, "no bone named '" + boneName + "'"};
      ExpectObject(channels, at);
      OnlyFields(channels, at, {"rotate", "translate", "scale"});
      if (const json* k = Find(channels, "rotate"))
        line.rotate = ReadKeys(*k, Field(at, "rotate"), Channel::Rotate);
      if (const json* k = Find(channels, "translate"))
        line.translate = ReadKeys(*k, Field(at, "translate"), Channel::Translate);
      if (const json* k = Find(channels, "scale"))
        line.scale = ReadKeys(*k, Field(at, "scale"), Channel::Scale);
      animation.timelines.push_back(std::move(line));
    }
  }

  std::filesystem::path art_;
  std::shared_ptr<SkeletonData> data_;
  float pixelsPerUnit_ = 100;
};

// The common end of each failure: it logs, fills `error` if the caller gave one, and returns null
// so that callers can return its result directly.
std::shared_ptr<const SkeletonData> Fail(const std::string& reason, std::string* error) {
  Log::Error("skeleton " + reason);
  if (error) *error = reason;
  return nullptr;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text,
                                                        const std::string& origin,
                                                        const std::string& artFolder,
                                                        std::string* error) {
  // The false turns off exceptions for malformed text; the parser returns a discarded value
  // instead, which the next line tests.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) return Fail(origin + ": not valid JSON", error);
  try {
    std::shared_ptr<SkeletonData> data = Reader(artFolder).Read(root);
    // Set only once reading has succeeded; failure messages use the `origin` argument, as no data
    // is returned then.
    data->origin = origin;
    return data;
  } catch (const BadData& bad) {
    return Fail(origin + ": " + bad.field + ": " + bad.problem, error);
  } catch (const json::exception& e) {
    // Errors thrown by the JSON library itself carry no field path, so only the origin and the
    // library's text are reported.
    return Fail(origin + ": " + e.what(), error);
  }
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& path,
                                                       std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path + ": cannot be read", error);
  std::stringstream text;
  text << in.rdbuf();
  // Sprites are looked up beside the skeleton file: "art/engine.json" gives "art". A bare file
  // name gives an empty folder, which makes sprite paths relative to the working directory.
  return Parse(text.str(), path, std::filesystem::path(path).parent_path().string(), error);
}

}  // namespace eng
