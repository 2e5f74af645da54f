// A cursor into one template file's JSON that knows its path, so that bad data fails with a
// message naming the file and the field ("parts/wheel_big.json: collider.circle: expected a
// number"). Every number it hands out is finite and within kMaxContentNumber, every count
// within the bound its caller gives: past them a file is a typo or an attack, and its numbers
// would abort the physics or stall a layout. Internal to the template loaders.
#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Content {

// Content lengths and coordinates in world units (the longest road is a few hundred long),
// angles in degrees, sorting orders: all of them fit well inside this, and floats still tell
// neighbouring points apart out there.
inline constexpr double kMaxContentNumber = 10000;
// Entries of one list that each become a point or an object: ten times a long road's.
inline constexpr size_t kMaxContentEntries = 4096;
// Particles one system keeps alive, and so allocates when its road starts: a smoke trail
// needs two dozen.
inline constexpr int kMaxParticles = 1000;

struct TemplateError {
  std::string message;
};

struct JsonField {
  const nlohmann::json& value;
  std::string file, path;

  [[noreturn]] void Fail(const std::string& what) const {
    throw TemplateError{file + ": " + (path.empty() ? "(top)" : path) + ": " + what};
  }
  bool Has(const std::string& key) const {
    return value.is_object() && value.contains(key) && !value.at(key).is_null();
  }
  JsonField operator[](const std::string& key) const {
    if (!value.is_object()) Fail("expected an object");
    auto it = value.find(key);
    if (it == value.end()) JsonField{value, file, Join(key)}.Fail("missing");
    return {*it, file, Join(key)};
  }
  JsonField At(size_t i) const { return {value[i], file, path + "[" + std::to_string(i) + "]"}; }
  size_t Size() const {
    if (!value.is_array()) Fail("expected an array");
    return value.size();
  }
  std::string String() const {
    if (!value.is_string() || value.get<std::string>().empty()) Fail("expected a string");
    return value.get<std::string>();
  }
  float Number() const {
    if (!value.is_number()) Fail("expected a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::abs(v) > kMaxContentNumber)
      Fail("must lie between -" + Shown(kMaxContentNumber) + " and " + Shown(kMaxContentNumber));
    return static_cast<float>(v);
  }
  float Positive() const {
    const float v = Number();
    if (!(v > 0)) Fail("must be greater than 0");
    return v;
  }
  bool Bool() const {
    if (!value.is_boolean()) Fail("expected true or false");
    return value.get<bool>();
  }
  int Int() const { return Int(-kMaxContentNumber, kMaxContentNumber); }
  // An integer from `low` to `high`: counts that make objects or buffers are bounded here.
  int Int(double low, double high) const {
    if (!value.is_number_integer()) Fail("expected an integer");
    const double v = value.get<double>();
    if (v < low || v > high) Fail("must lie between " + Shown(low) + " and " + Shown(high));
    return static_cast<int>(v);
  }
  eng::Vec2 Point() const {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
      Fail("expected two numbers [x, y]");
    return {At(0).Number(), At(1).Number()};
  }
  std::vector<eng::Vec2> Points() const {
    std::vector<eng::Vec2> out;
    for (size_t i = 0; i < Count(kMaxContentEntries); ++i) out.push_back(At(i).Point());
    return out;
  }
  // Size() of a list whose entries each make objects: at most `most` of them.
  size_t Count(size_t most) const {
    const size_t n = Size();
    if (n > most) Fail("at most " + std::to_string(most) + " entries");
    return n;
  }
  static std::string Shown(double v) { return std::to_string(static_cast<long long>(v)); }
  eng::Color Rgba() const {
    if (!value.is_array() || value.size() != 4) Fail("expected four numbers [r, g, b, a]");
    float c[4];
    for (size_t i = 0; i < 4; ++i) c[i] = At(i).Number();
    return {c[0], c[1], c[2], c[3]};
  }
  std::string Join(const std::string& key) const { return path.empty() ? key : path + "." + key; }
};

class PartTemplates;

// Pieces every template kind shares; each throws TemplateError on bad data.
void AddCollider(eng::Object& o, const JsonField& collider);
// The "Screws" group with one screw point per entry of `points`; returns the group.
eng::Transform& AddScrews(PartTemplates& t, eng::Object& root, const JsonField& points,
                          bool withSortingGroup, const std::string& layer);

}  // namespace Content
