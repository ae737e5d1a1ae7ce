#include "engine/gfx/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "engine/gfx/RowDecoder.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

int sizeLimitWidth = 8192;
int sizeLimitHeight = 8192;
std::int64_t pixelBudget = std::int64_t{4096} * 4096;

// The first byte ends up highest: 0x01 0x02 gives 258. The caller checks that `count` bytes exist;
// more than four would push the first ones out of the result.
std::uint32_t ReadBigEndian(const std::uint8_t* p, int count) {
  std::uint32_t v = 0;
  for (int i = 0; i < count; ++i) v = (v << 8) | p[i];
  return v;
}

ImageInfo ReadPngInfo(std::span<const std::uint8_t> b) {
  static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  ImageInfo info;
  if (b.size() < 24 || std::memcmp(b.data(), signature, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
    return info;
  std::uint32_t w = ReadBigEndian(b.data() + 16, 4), h = ReadBigEndian(b.data() + 20, 4);
  if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return info;
  info = {ImageInfo::Format::Png, static_cast<int>(w), static_cast<int>(h)};
  return info;
}

// Reads from the most significant byte down, whichever end that is. The little-endian pair 06 00
// is visited as 00, 06 and the big-endian pair 00 06 in its stored order; both give 6. The range
// is the caller's to check.
std::uint32_t ReadOrdered(std::span<const std::uint8_t> b, std::size_t at, int count, bool littleEndian) {
  std::uint32_t v = 0;
  for (int i = 0; i < count; ++i) {
    std::size_t k = littleEndian ? at + count - 1 - i : at + i;
    v = (v << 8) | b[k];
  }
  return v;
}

// The orientation tag (0x0112) of the first image directory of an APP1 "Exif" segment's body.
// Every offset is checked against the segment, so a damaged or hostile segment reads as 1.
int ReadExifOrientation(std::span<const std::uint8_t> app1) {
  static const std::uint8_t exifHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
  // Six bytes of Exif header plus the eight-byte TIFF header, so the fixed reads up to the
  // directory offset stay inside.
  if (app1.size() < 6 + 8 || std::memcmp(app1.data(), exifHeader, 6) != 0) return 1;
  std::span<const std::uint8_t> tiff = app1.subspan(6);
  bool little;
  if (tiff[0] == 'I' && tiff[1] == 'I')
    little = true;
  else if (tiff[0] == 'M' && tiff[1] == 'M')
    little = false;
  else
    return 1;
  // 42 is the fixed number that follows the byte-order mark in a TIFF header.
  if (ReadOrdered(tiff, 2, 2, little) != 42) return 1;
  std::uint32_t directory = ReadOrdered(tiff, 4, 4, little);
  // Offsets count from the TIFF header, not from the segment. Comparing first keeps the unsigned
  // subtraction from wrapping round.
  if (directory > tiff.size() || tiff.size() - directory < 2) return 1;
  std::uint32_t entries = ReadOrdered(tiff, directory, 2, little);
  constexpr std::uint32_t kEntryBytes = 12;
  constexpr std::uint32_t kOrientationTag = 0x0112, kShortType = 3;
  for (std::uint32_t k = 0; k < entries; ++k) {
    // The entries start after the two-byte count: with the directory at 8, entry 0 is at 10 and
    // entry 1 at 22.
    std::size_t at = directory + 2 + static_cast<std::size_t>(k) * kEntryBytes;
    if (at + kEntryBytes > tiff.size()) return 1;
    if (ReadOrdered(tiff, at, 2, little) != kOrientationTag) continue;
    // An entry holds the tag at 0, the type at 2, the count at 4 and the value at 8. An
    // orientation tag of another type, or without a value, ends the search with 1.
    if (ReadOrdered(tiff, at + 2, 2, little) != kShortType || ReadOrdered(tiff, at + 4, 4, little) < 1) return 1;
    std::uint32_t value = ReadOrdered(tiff, at + 8, 2, little);  // a short sits at the start of the field
    return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
  }
  return 1;
}

// Walks the JPEG markers up to the first start-of-frame, which holds the size; an EXIF
// segment on the way gives the orientation.
ImageInfo ReadJpegInfo(std::span<const std::uint8_t> b) {
  ImageInfo info;
  if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return info;
  int orientation = 1;
  std::size_t i = 2;
  while (i + 4 <= b.size()) {
    if (b[i] != 0xff) return info;
    std::uint8_t marker = b[i + 1];
    if (marker == 0xff) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length
      i += 2;
      continue;
    }
    if (marker == 0xd9 || marker == 0xda) return info;  // end of image / scan before a frame
    std::size_t length = ReadBigEndian(&b[i + 2], 2);
    if (length < 2) return info;
    if (marker == 0xe1 && orientation == 1 && i + 2 + length <= b.size())
      orientation = ReadExifOrientation(b.subspan(i + 4, length - 2));
    bool startOfFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (startOfFrame) {
      if (i + 9 > b.size() || length < 7) return info;
      int h = static_cast<int>(ReadBigEndian(&b[i + 5], 2));
      int w = static_cast<int>(ReadBigEndian(&b[i + 7], 2));
      if (w == 0 || h == 0) return info;
      info = {ImageInfo::Format::Jpeg, w, h, orientation};
      return info;
    }
    i += 2 + length;
  }
  return info;
}

// Copies a 32-bit RGBA surface (top row first) into a new texture (bottom row first).
std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* rgba) {
  auto texture = Texture::Create(rgba->w, rgba->h);
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  // Rows are copied one by one because they change order and because the pitch may exceed the
  // row's bytes. In a picture of height 3, row 0 goes to row 2.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(texture->Data() + (rgba->h - 1 - y) * rowBytes, src + y * rgba->pitch, rowBytes);
  return texture;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A new surface with the pixels of `rgba` (32-bit, top row first) turned upright as EXIF
// orientation `orientation` says; orientations 5 to 8 swap width and height.
SurfacePtr Orient(SDL_Surface* rgba, int orientation) {
  const int w = rgba->w, h = rgba->h;
  const bool swaps = orientation >= 5;
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, swaps ? h : w, swaps ? w : h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!out) return nullptr;
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  auto* dst = static_cast<std::uint8_t*>(out->pixels);
  for (int y = 0; y < out->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::size_t>(y) * out->pitch);
    for (int x = 0; x < out->w; ++x) {
      int sx = x, sy = y;  // the stored pixel shown at (x, y), both from the top left
      switch (orientation) {
        case 2: sx = w - 1 - x; break;
        case 3:
          sx = w - 1 - x;
          sy = h - 1 - y;
          break;
        case 4: sy = h - 1 - y; break;
        case 5:
          sx = y;
          sy = x;
          break;
        case 6:
          sx = y;
          sy = h - 1 - x;
          break;
        case 7:
          sx = w - 1 - y;
          sy = h - 1 - x;
          break;
        case 8:
          sx = w - 1 - y;
          sy = x;
          break;
        default: break;
      }
      std::uint32_t pixel;
      std::memcpy(&pixel, src + static_cast<std::size_t>(sy) * rgba->pitch + static_cast<std::size_t>(sx) * 4, 4);
      row[x] = pixel;
    }
  }
  return out;
}

// Which upright source pixel each output pixel of a nearest-neighbour resample takes.
struct ResamplePlan {
  std::vector<int> column;      // per output column, from the left
  std::vector<int> rowFromTop;  // per output row from the bottom: the source row, from the top
};

ResamplePlan PlanResample(int w, int h, int newWidth, int newHeight) {
  ResamplePlan plan;
  const float rowStep = static_cast<float>(h) / static_cast<float>(newHeight);
  const float columnStep = static_cast<float>(w) / static_cast<float>(newWidth);
  plan.column.resize(static_cast<std::size_t>(newWidth));
  for (int c = 0; c < newWidth; ++c)
    plan.column[c] = std::min(w - 1, static_cast<int>(std::floor(columnStep * static_cast<float>(c))));
  plan.rowFromTop.resize(static_cast<std::size_t>(newHeight));
  for (int r = 0; r < newHeight; ++r)
    plan.rowFromTop[r] = h - 1 - std::min(h - 1, static_cast<int>(std::floor(rowStep * static_cast<float>(r))));
  return plan;
}

// Decodes the picture row by row, turned upright as EXIF orientation `orientation` says, into
// a newWidth × newHeight texture resampled by PlanResample. Each stored row is used the moment
// it arrives; only an interlaced picture keeps rows, and only those the resample takes.
std::shared_ptr<Texture> DecodeResampled(detail::RowDecoder& rows, int orientation, int newWidth, int newHeight) {
  const int w = rows.Width(), h = rows.Height();
  const bool swaps = orientation >= 5;
  const bool flipX = orientation == 2 || orientation == 3;  // for orientations 1 to 4
  const bool flipY = orientation == 3 || orientation == 4;
  const int uprightWidth = swaps ? h : w, uprightHeight = swaps ? w : h;
  const ResamplePlan plan = PlanResample(uprightWidth, uprightHeight, newWidth, newHeight);

  // Who takes each stored row: output rows when rows stay rows, output columns when they turn.
  const int consumers = swaps ? newWidth : newHeight;
  std::vector<int> storedRowOf(static_cast<std::size_t>(consumers));
  std::vector<int> sourceX(static_cast<std::size_t>(swaps ? newHeight : newWidth));
  if (!swaps) {
    for (int r = 0; r < newHeight; ++r) storedRowOf[r] = flipY ? h - 1 - plan.rowFromTop[r] : plan.rowFromTop[r];
    for (int c = 0; c < newWidth; ++c) sourceX[c] = flipX ? w - 1 - plan.column[c] : plan.column[c];
  } else {
    const bool fromTop = orientation == 5 || orientation == 8;  // upright column x is stored row x
    const bool xFromLeft = orientation == 5 || orientation == 6;
    for (int c = 0; c < newWidth; ++c) storedRowOf[c] = fromTop ? plan.column[c] : h - 1 - plan.column[c];
    for (int r = 0; r < newHeight; ++r) sourceX[r] = xFromLeft ? plan.rowFromTop[r] : w - 1 - plan.rowFromTop[r];
  }
  std::vector<int> first(static_cast<std::size_t>(h) + 1, 0);  // consumers of row y: list[first[y], first[y + 1])
  for (int k = 0; k < consumers; ++k) ++first[storedRowOf[k] + 1];
  for (int y = 0; y < h; ++y) first[y + 1] += first[y];
  std::vector<int> list(static_cast<std::size_t>(consumers));
  {
    std::vector<int> next(first.begin(), first.end() - 1);
    for (int k = 0; k < consumers; ++k) list[next[storedRowOf[k]]++] = k;
  }

  auto result = Texture::CreateUninitialized(newWidth, newHeight);
  auto* out = reinterpret_cast<std::uint32_t*>(result->Data());
  const bool copiesRows = !swaps && !flipX && newWidth == w;  // columns taken one to one
  auto use = [&](int y, const std::uint8_t* bytes) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(bytes);
    if (!swaps) {
      const std::uint32_t* filled = nullptr;
      for (int k = first[y]; k < first[y + 1]; ++k) {
        std::uint32_t* target = out + static_cast<std::size_t>(list[k]) * newWidth;
        if (filled) {
          std::memcpy(target, filled, static_cast<std::size_t>(newWidth) * 4);
        } else if (copiesRows) {
          if (target != row) std::memcpy(target, row, static_cast<std::size_t>(newWidth) * 4);
        } else {
          for (int c = 0; c < newWidth; ++c) target[c] = row[sourceX[c]];
        }
        filled = target;
      }
    } else {
      for (int k = first[y]; k < first[y + 1]; ++k) {
        const int c = list[k];
        for (int r = 0; r < newHeight; ++r) out[static_cast<std::size_t>(r) * newWidth + c] = row[sourceX[r]];
      }
    }
  };

  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> scratch(rowBytes);
  if (rows.Passes() == 1) {
    for (int y = 0; y < h; ++y) {
      if (!rows.ReadRow(scratch.data())) return nullptr;
      use(y, scratch.data());
    }
  } else {
    // Every pass adds to each row's buffer, so the rows the resample takes are kept to the end;
    // when each takes one output row as it is, the output row itself is the buffer.
    const bool direct = copiesRows && newHeight == h && !flipY;
    std::vector<std::uint8_t*> buffer(static_cast<std::size_t>(h), scratch.data());
    std::vector<std::uint8_t> kept;
    if (direct) {
      for (int y = 0; y < h; ++y)
        buffer[y] = reinterpret_cast<std::uint8_t*>(out + static_cast<std::size_t>(list[first[y]]) * newWidth);
    } else {
      std::size_t needed = 0;
      for (int y = 0; y < h; ++y) needed += first[y + 1] > first[y];
      kept.resize(needed * rowBytes);
      std::size_t at = 0;
      for (int y = 0; y < h; ++y)
        if (first[y + 1] > first[y]) buffer[y] = kept.data() + rowBytes * at++;
    }
    for (int pass = 0; pass < rows.Passes(); ++pass)
      for (int y = 0; y < h; ++y)
        if (!rows.ReadRow(buffer[y])) return nullptr;
    for (int y = 0; y < h; ++y)
      if (buffer[y] != scratch.data()) use(y, buffer[y]);
  }
  if (!rows.Finish()) return nullptr;
  return result;
}

// A 32-bit RGBA surface (top row first) with the texture's pixels.
SurfacePtr SurfaceFromTexture(const Texture& texture) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, texture.Width(), texture.Height(), 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  const std::size_t rowBytes = static_cast<std::size_t>(texture.Width()) * 4;
  for (int y = 0; y < texture.Height(); ++y)
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                texture.Data() + (texture.Height() - 1 - y) * rowBytes, rowBytes);
  return surface;
}

// The whole picture as stored, in a 32-bit RGBA surface (top row first).
SurfacePtr DecodeToSurface(detail::RowDecoder& rows) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, rows.Width(), rows.Height(), 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  for (int pass = 0; pass < rows.Passes(); ++pass)
    for (int y = 0; y < rows.Height(); ++y)
      if (!rows.ReadRow(pixels + static_cast<std::size_t>(y) * surface->pitch)) return nullptr;
  if (!rows.Finish()) return nullptr;
  return surface;
}

// SDL_RWops writing into a growing byte vector.
SDL_RWops* OpenVectorWriter(std::vector<std::uint8_t>* out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  // The vector is borrowed and has to outlive the SDL_RWops.
  rw->hidden.unknown.data1 = out;
  rw->hidden.unknown.data2 = nullptr;  // write position, as an integer
  rw->size = [](SDL_RWops* ctx) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
    auto* v = static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
    Sint64 pos = reinterpret_cast<intptr_t>(ctx->hidden.unknown.data2);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? pos : static_cast<Sint64>(v->size());
    Sint64 next = base + offset;
    if (next < 0) return SDL_SetError("seek before start");
    // Moving past the end is allowed and leaves the vector as it is; a later write fills the gap
    // with zeros through resize.
    ctx->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<intptr_t>(next));
    return next;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
    auto* v = static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
    std::size_t pos = static_cast<std::size_t>(reinterpret_cast<intptr_t>(ctx->hidden.unknown.data2));
    std::size_t bytes = size * count;
    // Grows just by what is missing, so writing after a seek back replaces bytes in place: with 10
    // bytes and position 8, writing 4 gives 12.
    if (v->size() < pos + bytes) v->resize(pos + bytes);
    std::memcpy(v->data() + pos, data, bytes);
    ctx->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<intptr_t>(pos + bytes));
    return count;
  };
  // Frees the SDL_RWops alone; the vector and its bytes stay with the caller.
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  return rw;
}

}  // namespace

void ImageCodec::SetPixelBudget(std::int64_t pixels) { pixelBudget = std::max<std::int64_t>(1, pixels); }
std::int64_t ImageCodec::PixelBudget() { return pixelBudget; }

void ImageCodec::SetSizeLimit(int maxWidth, int maxHeight) {
  // Zero and negative limits become 1.
  sizeLimitWidth = std::max(1, maxWidth);
  sizeLimitHeight = std::max(1, maxHeight);
}
int ImageCodec::MaxWidth() { return sizeLimitWidth; }
int ImageCodec::MaxHeight() { return sizeLimitHeight; }

ImageInfo ImageCodec::ReadInfo(std::span<const std::uint8_t> bytes) {
  ImageInfo info = ReadPngInfo(bytes);
  if (info.format == ImageInfo::Format::Unknown) info = ReadJpegInfo(bytes);
  return info;
}

namespace {
using OpenRows = std::function<std::unique_ptr<detail::RowDecoder>(ImageInfo::Format)>;
std::shared_ptr<Texture> DecodeWith(const ImageInfo& info, const OpenRows& open, const DecodeOptions& options);
}  // namespace

std::shared_ptr<Texture> ImageCodec::Decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options) {
  return DecodeWith(
      ReadInfo(bytes), [&](ImageInfo::Format format) { return detail::RowDecoder::Open(bytes, format); }, options);
}

namespace {
std::shared_ptr<Texture> DecodeWith(const ImageInfo& info, const OpenRows& open, const DecodeOptions& options) {
  if (info.format == ImageInfo::Format::Unknown) {
    Log::Error("Image decode failed: not a PNG or JPEG picture");
    return nullptr;
  }
  if (info.width > sizeLimitWidth || info.height > sizeLimitHeight) {
    Log::Error("Image decode refused: " + std::to_string(info.width) + "x" + std::to_string(info.height) +
               " is over the size limit " + std::to_string(sizeLimitWidth) + "x" + std::to_string(sizeLimitHeight));
    return nullptr;
  }
  const bool resampled = options.width > 0 && options.height > 0;
  const bool scalesDown =
      !resampled && options.maxSize > 0 && (info.width > options.maxSize || info.height > options.maxSize);
  // A scale-down to much less than the picture first takes every other pixel or so as it decodes
  // (nearest neighbour to twice the final size), then scales that down smoothly.
  const int longSide = std::max(info.width, info.height);
  const bool reducesFirst = scalesDown && longSide > 2 * options.maxSize;
  int reducedWidth = info.width, reducedHeight = info.height;
  if (reducesFirst) {
    const double factor = 2.0 * options.maxSize / longSide;
    reducedWidth = std::clamp(static_cast<int>(std::lround(info.width * factor)), 1, 2 * options.maxSize);
    reducedHeight = std::clamp(static_cast<int>(std::lround(info.height * factor)), 1, 2 * options.maxSize);
  }
  const std::int64_t held =
      resampled ? std::int64_t{options.width} * options.height : std::int64_t{reducedWidth} * reducedHeight;
  if (held > pixelBudget) {
    Log::Error("Image decode refused: " + std::to_string(held) + " pixels is over the pixel budget " +
               std::to_string(pixelBudget));
    return nullptr;
  }
  std::unique_ptr<detail::RowDecoder> rows = open(info.format);
  if (!rows) return nullptr;
  // The size in the header is the one that was checked; a decoder that disagrees is not trusted.
  if (rows->Width() != info.width || rows->Height() != info.height) {
    Log::Error("Image decode failed: size differs from its header");
    return nullptr;
  }
  if (resampled) return DecodeResampled(*rows, info.orientation, options.width, options.height);
  if (!scalesDown) {
    const bool swaps = info.orientation >= 5;
    return DecodeResampled(*rows, info.orientation, swaps ? info.height : info.width, swaps ? info.width : info.height);
  }

  SurfacePtr rgba;
  if (reducesFirst) {
    std::shared_ptr<Texture> reduced = DecodeResampled(*rows, 1, reducedWidth, reducedHeight);
    if (reduced) rgba = SurfaceFromTexture(*reduced);
  } else {
    rgba = DecodeToSurface(*rows);
  }
  if (!rgba) return nullptr;
  double scale = static_cast<double>(options.maxSize) / std::max(rgba->w, rgba->h);
  int w = std::clamp(static_cast<int>(std::lround(rgba->w * scale)), 1, options.maxSize);
  int h = std::clamp(static_cast<int>(std::lround(rgba->h * scale)), 1, options.maxSize);
  SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!scaled || SDL_SoftStretchLinear(rgba.get(), nullptr, scaled.get(), nullptr) != 0) {
    Log::Error(std::string("Image scale-down failed: ") + SDL_GetError());
    return nullptr;
  }
  rgba = std::move(scaled);
  if (info.orientation != 1) {
    rgba = Orient(rgba.get(), info.orientation);
    if (!rgba) return nullptr;
  }
  return TextureFromSurface(rgba.get());
}

}  // namespace

std::shared_ptr<Texture> ImageCodec::Resample(const Texture& source, int width, int height) {
  if (width < 1 || height < 1) return nullptr;
  const ResamplePlan plan = PlanResample(source.Width(), source.Height(), width, height);
  auto result = Texture::CreateUninitialized(width, height);
  const auto* from = reinterpret_cast<const std::uint32_t*>(source.Data());
  auto* to = reinterpret_cast<std::uint32_t*>(result->Data());
  for (int r = 0; r < height; ++r) {
    const std::uint32_t* row =
        from + static_cast<std::size_t>(source.Height() - 1 - plan.rowFromTop[r]) * source.Width();
    std::uint32_t* out = to + static_cast<std::size_t>(r) * width;
    for (int c = 0; c < width; ++c) out[c] = row[plan.column[c]];
  }
  result->Apply();
  return result;
}

std::shared_ptr<Texture> ImageCodec::LoadFile(const std::string& path, const DecodeOptions& options) {
  // The picture streams from the file, so its bytes are never held whole either. Non-blocking
  // open: a named pipe without a writer must not hold the frame loop.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat status {};
  if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    if (fd >= 0) ::close(fd);
    Log::Error("Image file not readable: " + path);
    return nullptr;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(::fdopen(fd, "rb"), &std::fclose);
  if (!file) {
    ::close(fd);
    Log::Error("Image file not readable: " + path);
    return nullptr;
  }
  // The header (with a photo's EXIF segment) sits at the start; a JPEG with more before its
  // frame than this is read whole instead.
  std::vector<std::uint8_t> head(std::min<std::size_t>(static_cast<std::size_t>(status.st_size), 1u << 19));
  head.resize(std::fread(head.data(), 1, head.size(), file.get()));
  const ImageInfo info = ReadInfo(head);
  if (info.format == ImageInfo::Format::Unknown && head.size() < static_cast<std::size_t>(status.st_size)) {
    file.reset();
    std::optional<std::vector<std::uint8_t>> bytes = Files::ReadBytes(path);
    if (!bytes) {
      Log::Error("Image file not readable: " + path);
      return nullptr;
    }
    return Decode(*bytes, options);
  }
  head = {};
  if (std::fseek(file.get(), 0, SEEK_SET) != 0) {
    Log::Error("Image file not readable: " + path);
    return nullptr;
  }
  return DecodeWith(
      info, [&](ImageInfo::Format format) { return detail::RowDecoder::Open(file.get(), format); }, options);
}

namespace {

// A picture file held open for a deferred texture; read with pread, so decodes on several
// threads never share a file position.
struct HeldFile {
  int fd = -1;
  std::size_t size = 0;
  ~HeldFile() {
    if (fd >= 0) ::close(fd);
  }
  // Up to `count` bytes from the start; fewer when the file is shorter, none on an error.
  std::vector<std::uint8_t> Read(std::size_t count) const {
    std::vector<std::uint8_t> bytes(std::min(count, size));
    std::size_t at = 0;
    while (at < bytes.size()) {
      const ssize_t n = ::pread(fd, bytes.data() + at, bytes.size() - at, static_cast<off_t>(at));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    bytes.resize(at);
    return bytes;
  }
};

}  // namespace

std::shared_ptr<Texture> ImageCodec::LoadFileDeferred(const std::string& path, const DecodeOptions& options) {
  auto file = std::make_shared<HeldFile>();
  file->fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat status {};
  if (file->fd < 0 || ::fstat(file->fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<std::uintmax_t>(status.st_size) > Files::kMaxReadBytes) {
    Log::Error("Image file not readable: " + path);
    return nullptr;
  }
  file->size = static_cast<std::size_t>(status.st_size);
  // A PNG's size is in its first bytes; a photo's EXIF segment may push a JPEG's further on.
  ImageInfo info;
  for (std::size_t head : {std::size_t{4096}, std::size_t{1} << 19, file->size}) {
    info = ReadInfo(file->Read(head));
    if (info.format != ImageInfo::Format::Unknown || head >= file->size) break;
  }
  if (info.format == ImageInfo::Format::Unknown) {
    Log::Error("Image decode failed: not a PNG or JPEG picture: " + path);
    return nullptr;
  }
  if (info.width > sizeLimitWidth || info.height > sizeLimitHeight) {
    Log::Error("Image decode refused: " + std::to_string(info.width) + "x" + std::to_string(info.height) +
               " is over the size limit: " + path);
    return nullptr;
  }
  const bool swaps = info.orientation >= 5;
  const bool sized = options.width > 0 && options.height > 0;
  const int width = sized ? options.width : swaps ? info.height : info.width;
  const int height = sized ? options.height : swaps ? info.width : info.height;
  return Texture::CreateDeferred(width, height, [file, path](int w, int h) -> std::shared_ptr<Texture> {
    std::vector<std::uint8_t> bytes = file->Read(file->size);
    if (bytes.size() != file->size) {
      Log::Error("Image file not readable: " + path);
      return nullptr;
    }
    return Decode(bytes, DecodeOptions{.width = w, .height = h});
  });
}

std::vector<std::uint8_t> ImageCodec::EncodePng(const Texture& texture) {
  std::vector<std::uint8_t> out;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, texture.Width(), texture.Height(), 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return out;
  const std::size_t rowBytes = static_cast<std::size_t>(texture.Width()) * 4;
  auto* dst = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < texture.Height(); ++y)
    std::memcpy(dst + y * surface->pitch, texture.Data() + (texture.Height() - 1 - y) * rowBytes, rowBytes);
  SDL_RWops* rw = OpenVectorWriter(&out);
  if (!rw) return {};
  if (IMG_SavePNG_RW(surface.get(), rw, 1) != 0) {
    Log::Error(std::string("PNG encode failed: ") + IMG_GetError());
    return {};
  }
  return out;
}

bool ImageCodec::SavePng(const Texture& texture, const std::string& path) {
  std::vector<std::uint8_t> bytes = EncodePng(texture);
  // A failed encode returns before the file is opened, so an existing file keeps its content.
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so a write error that shows up only then, such as a full
  // disk, is still caught by the check below.
  out.close();
  if (!out) {
    Log::Error("PNG file not writable: " + path);
    return false;
  }
  return true;
}

}  // namespace engine
