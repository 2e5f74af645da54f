/*
 * Turns the drawing screen's JSON file into a DrawRoadData. Load parses the text and hands the
 * whole document to ReadAll, which reads it block by block and passes the ground block on to
 * ReadGround. A Content::TemplateError thrown on the way is caught and logged in Load, which then
 * returns the plain defaults, with no mixture of the two.
 */
#include "Scenes/DrawRoadData.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "Content/TemplateJson.h"
#include "engine/core/Log.h"

namespace Builders {
namespace {

using Content::JsonField;

// "#5fcf5a" has the seven characters and the leading #, so the six after it are read in base 16
// and give 0x5fcf5a.
eng::Color HexColor(const JsonField& f) {
  const std::string s = f.String();
  if (s.size() != 7 || s[0] != '#') f.Fail("expected a colour like \"#5fcf5a\"");
  return eng::Color::Hex(static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16)));
}

// The two pass counts are whole numbers with their own limits. gapMargin, coinHeight and
// fuelHeight are read with Number, the other distances and slopes with Positive.
void ReadGround(const JsonField& f, Road::Draw::GroundSettings& g) {
  g.bridge = f["bridge"].Positive();
  g.step = f["step"].Positive();
  g.smoothPasses = f["smoothPasses"].Int(0, 20);
  g.roundPasses = f["roundPasses"].Int(0, 40);
  g.maxSlope = f["maxSlope"].Positive();
  g.startPad = f["startPad"].Positive();
  g.groundBehind = f["groundBehind"].Positive();
  g.finishPad = f["finishPad"].Positive();
  g.finishRun = f["finishRun"].Positive();
  g.minDrawn = f["minDrawn"].Positive();
  g.respawnSpacing = f["respawnSpacing"].Positive();
  g.respawnSlope = f["respawnSlope"].Positive();
  g.respawnSearch = f["respawnSearch"].Positive();
  g.respawnHeight = f["respawnHeight"].Positive();
  g.gapMargin = f["gapMargin"].Number();
  g.coinSpacing = f["coinSpacing"].Positive();
  g.coinHeight = f["coinHeight"].Number();
  g.fuelSpacing = f["fuelSpacing"].Positive();
  g.fuelHeight = f["fuelHeight"].Number();
}

void ReadAll(const JsonField& top, DrawRoadData& d) {
  d.music = top["music"].String();
  d.viewHeight = top["viewHeight"].Positive();
  d.viewBottom = top["viewBottom"].Number();
  d.leftEdge = top["leftEdge"].Number();
  d.canvasHigh = top["canvasHigh"].Positive();
  d.gridArt = top["grid"]["art"].String();
  d.gridTile = top["grid"]["tile"].Positive();
  const JsonField stroke = top["stroke"];
  d.segmentArt = stroke["segment"].String();
  d.jointArt = stroke["joint"].String();
  d.strokeWidth = stroke["width"].Positive();
  d.strokeEvery = stroke["every"].Positive();
  d.startArt = top["startArt"].String();
  d.startSize = top["startSize"].Point();
  const JsonField flag = top["flag"];
  d.flagArt = flag["art"].String();
  d.flagSize = flag["size"].Point();
  d.flagGrab = flag["grab"].Positive();
  d.flagAt = flag["at"].Positive();
  d.flagMin = flag["min"].Positive();
  d.flagMax = flag["max"].Positive();
  // Both ends of the range are allowed: with min 60 and max 600 a flag at 60 passes and one at 40
  // is refused.
  if (!(d.flagMin <= d.flagAt && d.flagAt <= d.flagMax)) flag["at"].Fail("must lie in min..max");
  d.scrollEdge = top["scroll"]["edge"].Positive();
  d.scrollSpeed = top["scroll"]["speed"].Positive();
  const JsonField buttons = top["buttons"];
  d.backArt = buttons["back"].String();
  d.undoArt = buttons["undo"].String();
  d.clearArt = buttons["clear"].String();
  d.goArt = buttons["go"].String();
  d.buttonSize = buttons["size"].Positive();
  const JsonField sets = top["sets"];
  for (size_t i = 0; i < sets.Count(5); ++i)
    d.sets.push_back({sets.At(i)["road"].String(), sets.At(i)["button"].String(),
                      HexColor(sets.At(i)["stroke"])});
  // The drawing screen indexes this list by the chosen scenery, so an empty one is refused here.
  if (d.sets.empty()) sets.Fail("needs at least one scenery set");
  d.setButton = top["setButton"].Point();
  d.refusedSound = top["sounds"]["refused"].String();
  d.strokeSound = top["sounds"]["stroke"].String();
  ReadGround(top["ground"], d.ground);
}

}  // namespace

DrawRoadData DrawRoadData::Load(const std::filesystem::path& file) {
  DrawRoadData d;
  std::ifstream in(file);
  // With exceptions turned off, a missing, empty or malformed file comes back as a discarded
  // value, which is tested below.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  const std::string name = "scenes/" + file.filename().string();
  if (doc.is_discarded()) {
    eng::Log::Error(name + ": cannot be read");
    return d;
  }
  try {
    // Filled apart from d, so an error halfway through cannot leave some of the file's values
    // among the defaults. Those defaults hold no scenery sets, which the caller has to allow for.
    DrawRoadData read;
    ReadAll(JsonField{doc, name, ""}, read);
    return read;
  } catch (const Content::TemplateError& e) {
    eng::Log::Error(e.message);
  }
  return d;
}

}  // namespace Builders
