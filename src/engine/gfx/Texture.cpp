/*
 * Stores RGBA pixels on the CPU and makes a deferred texture's pixels on first use. An empty pixel
 * buffer is the one sign that they are still to be made, so the pixel accessors call Made before
 * touching the buffer. Writing pixels does not raise the revision; the caller does that with
 * Apply.
 */
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/gfx/Renderer.h"
#include "engine/log/Log.h"

namespace engine {

Color32 Color::ToColor32() const {
  // Clamping comes first so the result fits a byte; 0.5 becomes 127.5 and rounds to 128.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(r), byte(g), byte(b), byte(a)};
}

Color Color::FromColor32(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

Texture::Texture(int width, int height) : Texture(width, height, Uninitialized{}) {
  std::memset(pixels_.data(), 0, pixels_.size());
}

// The vector's allocator skips clearing, so the bytes hold no defined value until written.
Texture::Texture(int width, int height, Uninitialized) : width_(std::max(1, width)), height_(std::max(1, height)) {
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
}

Texture::~Texture() {
  // Lets the renderer drop its copy and its pointer to this texture while the object still exists.
  if (gpuOwner_) gpuOwner_->ReleaseGpuCopy(*this);
}

std::shared_ptr<Texture> Texture::Create(int width, int height) { return std::make_shared<Texture>(width, height); }

std::shared_ptr<Texture> Texture::CreateUninitialized(int width, int height) {
  // Not make_shared: the tag constructor is private.
  return std::shared_ptr<Texture>(new Texture(width, height, Uninitialized{}));
}

// Leaves the pixel buffer empty on purpose, which marks the texture as not made yet.
Texture::Texture(int width, int height, Deferred) : width_(std::max(1, width)), height_(std::max(1, height)) {}

std::shared_ptr<Texture> Texture::CreateDeferred(int width, int height, PixelSource source) {
  auto texture = std::shared_ptr<Texture>(new Texture(width, height, Deferred{}));
  texture->source_ = std::make_shared<const PixelSource>(std::move(source));
  return texture;
}

bool Texture::MakePixels() {
  // A failed source leaves a buffer of zeros behind, so the source runs at most once and later
  // calls still report the failure.
  if (!pixels_.empty()) return !sourceFailed_;
  std::shared_ptr<Texture> made = source_ && *source_ ? (*source_)(width_, height_) : nullptr;
  // Pixel offsets are computed from this texture's own size, so a buffer of another size would be
  // indexed out of bounds.
  if (made && made->width_ == width_ && made->height_ == height_ && !made->pixels_.empty()) {
    pixels_ = std::move(made->pixels_);
    return true;
  }
  if (made) Log::Error("Deferred picture made at the wrong size; it stays empty");
  sourceFailed_ = true;
  pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
  return false;
}

std::shared_ptr<Texture> Texture::Clone() const {
  // The pixels are made first, so the copy is an ordinary texture that needs no source.
  Made();
  auto copy = CreateUninitialized(width_, height_);
  copy->pixels_ = pixels_;
  copy->filterMode = filterMode;
  return copy;
}

Color32 Texture::GetPixel(int x, int y) const {
  Made();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Color32 color) {
  Made();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

std::vector<Color32> Texture::GetPixels32() const {
  Made();
  std::vector<Color32> out(static_cast<std::size_t>(width_) * height_);
  // Relies on Color32 being exactly four bytes in the order r, g, b, a.
  std::memcpy(out.data(), pixels_.data(), pixels_.size());
  return out;
}

bool Texture::SetPixels32(const std::vector<Color32>& pixels) {
  Made();
  // Compares bytes, so the copy below can neither overrun the buffer nor fill it partly.
  if (pixels.size() * 4 != pixels_.size()) return false;
  std::memcpy(pixels_.data(), pixels.data(), pixels_.size());
  return true;
}

void Texture::Fill(Color32 color) {
  Made();
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = color.r;
    pixels_[i + 1] = color.g;
    pixels_[i + 2] = color.b;
    pixels_[i + 3] = color.a;
  }
}

}  // namespace engine
