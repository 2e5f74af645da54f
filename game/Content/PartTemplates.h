// PartTemplates: builds the engine template objects of the car's authored content from JSON
// files under content/: parts (parts/<id>.json), particle effects (particles/*.json), the
// driver figure (figure/dummy.json) and the animated screw (parts/screw_animated.json). The
// file format is described in content/parts/README.md.
//
// Templates live in the world given at construction and die with it. A file with bad data
// builds nothing; `lastError` then names the file and the field.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Content/TemplateJson.h"
#include "Scripts/Catalogue/CarItemSO.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"

namespace Content {

// The sorting layers the car content draws on, back to front. The driver sits in the car, but
// his face and the figure's screws draw in front of every part (kFigureFront), whatever the
// order the parts were placed in, so that a child always sees the driver and whether he is
// fastened.
struct CarLayers {
  static constexpr const char* kBackground = "Background";
  static constexpr const char* kFigure = "Figure";
  static constexpr const char* kCar = "Car";
  static constexpr const char* kFigureFront = "FigureFront";
  static constexpr const char* kEffects = "Effects";
  // Sets the game's layer list (Default stays right after the background).
  static void Install();
};

class PartTemplates {
 public:
  using SpriteLoader = std::function<eng::SpritePtr(const std::string& path, eng::Vec2 pivot)>;

  PartTemplates(eng::World& world, std::filesystem::path contentDir, SpriteLoader sprites);

  // A part's template, or a particle effect's when the file describes one ("particleSystem").
  eng::Ref<eng::Object> Build(const std::string& file, const CarItemSO& part);
  eng::Ref<eng::Object> Figure(const std::string& file);
  eng::Ref<eng::Object> ScrewAnimated(const std::string& file);

  // The figure's own part record (kind Dummy), shared by every copy of the figure.
  const std::shared_ptr<CarItemSO>& figureRecord() const { return figureRecord_; }
  const std::string& lastError() const { return lastError_; }

  // Internal to the loaders.
  eng::World& world() const { return world_; }
  eng::SpritePtr Sprite(const JsonField& field, eng::Vec2 pivot) const;
  nlohmann::json Read(const std::string& file) const;
  std::filesystem::path Path(const std::string& file) const { return contentDir_ / file; }

 private:
  template <class F>
  eng::Ref<eng::Object> Guarded(F&& build) {
    lastError_.clear();
    try {
      return build();
    } catch (const TemplateError& e) {
      lastError_ = e.message;
      return nullptr;
    }
  }

  eng::World& world_;
  std::filesystem::path contentDir_;
  SpriteLoader sprites_;
  std::shared_ptr<CarItemSO> figureRecord_;
  std::string lastError_;
};

}  // namespace Content
