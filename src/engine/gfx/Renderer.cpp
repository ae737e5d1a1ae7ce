/*
 * Draws quads through SDL in batches and reads the screen back into textures. Quads gather in
 * shared vertex and index lists and go out in one call when the texture changes, when the batch's
 * texture is about to be altered or released, or when Present or a screen read needs them. A
 * texture gets its GPU copy on first draw, owned by one renderer at a time. Positions here count
 * up from the bottom while SDL counts down from the top, so drawing and reading both flip y. A
 * frame runs Clear, then DrawQuad calls, then Present.
 */
#include "engine/gfx/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"

namespace engine {

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) { outputHeight_ = OutputSize().y; }

// Textures may outlive the renderer, so their GPU fields are reset here. The set holds raw
// pointers, so a texture has to leave it through ReleaseGpuCopy before it is destroyed.
Renderer::~Renderer() {
  for (Texture* t : uploaded_) {
    SDL_DestroyTexture(t->gpuTexture_);
    t->gpuTexture_ = nullptr;
    t->gpuOwner_ = nullptr;
    t->gpuRevision_ = 0;
  }
}

glm::ivec2 Renderer::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  return {w, h};
}

// Quads still queued are dropped, not drawn. The output height is sampled here, so a resized
// window takes effect in DrawQuad from the next Clear.
void Renderer::Clear(const Color& color) {
  vertices_.clear();
  indices_.clear();
  submits_ = 0;
  outputHeight_ = OutputSize().y;
  Color32 c = color.ToColor32();
  SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(sdl_);
}

SDL_Texture* Renderer::GpuCopy(Texture& texture) {
  if (texture.gpuTexture_ && texture.gpuRevision_ == texture.revision_ && texture.gpuFilter_ == texture.filterMode)
    return texture.gpuTexture_;
  if (!texture.gpuTexture_) {
    texture.gpuTexture_ =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.Width(), texture.Height());
    if (!texture.gpuTexture_) {
      Log::Error(std::string("Texture upload failed: ") + SDL_GetError());
      texture.gpuRevision_ = texture.revision_;  // do not retry every frame
      return nullptr;
    }
    texture.gpuOwner_ = this;
    uploaded_.insert(&texture);
    SDL_SetTextureBlendMode(texture.gpuTexture_, SDL_BLENDMODE_BLEND);
  }
  // Row 0 of the GPU copy is the bottom row, so texture v (up from the bottom) is used as is.
  SDL_UpdateTexture(texture.gpuTexture_, nullptr, texture.Data(), texture.Width() * 4);
  SDL_SetTextureScaleMode(texture.gpuTexture_,
                          texture.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  texture.gpuRevision_ = texture.revision_;
  texture.gpuFilter_ = texture.filterMode;
  return texture.gpuTexture_;
}

void Renderer::ReleaseGpuCopy(Texture& texture) {
  if (texture.gpuOwner_ != this) return;
  // Queued quads still refer to this SDL texture, so they must be submitted before it is
  // destroyed.
  if (batchTexture_ == texture.gpuTexture_) Flush();
  SDL_DestroyTexture(texture.gpuTexture_);
  texture.gpuTexture_ = nullptr;
  texture.gpuOwner_ = nullptr;
  uploaded_.erase(&texture);
}

void Renderer::DrawQuad(Texture* texture, const std::array<glm::vec2, 4>& corners, glm::vec4 uv, Color32 color) {
  if (color.a == 0) return;
  SDL_Texture* gpu = nullptr;
  if (texture) {
    if (texture->gpuOwner_ && texture->gpuOwner_ != this) {
      // Made by another renderer: move it here.
      texture->gpuOwner_->ReleaseGpuCopy(*texture);
    }
    if (texture->gpuRevision_ != texture->revision_ || texture->gpuFilter_ != texture->filterMode ||
        !texture->gpuTexture_) {
      // The upload in GpuCopy overwrites the pixels in place; quads already queued with this
      // texture must be drawn first or they would show the new contents.
      if (texture->gpuTexture_ == batchTexture_ && !vertices_.empty()) Flush();
    }
    gpu = GpuCopy(*texture);
    if (!gpu) return;
  }
  // A null texture forms a batch of its own, so going between plain and textured quads also
  // flushes.
  if (gpu != batchTexture_ && !vertices_.empty()) Flush();
  batchTexture_ = gpu;

  const float h = static_cast<float>(outputHeight_);
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  const SDL_Color c{color.r, color.g, color.b, color.a};
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) {
    SDL_Vertex v;
    // With an output height of 600, a corner at y = 0 lands at SDL y = 600, the bottom edge.
    v.position = {corners[i].x, h - corners[i].y};
    v.color = c;
    v.tex_coord = {uvs[i].x, uvs[i].y};
    vertices_.push_back(v);
  }
  // Two triangles share the diagonal from corner 0 to corner 2; the second quad of a batch has
  // base 4 and adds 4, 5, 6, 4, 6, 7.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Renderer::Flush() {
  if (vertices_.empty()) return;
  SDL_RenderGeometry(sdl_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++submits_;
  vertices_.clear();
  indices_.clear();
}

void Renderer::Present() {
  Flush();
  SDL_RenderPresent(sdl_);
}

// Reading one pixel back makes the CPU wait until the GPU has done the work submitted so far; the
// pixel itself is discarded. Quads still in the batch are not flushed.
void Renderer::WaitForFrame() {
  std::uint32_t pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof(pixel));
}

bool Renderer::ReadPixels(RectInt r, Texture& dest, int destX, int destY) {
  Flush();
  glm::ivec2 size = OutputSize();
  // Clip to the screen, and to the texture at the destination.
  int x0 = std::max({r.x, 0, r.x - destX}), y0 = std::max({r.y, 0, r.y - destY});
  // For r.x = -10, width 100 and destX = 0, x0 becomes 0 and the first pixel goes to texture
  // column 10, so clipping does not shift the picture.
  int x1 = std::min({r.x + r.width, size.x, r.x - destX + dest.Width()});
  int y1 = std::min({r.y + r.height, size.y, r.y - destY + dest.Height()});
  if (x1 <= x0 || y1 <= y0) return false;
  int w = x1 - x0, h = y1 - y0;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
  SDL_Rect sdlRect{x0, size.y - y1, w, h};
  if (SDL_RenderReadPixels(sdl_, &sdlRect, SDL_PIXELFORMAT_RGBA32, rows.data(), w * 4) != 0) {
    Log::Error(std::string("Reading the screen failed: ") + SDL_GetError());
    return false;
  }
  // rows[0] is the top row of the rectangle.
  for (int row = 0; row < h; ++row) {
    int ty = destY + (y0 - r.y) + (h - 1 - row);
    int tx = destX + (x0 - r.x);
    std::memcpy(dest.Data() + (static_cast<std::size_t>(ty) * dest.Width() + tx) * 4,
                rows.data() + static_cast<std::size_t>(row) * w * 4, static_cast<std::size_t>(w) * 4);
  }
  return true;
}

// The texture has the full size asked for, even where the rectangle reaches past the screen and
// nothing is copied.
std::shared_ptr<Texture> Renderer::ReadScreen(RectInt r) {
  auto texture = Texture::Create(r.width, r.height);
  ReadPixels(r, *texture);
  return texture;
}

std::shared_ptr<Texture> Renderer::ReadScreen() {
  glm::ivec2 size = OutputSize();
  return ReadScreen({0, 0, size.x, size.y});
}

}  // namespace engine
