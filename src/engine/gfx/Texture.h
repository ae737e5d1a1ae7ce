// Texture: an RGBA8 pixel buffer on the CPU plus a GPU copy made by the renderer.
//
// Pixel order: rows from the bottom, each row left to right; pixel (x, y) has x from the left
// and y from the bottom. SetPixel/SetPixels change only the CPU buffer: the GPU copy is
// refreshed lazily, on the next draw after Apply(). Textures are usable with no renderer at
// all (decoding, encoding, pixel algorithms in tests and tools).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/gfx/Color.h"

struct SDL_Texture;

namespace engine {

class Renderer;

// Leaves new elements uninitialised (resize without clearing); explicit values still apply.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };
  UninitializedAllocator() = default;
  template <typename U>
  UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

enum class FilterMode { Bilinear, Point };

class Texture {
 public:
  // A texture of the given size, every pixel transparent black. Sizes below 1 become 1.
  Texture(int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Create(int width, int height);
  // A texture whose pixels are left as the allocator gave them, for a caller that writes every
  // byte of Data() before anything reads it (it saves clearing memory about to be overwritten).
  static std::shared_ptr<Texture> CreateUninitialized(int width, int height);
  // A new texture with the same pixels and filter mode (its GPU copy is made when drawn).
  std::shared_ptr<Texture> Clone() const;

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Out-of-range coordinates are clamped to the edge (reads) or ignored (writes).
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 color);
  Color GetPixelColor(int x, int y) const { return Color::FromColor32(GetPixel(x, y)); }
  void SetPixelColor(int x, int y, const Color& color) { SetPixel(x, y, color.ToColor32()); }

  // Whole buffer in pixel order; SetPixels32 ignores a vector of the wrong length.
  std::vector<Color32> GetPixels32() const;
  bool SetPixels32(const std::vector<Color32>& pixels);
  void Fill(Color32 color);

  // Raw RGBA bytes, 4 per pixel, in pixel order (bottom row first).
  std::uint8_t* Data() { return pixels_.data(); }
  const std::uint8_t* Data() const { return pixels_.data(); }
  std::size_t SizeBytes() const { return pixels_.size(); }

  // Marks the CPU buffer as the new content of the GPU copy.
  void Apply() { ++revision_; }
  std::uint64_t Revision() const { return revision_; }

  FilterMode filterMode = FilterMode::Bilinear;

 private:
  friend class Renderer;
  int width_;
  int height_;
  struct Uninitialized {};
  Texture(int width, int height, Uninitialized);

  std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>> pixels_;
  std::uint64_t revision_ = 1;

  // GPU copy, owned by the renderer that made it (cleared when that renderer goes away).
  Renderer* gpuOwner_ = nullptr;
  SDL_Texture* gpuTexture_ = nullptr;
  std::uint64_t gpuRevision_ = 0;
  FilterMode gpuFilter_ = FilterMode::Bilinear;
};

}  // namespace engine
