// Renderer: textured, tinted quads in screen pixels over an SDL_Renderer.
//
// Screen coordinates: origin at the bottom-left, y up, in output pixels. Quads are batched
// per texture and submitted with SDL_RenderGeometry when the texture changes, on Flush()
// and before any read-back. A texture's GPU copy is made on first use and re-uploaded when
// the texture's Apply() revision moved on since the last upload.
#pragma once

#include <array>
#include <memory>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/Color.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Renderer {
 public:
  // Draws through `sdl`, which the caller keeps alive for the renderer's lifetime.
  explicit Renderer(SDL_Renderer* sdl);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  SDL_Renderer* Sdl() const { return sdl_; }
  glm::ivec2 OutputSize() const;

  void Clear(const Color& color);
  // Corners in order bottom-left, bottom-right, top-right, top-left (any orientation: a
  // mirrored quad just has them the other way round). uv = (u min, v min, u max, v max), v up.
  // A null texture draws a solid quad of `color`.
  void DrawQuad(Texture* texture, const std::array<glm::vec2, 4>& corners, glm::vec4 uv, Color32 color);
  void Flush();
  void Present();
  // Blocks until the GPU (or the software rasterizer) has finished what was drawn so far.
  void WaitForFrame();

  // Copies a rectangle of what has been drawn so far this frame into `dest` at (destX, destY).
  // Parts outside the screen or the texture are left as they were. Does not call Apply().
  bool ReadPixels(RectInt screenRect, Texture& dest, int destX = 0, int destY = 0);
  std::shared_ptr<Texture> ReadScreen(RectInt screenRect);
  std::shared_ptr<Texture> ReadScreen();

  // Called by a texture that goes away while it has a GPU copy made here.
  void ReleaseGpuCopy(Texture& texture);
  // Number of draw submissions since the last Clear (a batching check for tests and benches).
  int SubmitCount() const { return submits_; }

 private:
  SDL_Texture* GpuCopy(Texture& texture);

  SDL_Renderer* sdl_;
  int outputHeight_ = 0;
  std::unordered_set<Texture*> uploaded_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* batchTexture_ = nullptr;
  int submits_ = 0;
};

}  // namespace engine
