#pragma once
// Test-only JPEG writing (the engine itself encodes PNG only) and EXIF segments to put into
// such files, as phones and cameras write them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx/Texture.h"

namespace testjpeg {

// The JPEG bytes of a 32-bit RGBA surface (top row first).
inline std::vector<std::uint8_t> JpegOfSurface(SDL_Surface* surface, int quality) {
  std::string path = (std::filesystem::temp_directory_path() / ("codec-" + std::to_string(getpid()) + ".jpg")).string();
  EXPECT_EQ(IMG_SaveJPG(surface, path.c_str(), quality), 0) << IMG_GetError();
  FILE* f = std::fopen(path.c_str(), "rb");
  std::vector<std::uint8_t> bytes;
  if (f) {
    std::uint8_t buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
      bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  std::remove(path.c_str());
  return bytes;
}

inline std::vector<std::uint8_t> JpegOf(const engine::Texture& t, int quality) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, t.Width(), t.Height(), 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < t.Height(); ++y)
    std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, t.Data() + (t.Height() - 1 - y) * t.Width() * 4,
                t.Width() * 4);
  std::vector<std::uint8_t> bytes = JpegOfSurface(s, quality);
  SDL_FreeSurface(s);
  return bytes;
}

// One entry of an EXIF image directory.
struct ExifEntry {
  std::uint16_t tag, type;
  std::uint32_t count, value;
};

// An APP1 "Exif" segment whose first directory holds `entries`, in the given byte order, put
// right after the JPEG's start-of-image marker.
inline std::vector<std::uint8_t> WithExif(std::vector<std::uint8_t> jpeg, const std::vector<ExifEntry>& entries,
                                          bool bigEndian, std::uint32_t directoryOffset = 8) {
  std::vector<std::uint8_t> tiff;
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      int shift = bigEndian ? (bytes - 1 - i) * 8 : i * 8;
      tiff.push_back(static_cast<std::uint8_t>(v >> shift));
    }
  };
  tiff.push_back(bigEndian ? 'M' : 'I');
  tiff.push_back(bigEndian ? 'M' : 'I');
  put(42, 2);
  put(directoryOffset, 4);
  put(static_cast<std::uint32_t>(entries.size()), 2);
  for (const ExifEntry& e : entries) {
    put(e.tag, 2);
    put(e.type, 2);
    put(e.count, 4);
    if (e.type == 3) {  // a short sits at the start of the four-byte field
      put(e.value, 2);
      put(0, 2);
    } else {
      put(e.value, 4);
    }
  }
  put(0, 4);  // no next directory
  std::vector<std::uint8_t> segment = {0xff, 0xe1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  segment.insert(segment.end(), tiff.begin(), tiff.end());
  const std::size_t length = segment.size() - 2;
  segment[2] = static_cast<std::uint8_t>(length >> 8);
  segment[3] = static_cast<std::uint8_t>(length);
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
  return jpeg;
}

inline std::vector<std::uint8_t> WithOrientation(const std::vector<std::uint8_t>& jpeg, int orientation,
                                                 bool bigEndian = false) {
  // Another tag first, so the orientation is found by its tag rather than by its place.
  return WithExif(jpeg, {{0x010f, 2, 4, 0}, {0x0112, 3, 1, static_cast<std::uint32_t>(orientation)}}, bigEndian);
}

}  // namespace testjpeg
