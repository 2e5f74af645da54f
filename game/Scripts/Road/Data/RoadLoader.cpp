/*
 * Turns a road's JSON text into a checked RoadDef, or into a RoadError with a message. LoadRoad
 * reads and parses the file, then ParseRoad hands the document to Read, which builds the road
 * field by field through the small readers above it. Those readers report a bad value with Fail on
 * the field itself, and ParseRoad turns the exception into the returned error, so a caller gets
 * either a whole road or a message. Optional fields are tested with Has and otherwise keep the
 * defaults of the structs.
 */
#include <fstream>
#include <sstream>

#include "Content/TemplateJson.h"
#include "Scripts/Road/Data/RoadData.h"

namespace Road::Data {

namespace {

using Content::JsonField;

// Copies of one background layer: a dozen cover the longest road.
constexpr int kMaxRepeat = 64;

// The length and digit checks come before stoul, so it gets exactly six hex digits and can neither
// throw nor overflow: "#5fcf5a" is read as 0x5fcf5a.
eng::Color HexColor(const JsonField& f) {
  const std::string s = f.String();
  if (s.size() != 7 || s[0] != '#' ||
      s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    f.Fail("expected a colour like \"#5fcf5a\"");
  return eng::Color::Hex(static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16)));
}

eng::Vec2 PositiveSize(const JsonField& f) {
  const eng::Vec2 size = f.Point();
  // Written as a negated "greater than", so a side that is not a number fails as well as zero or a
  // negative one.
  if (!(size.x > 0 && size.y > 0)) f.Fail("both sides must be greater than 0");
  return size;
}

Box ReadBox(const JsonField& f) {
  return {f["center"].Point(), PositiveSize(f["size"])};
}

// Background layers use this too, on their own entry, so a layer's lag, repeat and density stand
// beside its art, at and size.
Picture ReadPicture(const JsonField& f) {
  Picture p;
  p.art = f["art"].String();
  p.at = f["at"].Point();
  p.size = PositiveSize(f["size"]);
  if (f.Has("order")) p.order = f["order"].Int();
  if (f.Has("depth")) p.depth = f["depth"].Number();
  return p;
}

GroundPiece ReadGround(const JsonField& f) {
  GroundPiece g;
  g.surface = f["surface"].String();
  if (g.surface != "grass" && g.surface != "sand" && g.surface != "snow")
    f["surface"].Fail("expected grass, sand or snow");
  g.points = f["points"].Points();
  if (g.points.size() < 2) f["points"].Fail("a ground line needs two points or more");
  // Each x must be strictly greater than the one before. Code that interpolates between two
  // neighbours divides by their distance in x, which would be zero for equal ones.
  for (size_t i = 1; i < g.points.size(); ++i)
    if (!(g.points[i].x > g.points[i - 1].x))
      f["points"].At(i).Fail("points must run left to right");
  if (f.Has("depth")) g.depth = f["depth"].Positive();
  if (f.Has("fill")) g.fill = HexColor(f["fill"]);
  if (f.Has("top")) g.top = HexColor(f["top"]);
  return g;
}

template <class T, class F>
std::vector<T> ReadList(const JsonField& list, F read) {
  std::vector<T> out;
  for (size_t i = 0; i < list.Count(Content::kMaxContentEntries); ++i)
    out.push_back(read(list.At(i)));
  return out;
}

RoadDef Read(const JsonField top, const std::string& file) {
  RoadDef road;
  road.file = file;
  if (top.Has("music")) road.music = top["music"].String();
  road.sky = HexColor(top["sky"]);
  road.start = top["start"].Point();
  road.finish = top["finish"].Point();
  // The points of all pieces are added up before any piece is read, so an oversized road is
  // refused before its point lists are built. Two pieces of 1300 points make 2600 and fail at the
  // second, though each alone is under 2500.
  std::size_t groundPoints = 0;
  for (std::size_t i = 0; i < top["ground"].Size(); ++i) {
    const JsonField points = top["ground"].At(i)["points"];
    groundPoints += points.Size();
    if (groundPoints > kMaxGroundPoints)
      points.Fail("a road holds at most " + std::to_string(kMaxGroundPoints) + " ground points");
  }
  road.ground = ReadList<GroundPiece>(top["ground"], ReadGround);
  if (road.ground.empty()) top["ground"].Fail("a road needs at least one ground piece");
  if (top.Has("deadZones")) road.deadZones = ReadList<Box>(top["deadZones"], ReadBox);
  road.respawnPoints =
      ReadList<eng::Vec2>(top["respawnPoints"], [](const JsonField& f) { return f.Point(); });
  if (road.respawnPoints.empty())
    top["respawnPoints"].Fail("a road needs at least one respawn point");
  if (top.Has("background"))
    road.background = ReadList<BackgroundLayer>(top["background"], [](const JsonField& f) {
      // The picture and lag are required; repeat and density keep their default of 1 when absent,
      // which also passes the density check below.
      BackgroundLayer layer{ReadPicture(f), f["lag"].Point()};
      if (f.Has("repeat")) layer.repeat = f["repeat"].Int(1, kMaxRepeat);
      if (f.Has("density")) layer.density = f["density"].Positive();
      if (layer.density > 1) f["density"].Fail("must lie between 0 and 1");
      for (float lag : {layer.lag.x, layer.lag.y})
        if (lag < 0 || lag > 1) f["lag"].Fail("each lag lies between 0 and 1");
      return layer;
    });
  if (top.Has("props")) road.props = ReadList<Picture>(top["props"], ReadPicture);
  if (top.Has("culling")) road.culling = ReadList<Box>(top["culling"], ReadBox);
  if (top.Has("objects"))
    road.objects = ReadList<RoadObject>(top["objects"], [](const JsonField& f) {
      // The builders read an entry's own numbers (a can's value, a ball's lives) later.
      for (const auto& [key, value] : f.value.items())
        if (value.is_number()) f[key].Number();
      return RoadObject{f["kind"].String(), f["at"].Point(), f.value};
    });
  // Checked for every road; a finish at the same x as the start is refused too.
  if (!(road.finish.x > road.start.x)) top["finish"].Fail("the finish must lie right of the start");
  return road;
}

}  // namespace

// Takes the greatest right end whatever the order of the pieces, and never less than the start's
// x: start 0 with pieces ending at 90 and 40 gives 90, and no ground gives 0.
float RoadDef::EndX() const {
  float end = start.x;
  for (const auto& g : ground)
    if (!g.points.empty()) end = std::max(end, g.points.back().x);
  return end;
}

float RoadDef::GroundLeftX() const {
  float end = start.x;
  for (const auto& g : ground)
    if (!g.points.empty()) end = std::min(end, g.points.front().x);
  return end;
}

// A TemplateError's message is passed on as it stands, while the JSON library's own exceptions
// know nothing of the file, so its name is put in front.
std::variant<RoadDef, RoadError> ParseRoad(const nlohmann::json& doc, const std::string& file) {
  try {
    return Read(JsonField{doc, file, ""}, file);
  } catch (const Content::TemplateError& e) {
    return RoadError{e.message};
  } catch (const nlohmann::json::exception& e) {
    return RoadError{file + ": " + e.what()};
  }
}

std::variant<RoadDef, RoadError> LoadRoad(const std::filesystem::path& contentDir,
                                          const std::string& file) {
  std::ifstream in(contentDir / file);
  if (!in) return RoadError{file + ": cannot be read"};
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, a syntax error gives a discarded value instead of a throw. An
  // empty file ends up here too, as empty text is not JSON.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded()) return RoadError{file + ": not valid JSON"};
  return ParseRoad(doc, file);
}

std::string RoadFileFor(const std::string& levelScene) {
  return "roads/" + levelScene + ".json";
}

}  // namespace Road::Data
