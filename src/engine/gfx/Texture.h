// Texture: an RGBA8 pixel buffer on the CPU plus a GPU copy made by the renderer.
//
// Pixel order: rows from the bottom, each row left to right; pixel (x, y) has x from the left
// and y from the bottom. SetPixel/SetPixels change only the CPU buffer: the GPU copy is
// refreshed lazily, on the next draw after Apply(). Textures are usable with no renderer at
// all (decoding, encoding, pixel algorithms in tests and tools).
//
// A deferred texture knows its size and where its pixels come from, and holds no pixels until
// something reads or draws them (a picture listed in a grid, decoded only when it is played).
// Its pixels are made on the main thread; other threads may use Source() and the size only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

  // [SECTION] Deferred pixels
  // Makes the picture at width × height, on any thread (it must read nothing but its own
  // source, such as a file it holds); null, with a log line, when it cannot.
  using PixelSource = std::function<std::shared_ptr<Texture>(int width, int height)>;
  // A width × height texture whose pixels `source` makes the first time they are needed. When
  // the source fails they stay transparent black.
  static std::shared_ptr<Texture> CreateDeferred(int width, int height, PixelSource source);
  // The source of a deferred texture (made or not yet), null for any other texture.
  std::shared_ptr<const PixelSource> Source() const { return source_; }
  // False only for a deferred texture whose pixels are not made yet.
  bool PixelsMade() const { return !pixels_.empty(); }
  // Makes a deferred texture's pixels now (main thread). False when its source failed.
  bool MakePixels();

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
  std::uint8_t* Data() {
    Made();
    return pixels_.data();
  }
  const std::uint8_t* Data() const {
    Made();
    return pixels_.data();
  }
  std::size_t SizeBytes() const {
    Made();
    return pixels_.size();
  }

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
  struct Deferred {};
  Texture(int width, int height, Deferred);
  // Every texture is made with its pixels but a deferred one, whose pixels come on first use.
  void Made() const {
    if (pixels_.empty()) [[unlikely]]
      const_cast<Texture*>(this)->MakePixels();
  }

  std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>> pixels_;
  std::uint64_t revision_ = 1;
  std::shared_ptr<const PixelSource> source_;
  bool sourceFailed_ = false;

  // GPU copy, owned by the renderer that made it (cleared when that renderer goes away).
  Renderer* gpuOwner_ = nullptr;
  SDL_Texture* gpuTexture_ = nullptr;
  std::uint64_t gpuRevision_ = 0;
  FilterMode gpuFilter_ = FilterMode::Bilinear;
};

}  // namespace engine
