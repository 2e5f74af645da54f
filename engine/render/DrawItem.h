// Draw items: what the world draws this frame. Anything that draws in world space (sprite
// renderers, particles, skeletons, debug shapes) submits textured quads to a DrawList; the
// RenderSystem sorts them all together and draws them through each camera.
//
// Order: sorting layer, then sorting order, then depth (greater z, further from the camera,
// first), then submission order, which follows the hierarchy (parents before children,
// siblings in order, roots in creation order). Items under a SortingGroup sort as one unit
// at the group's layer, order and depth, and by their own keys inside it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteMask;

enum class SpriteMaskInteraction { None, VisibleInsideMask };

struct SortLevel {
  int layer = 0;  // SortingLayers::IndexOf
  int16_t order = 0;
  float z = 0;
  uint32_t sequence = 0;
};

// Lexicographic over levels; true when `a` draws before `b`.
bool DrawsBefore(const SortLevel* a, int aCount, const SortLevel* b, int bCount);

struct DrawItem {
  static constexpr int kMaxLevels = 4;  // nesting of sorting groups kept, innermost last

  // Either a sprite (the cache picks the texture size) or a texture owned by the submitter
  // that stays valid for the frame.
  const Sprite* sprite = nullptr;
  SDL_Texture* texture = nullptr;
  Affine toWorld;  // from the quad's space (world units) to world
  Rect local;      // the quad in its own space, world units
  Rect uv{0, 0, 1, 1};
  float density = 1;  // of the screen's, for a sprite's texture (SpriteRenderer::density)
  Color color = Color::White();
  bool flipX = false, flipY = false;
  int objectLayer = 0;  // for cameras' culling masks
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  // Filled by DrawList::Add from the submitter's own key and its sorting groups.
  SortLevel levels[kMaxLevels];
  int levelCount = 0;
  const SpriteMask* mask = nullptr;  // the nearest mask above the submitter, for the frame
};

class DrawList {
 public:
  // Adds an item with its own sort key; groups and mask come from where the submitter sits.
  void Add(DrawItem item, int layer, int16_t order, float z);
  const std::vector<DrawItem>& items() const { return items_; }
  std::vector<DrawItem>& items() { return items_; }
  void Clear();

  // Walking the hierarchy (RenderSystem): the context of the submitters that follow.
  void PushGroup(int layer, int16_t order, float z);
  void PopGroup();
  void PushMask(const SpriteMask* mask);
  void PopMask();
  uint32_t NextSequence() { return sequence_++; }

 private:
  std::vector<DrawItem> items_;
  std::vector<SortLevel> groups_;
  std::vector<const SpriteMask*> masks_;
  uint32_t sequence_ = 0;
};

// Something that draws in world space. Components implement it to be found while the
// hierarchy is walked; other modules register one with RenderSystem::AddDrawSource.
class DrawSource {
 public:
  virtual ~DrawSource() = default;
  virtual void SubmitDrawItems(DrawList& list) = 0;
};

class Painter;

// Something drawn in screen space over the world (UI canvases), lowest order first.
class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  virtual int overlayOrder() const = 0;
  virtual void DrawOverlay(Painter& painter) = 0;
};

}  // namespace eng
