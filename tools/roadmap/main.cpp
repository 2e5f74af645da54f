// roadmap: draws a whole road file to a PNG (ground, props, objects, dead zones, respawn points,
// start and finish).
//
//   roadmap [--content DIR] [--ppu N] ROAD OUT.png
//
// ROAD is a road file (content/roads/RoadMeadow.json) or a road scene name (RoadMeadow), looked
// up as roads/<name>.json in the content folder. Exit codes: 0 written, 1 bad road or unwritable
// picture, 2 bad arguments.
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "RoadMap.h"

namespace {

int Usage(const char* why) {
  std::fprintf(stderr, "roadmap: %s\nusage: roadmap [--content DIR] [--ppu N] ROAD OUT.png\n", why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content = BB_DEFAULT_CONTENT_DIR;
  RoadMap::Options options;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--content" || a == "--ppu") && i + 1 >= argc) return Usage("missing value");
    if (a == "--content") {
      content = argv[++i];
    } else if (a == "--ppu") {
      char* end = nullptr;
      options.pixelsPerUnit = std::strtof(argv[++i], &end);
      if (*end || !(options.pixelsPerUnit >= 1 && options.pixelsPerUnit <= 256))
        return Usage("--ppu takes a number from 1 to 256");
    } else if (a.rfind("--", 0) == 0) {
      return Usage(("unknown option " + a).c_str());
    } else {
      args.push_back(a);
    }
  }
  if (args.size() != 2) return Usage("needs a road and an output file");

  // A file under some content folder's roads/ is named as the game names it.
  std::filesystem::path road = args[0];
  std::string file = Road::Data::RoadFileFor(args[0]);
  if (road.extension() == ".json") {
    if (!std::filesystem::exists(road))
      return std::fprintf(stderr, "roadmap: %s: no such file\n", args[0].c_str()), 1;
    const std::string given = content;
    content = std::filesystem::absolute(road).parent_path().parent_path().string();
    // A road outside any content folder (a drawn one, in the app data folder) takes its art
    // from the content folder named, or the game's own.
    options.contentDir = std::filesystem::exists(content + "/roads/art") ? content : given;
    file = "roads/" + road.filename().string();
  }
  if (options.contentDir.empty()) options.contentDir = content;
  auto loaded = Road::Data::LoadRoad(content, file);
  if (auto* error = std::get_if<Road::Data::RoadError>(&loaded)) {
    std::fprintf(stderr, "roadmap: %s\n", error->message.c_str());
    return 1;
  }
  eng::SurfacePtr map = RoadMap::Render(std::get<Road::Data::RoadDef>(loaded), options);
  if (!map || IMG_SavePNG(map.get(), args[1].c_str()) != 0) {
    std::fprintf(stderr, "roadmap: cannot write %s\n", args[1].c_str());
    return 1;
  }
  std::printf("%s: %dx%d\n", args[1].c_str(), map->w, map->h);
  return 0;
}
