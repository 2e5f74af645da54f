/*
 * Registers a scene builder that draws on no loaded content: a main camera with a sky-blue
 * background, and a canvas holding one centred picture that is read from disk when the builder
 * runs.
 */
#include "Scenes/BrokenContentScene.h"

#include "Scenes/UiBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

namespace Builders {

namespace {
const char* const kPicture = "art/ui/popup_crash.svg";
}  // namespace

void RegisterBrokenContentScene(eng::World& world, const std::filesystem::path& contentDir) {
  // Captured by copy, so the builder does not depend on the caller's path outliving this call.
  world.RegisterScene(kBrokenContentScene, [contentDir](eng::World& w) {
    auto* camera = w.CreateObject("Main Camera")->AddComponent<eng::Camera>();
    camera->backgroundColor = eng::Color::Hex(0x8fd8ff);
    camera->isMainCamera = true;
    eng::Object* canvas = MakeCanvas(w, "Canvas", 0);
    auto* picture =
        MakeImage(w, "Broken car", canvas->transform(), Placement::Centred({0, 0}, {1040, 800}),
                  eng::Sprite::Load((contentDir / kPicture).string()));
    picture->preserveAspect = true;
  });
}

}  // namespace Builders
