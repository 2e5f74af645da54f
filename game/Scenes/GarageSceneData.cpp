/*
 * Reads the garage's scene values from JSON over the defaults written in the struct, and works out
 * button positions from them. Load parses the file and lets ReadAll fill a copy: an absent key
 * keeps its default, while a value of the wrong kind throws and ends the read.
 */
#include "Scenes/GarageSceneData.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Builders {
namespace {

using nlohmann::json;

eng::Vec2 Pair(const json& j) {
  if (!j.is_array() || j.size() != 2) throw json::type_error::create(302, "expected [x, y]", &j);
  return {j.at(0).get<float>(), j.at(1).get<float>()};
}

template <class T>
void Read(const json& doc, const char* key, T& out) {
  if (doc.contains(key)) out = doc.at(key).get<T>();
}

void ReadPair(const json& doc, const char* key, eng::Vec2& out) {
  if (doc.contains(key)) out = Pair(doc.at(key));
}

void ReadAll(const json& doc, GarageSceneData& d) {
  if (doc.contains("backdrop")) {
    const json& b = doc.at("backdrop");
    Read(b, "wall", d.wallArt);
    Read(b, "floor", d.floorArt);
    Read(b, "floorFill", d.floorFillArt);
    Read(b, "floorY", d.floorY);
    if (b.contains("sky")) {
      const std::string hex = b.at("sky").get<std::string>();
      if (hex.size() != 7 || hex[0] != '#')
        throw std::runtime_error("backdrop.sky: expected #rrggbb");
      // The # is dropped and the rest read as base 16, so "#ffd9a3" becomes 0xffd9a3.
      d.skyColor = static_cast<uint32_t>(std::stoul(hex.substr(1), nullptr, 16));
    }
  }
  Read(doc, "music", d.music);
  ReadPair(doc, "carPosition", d.carPosition);
  Read(doc, "buttonMinMm", d.buttonMinMm);
  Read(doc, "buttonMinUnits", d.buttonMinUnits);
  ReadPair(doc, "buttonMargin", d.buttonMargin);
  Read(doc, "buttonGap", d.buttonGap);
  if (doc.contains("buttons")) {
    for (const auto& [name, b] : doc.at("buttons").items()) {
      GarageButtonData button;
      Read(b, "art", button.art);
      Read(b, "on", button.toggledArt);
      ReadPair(b, "anchor", button.anchor);
      Read(b, "row", button.row);
      // Fields the entry omits take GarageButtonData's defaults: no art, top left corner, row 0.
      d.buttons[name] = button;
    }
  }
  if (doc.contains("finishHint")) {
    const json& h = doc.at("finishHint");
    Read(h, "bodies", d.hintBodies);
    Read(h, "wheels", d.hintWheels);
    Read(h, "maxScale", d.hintMaxScale);
    Read(h, "upSeconds", d.hintUpSeconds);
    Read(h, "downSeconds", d.hintDownSeconds);
  }
  if (doc.contains("sounds")) {
    const json& s = doc.at("sounds");
    Read(s, "delete", d.deleteSound);
    Read(s, "screw", d.screwSound);
  }
  if (doc.contains("probe")) {
    const json& p = doc.at("probe");
    ReadPair(p, "box", d.probeBox);
    if (p.contains("screws")) {
      // The file's points replace the default one at the centre instead of joining it.
      d.probeScrews.clear();
      for (const json& s : p.at("screws")) d.probeScrews.push_back(Pair(s));
    }
  }
}

}  // namespace

eng::Vec2 GarageSceneData::ButtonOffset(const GarageButtonData& b, float side) const {
  // Inward from the corner: right from a left corner, down from a top one.
  const float inX = 1 - 2 * b.anchor.x, inY = 1 - 2 * b.anchor.y;
  // With margin (35, 30), gap 20 and side 190, row 1 at the top left anchor (0, 1) gives x = 35 +
  // 95 = 130 and y = -(30 + 95 + 210) = -335. At anchor (1, 1) only the sign of x changes.
  return {inX * (buttonMargin.x + side / 2),
          inY * (buttonMargin.y + side / 2 + float(b.row) * (side + buttonGap))};
}

GarageSceneData GarageSceneData::Load(const std::filesystem::path& file) {
  GarageSceneData data;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    eng::Log::Error(file.string() + ": cannot open the garage's scene values");
    return data;
  }
  // With exceptions off, a syntax error yields a discarded value, tested below.
  const json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::Log::Error(file.string() + ": not a JSON object");
    return data;
  }
  // ReadAll can throw halfway, so it writes to a copy and no half-read mix is returned.
  GarageSceneData read = data;
  try {
    ReadAll(doc, read);
  } catch (const std::exception& e) {
    eng::Log::Error(file.string() + ": " + e.what());
    return data;
  }
  return read;
}

}  // namespace Builders
