#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Painter.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace eng {
namespace {

float AspectOf(const Sprite& sprite) {
  return sprite.artSize.y > 0 && sprite.artSize.x > 0 ? sprite.artSize.x / sprite.artSize.y : 1;
}

// The tallest the art can be with neither side past `maxSide`.
int TallestFor(const Sprite& sprite, int maxSide) {
  return std::clamp(int(std::floor(float(maxSide) / std::max(AspectOf(sprite), 1.f))), 1, maxSide);
}

// What the renderer takes, at most kMaxPixels.
int MaxSideOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return TextureCache::kMaxPixels;
  const int side = std::min(info.max_texture_width, info.max_texture_height);
  return side > 0 ? std::min(side, TextureCache::kMaxPixels) : TextureCache::kMaxPixels;
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool TextureCache::SharpEnough(const Sprite& sprite, int height, float pixelHeight) const {
  // The rasterizer fits the art in the job's box, which may leave it a row short.
  return !sprite.isVector || height + 2 >= TallestFor(sprite, maxSide_) ||
         height * 1.25f >= pixelHeight;
}

TextureCache::TextureCache(SDL_Renderer* renderer)
    : renderer_(renderer),
      maxSide_(MaxSideOf(renderer)),
      software_(IsSoftware(renderer)),
      rasterizer_(std::make_unique<ArtRasterizer>(ArtRasterizer::DefaultWorkers(),
                                                  ArtRasterCache::Default())) {}

TextureCache::~TextureCache() {
  Clear();
}

// The software renderer takes any size, and copies art scaled through a temporary as large as
// the texture: no texture it draws is larger than the screen, where every pixel of it could
// still show. Textures made larger before stay until they are replaced.
void TextureCache::FitScreen(int width, int height) {
  if (!software_ || width <= 0 || height <= 0) return;
  maxSide_ = std::min(MaxSideOf(renderer_), std::max(width, height));
}

void TextureCache::SetRasterizer(std::unique_ptr<ArtRasterizer> rasterizer) {
  for (const auto& [path, job] : pending_) rasterizer_->Discard(job);
  pending_.clear();
  awaited_.clear();
  rasterizer_ = std::move(rasterizer);
}

ArtRasterizer::Job TextureCache::JobFor(const Sprite& sprite, int pixelHeight, int maxSide) {
  if (!sprite.isVector) return {sprite.path, false, 0, 0};
  const int height = std::clamp(pixelHeight, 1, TallestFor(sprite, maxSide));
  // Up to the next whole pixel, as the height: a picture is never narrower than drawn, so that
  // copies side by side overlap by a pixel rather than leave one between them.
  const int width =
      std::clamp(int(std::ceil(float(height) * AspectOf(sprite) - 0.01f)), 1, maxSide);
  return {sprite.path, true, width, height};
}

SurfacePtr TextureCache::Rasterize(const Sprite& sprite, int pixelHeight) {
  return ArtRasterizer::Produce(JobFor(sprite, pixelHeight), nullptr).pixels;
}

// Rasterized at the size it is drawn now, so that art drawn at a steady size is copied pixel
// for pixel (the software renderer's fast path); growing more than a quarter re-rasterizes.
int TextureCache::HeightFor(const Sprite& sprite, float pixelHeight) const {
  const float tallest = float(TallestFor(sprite, maxSide_));
  return int(std::clamp(std::ceil(std::min(pixelHeight, tallest) - 0.01f), 1.f, tallest));
}

// A job already asked for (ahead of need, say) serves when it is large enough; otherwise it
// gives way to one of the size needed now.
const ArtRasterizer::Job& TextureCache::PendingJob(const Sprite& sprite, float pixelHeight) {
  auto it = pending_.find(sprite.path);
  if (it != pending_.end()) {
    if (SharpEnough(sprite, it->second.height, pixelHeight)) return it->second;
    rasterizer_->Discard(it->second);
    it->second = JobFor(sprite, HeightFor(sprite, pixelHeight), maxSide_);
    return it->second;
  }
  return pending_.emplace(sprite.path, JobFor(sprite, HeightFor(sprite, pixelHeight), maxSide_))
      .first->second;
}

SDL_Texture* TextureCache::Get(const Sprite& sprite, float pixelHeight) {
  auto it = entries_.find(sprite.path);
  if (it != entries_.end()) {
    Entry& e = it->second;
    e.drawnInFrame = frame_;
    // A failed load stays failed: the art is not retried (or logged) every frame.
    if (!e.texture || SharpEnough(sprite, e.height, pixelHeight)) return e.texture;
  }
  const ArtRasterizer::Job job = PendingJob(sprite, pixelHeight);
  if (!deferred_) {
    pending_.erase(sprite.path);
    return Upload(sprite.path, rasterizer_->Wait(job));
  }
  if (std::optional<ArtRasterizer::Result> done = rasterizer_->Take(job)) {
    pending_.erase(sprite.path);
    return Upload(sprite.path, std::move(*done));
  }
  rasterizer_->Request(job, ArtRasterizer::Priority::Drawn);
  if (std::find(awaited_.begin(), awaited_.end(), sprite.path) == awaited_.end())
    awaited_.push_back(sprite.path);
  return nullptr;
}

void TextureCache::Prefetch(const Sprite& sprite, float pixelHeight) {
  auto it = entries_.find(sprite.path);
  if (it != entries_.end()) it->second.drawnInFrame = frame_;  // about to be drawn: kept
  if (it != entries_.end() &&
      (!it->second.texture || SharpEnough(sprite, it->second.height, pixelHeight)))
    return;
  if (pending_.count(sprite.path)) return;
  rasterizer_->Request(PendingJob(sprite, pixelHeight), ArtRasterizer::Priority::Ahead);
}

void TextureCache::BeginDeferred() {
  deferred_ = true;
  awaited_.clear();
}

// Each texture is made as soon as its pixels are there, so that the frame's pixels are not all
// held twice at once.
bool TextureCache::EndDeferred() {
  deferred_ = false;
  if (sceneLeft_) DropLeftBehind();
  std::vector<ArtRasterizer::Job> jobs;
  for (const std::string& path : awaited_)
    if (auto it = pending_.find(path); it != pending_.end()) jobs.push_back(it->second);
  const bool missing = !awaited_.empty();
  awaited_.clear();
  while (!jobs.empty()) {
    const int done = rasterizer_->WaitForAny(jobs);
    const ArtRasterizer::Job job = jobs[size_t(done)];
    jobs.erase(jobs.begin() + done);
    pending_.erase(job.path);
    Upload(job.path, rasterizer_->Wait(job));
  }
  return missing;
}

SDL_Texture* TextureCache::Upload(const std::string& path, ArtRasterizer::Result result) {
  SurfacePtr pixels = std::move(result.pixels);
  if (!pixels) {
    Entry& e = entries_[path];
    e.drawnInFrame = frame_;
    if (!e.texture) Log::Error("cannot rasterize " + path + ": " + result.error);
    return e.texture;
  }
  const size_t bytes = size_t(pixels->w) * size_t(pixels->h) * 4;
  MakeRoom(bytes);
  // A GL renderer hands a destroyed texture's memory back only once the commands queued so
  // far have run: without this the art let go and the art arriving would be held at once.
  if (flushDue_) SDL_RenderFlush(renderer_);
  flushDue_ = false;
  Entry& e = entries_[path];
  e.drawnInFrame = frame_;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, pixels.get());
  if (!texture) return e.texture;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (result.opaque) MarkOpaque(texture);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  if (e.texture) {
    retired_.push_back(e.texture);
    bytes_ -= e.bytes;
  }
  e = {texture, pixels->h, bytes, frame_};
  bytes_ += bytes;
  return texture;
}

void TextureCache::MakeRoom(size_t incoming) {
  if (bytes_ + incoming <= budget_) return;
  std::vector<std::map<std::string, Entry>::iterator> idle;
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->second.texture && it->second.drawnInFrame + 1 < frame_) idle.push_back(it);
  std::sort(idle.begin(), idle.end(),
            [](auto a, auto b) { return a->second.drawnInFrame < b->second.drawnInFrame; });
  for (auto it : idle) {
    if (bytes_ + incoming <= budget_) break;
    Drop(it->second);
    entries_.erase(it);
    trimDue_ = true;
  }
}

// Not drawn in this frame or the last, so nothing holds it: it goes at once, which is what
// keeps the peak down when a new scene's art arrives.
void TextureCache::Drop(Entry& e) {
  SDL_DestroyTexture(e.texture);
  flushDue_ = true;
  bytes_ -= e.bytes;
  e.texture = nullptr;
}

int TextureCache::CachedHeight(const std::string& path) const {
  auto it = entries_.find(path);
  return it == entries_.end() ? 0 : it->second.height;
}

void TextureCache::EndFrame() {
  for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
  flushDue_ = flushDue_ || !retired_.empty();  // as for a dropped texture
  retired_.clear();
  ++frame_;
#ifdef __GLIBC__
  // The heap keeps what art let go of for itself; a scene change is the time to hand it back.
  if (trimDue_) malloc_trim(0);
#endif
  trimDue_ = false;
}

void TextureCache::LeaveScene() {
  for (const auto& [path, job] : pending_) rasterizer_->Discard(job);
  pending_.clear();
  awaited_.clear();
  for (auto& [path, e] : entries_) e.drawnInFrame = 0;
  sceneLeft_ = true;
  trimDue_ = true;
}

void TextureCache::DropLeftBehind() {
  sceneLeft_ = false;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.texture && it->second.drawnInFrame == 0) {
      Drop(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::Clear() {
  EndFrame();
  for (const auto& [path, job] : pending_) rasterizer_->Discard(job);
  pending_.clear();
  awaited_.clear();
  for (auto& [path, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
  bytes_ = 0;
}

}  // namespace eng
