// catalogue-sheet OUT.png: renders every part, head and default car of the catalogue, each
// with its id, onto one picture with the game's headless renderer. Run it from the project's
// root (or set BB_CONTENT_DIR); the cars are built through a throwaway save folder.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Content/GameContent.h"
#include "SheetScene.h"
#include "engine/app/App.h"
#include "engine/services/AppData.h"

namespace {

std::filesystem::path ContentDir() {
  if (std::getenv("BB_CONTENT_DIR")) return GameContent::DefaultContentDir();
  if (std::filesystem::exists("content/catalogue/parts.json")) return "content";
  return GameContent::DefaultContentDir();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: catalogue-sheet OUT.png\n");
    return 2;
  }
  const std::filesystem::path out = std::filesystem::absolute(argv[1]);
  const auto work = std::filesystem::temp_directory_path() /
                    ("catalogue-sheet-" + std::to_string(std::hash<std::string>{}(out.string())));
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  eng::AppData::SetIdentity("BoltBuggies", "BoltBuggies");
  eng::AppData::SetFolder(work / "data");
  if (auto error = GameContent::Load(ContentDir(), GameContent::DefaultSoundsDir())) {
    std::fprintf(stderr, "catalogue-sheet: bad content: %s\n", error->c_str());
    return 1;
  }
  const std::filesystem::path script = work / "sheet.txt";
  std::ofstream(script) << "0.2 screenshot " << out.string() << "\n";
  eng::AppOptions options;
  options.program = "catalogue-sheet";
  options.headless = true;
  options.seconds = 0.25;
  options.script = script.string();
  options.screen = {int(std::lround(Sheet::kWidthUnits * Sheet::kPixelsPerUnit)),
                    int(std::lround(Sheet::HeightUnits() * Sheet::kPixelsPerUnit))};
  eng::App app(options, {"catalogue-sheet"});
  const int rc = app.Run(
      [](eng::World& world) { world.RegisterScene("CatalogueSheet", Sheet::BuildSheetScene); },
      "CatalogueSheet");
  std::filesystem::remove_all(work);
  if (rc == 0 && !std::filesystem::exists(out)) {
    std::fprintf(stderr, "catalogue-sheet: could not write %s\n", out.string().c_str());
    return 1;
  }
  return rc;
}
