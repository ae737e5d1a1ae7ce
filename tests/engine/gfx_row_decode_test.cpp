// The row-by-row decoder against the decoder the game used before (SDL_image), on every PNG
// layout and the JPEG kinds phones and tools write, and resampled decodes against the resample
// of the whole picture.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"
#include "engine/jpeg_test_files.h"
#include "engine/log/Log.h"

using engine::DecodeOptions;
using engine::ImageCodec;
using engine::Texture;

namespace {

// [SECTION] Writing test pictures with the libraries themselves

struct PngLayout {
  const char* name;
  int colorType;
  int bitDepth;
  bool interlaced;
  // OneEntry makes a single palette entry fully transparent, Partial gives every third palette
  // entry its own alpha, and Colour names one grey or RGB value that counts as transparent.
  enum Transparency { None, OneEntry, Partial, Colour } transparency;
};

// libpng hands over the file piece by piece; each piece is appended to the vector registered as
// its io pointer.
void PngWrite(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// A w × h PNG of the layout whose samples vary with x and y (every bit of every sample used).
std::vector<std::uint8_t> MakePng(const PngLayout& layout, int w, int h) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "cannot write " << layout.name;
    return {};
  }
  png_set_write_fn(png, &out, PngWrite, nullptr);
  png_set_IHDR(png, info, w, h, layout.bitDepth, layout.colorType,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // The number of values a sample can take: 2 at 1 bit, 65536 at 16 bits.
  const int levels = 1 << layout.bitDepth;
  if (layout.colorType == PNG_COLOR_TYPE_PALETTE) {
    std::vector<png_color> palette(static_cast<std::size_t>(levels));
    for (int i = 0; i < levels; ++i)
      palette[i] = {static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11), static_cast<png_byte>(i * 5)};
    png_set_PLTE(png, info, palette.data(), levels);
    // Entries start opaque. Partial then sets entry 0 to 0, entry 3 to 120 and entry 6 to 240;
    // from entry 9 on the value wraps, 360 becoming 104.
    std::vector<png_byte> alpha(static_cast<std::size_t>(levels), 255);
    if (layout.transparency == PngLayout::OneEntry) alpha[1] = 0;
    if (layout.transparency == PngLayout::Partial)
      for (int i = 0; i < levels; i += 3) alpha[i] = static_cast<png_byte>(i * 40);
    if (layout.transparency != PngLayout::None) png_set_tRNS(png, info, alpha.data(), levels, nullptr);
  } else if (layout.transparency == PngLayout::Colour) {
    png_color_16 colour{};
    // A 1-bit sample has no level 2, so level 1 is the key there.
    colour.gray = static_cast<png_uint_16>(levels > 2 ? 2 : 1);
    colour.red = 3, colour.green = 5, colour.blue = 7;  // as written by the first pixels below
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  // This writes the header chunks, so the palette and transparency must be set before it.
  png_write_info(png, info);
  if (layout.bitDepth == 16) png_set_swap(png);  // rows below hold native 16-bit samples
  // A palette picture has one channel, the index. The row size is rounded up to whole bytes: 37
  // samples of 1 bit take 5.
  const int channels = png_get_channels(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  // The rows must start as zeros, because the packing below only sets bits with |=.
  std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(h), std::vector<png_byte>(rowBytes));
  for (int y = 0; y < h; ++y) {
    std::vector<int> samples;
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < channels; ++k) {
        // Each channel has its own slope, so swapped channels show up. At x 2, y 1 channel 0 gets
        // 11, which is 11 with 16 levels and 1 with 2.
        int v = (x * (3 + 2 * k) + y * (5 + k) + k) % levels;
        // Larger steps at 16 bits make both the high and the low byte vary.
        if (layout.bitDepth == 16) v = (x * 997 + y * 331 + k * 4099) % 65536;
        // Every third diagonal gets the key colour, while other pixels keep the pattern, so
        // transparent and opaque pixels stand side by side.
        if (layout.transparency == PngLayout::Colour && (x + y) % 3 == 0)  // pixels in the keyed colour
          v = channels <= 2 ? (k == 0 ? (levels > 2 ? 2 : 1) : v) : (k == 0 ? 3 : k == 1 ? 5 : k == 2 ? 7 : v);
        samples.push_back(v);
      }
    png_byte* row = rows[y].data();
    if (layout.bitDepth == 16) {
      for (std::size_t i = 0; i < samples.size(); ++i) {
        auto v = static_cast<std::uint16_t>(samples[i]);
        std::memcpy(row + 2 * i, &v, 2);
      }
    } else {
      for (std::size_t i = 0; i < samples.size(); ++i) {  // packs 1, 2, 4 and 8 bits, first sample highest
        // With 2-bit samples, sample 5 starts at bit 10: byte 1, shifted left by 8 − 2 − 2 = 4.
        const std::size_t bit = i * layout.bitDepth;
        row[bit / 8] |= static_cast<png_byte>(samples[i] << (8 - layout.bitDepth - bit % 8));
      }
    }
  }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  // png_write_image takes all rows at once because an interlaced file goes over them in several
  // passes.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

struct JpegKind {
  const char* name;
  // The number also chooses the colour space given to libjpeg in MakeJpeg.
  int components;  // 1 grey, 3 colour, 4 CMYK
  bool progressive;
  // Used for three components only; the other kinds keep libjpeg's default sampling.
  int subsample;  // 2: 4:2:0 chroma, 1: 4:4:4
};

std::vector<std::uint8_t> MakeJpeg(const JpegKind& kind, int w, int h) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates this buffer and may replace it as it grows, so pointer and size are final
  // only after jpeg_finish_compress.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = kind.components;
  cinfo.in_color_space = kind.components == 1 ? JCS_GRAYSCALE : kind.components == 3 ? JCS_RGB : JCS_CMYK;
  // The defaults depend on the input colour space, so that is set first; quality, sampling and
  // progression adjust the defaults and must come after.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 85, TRUE);
  if (kind.components == 3) {
    // Only the first component, luma, is changed. Twice the chroma's factor both ways gives one
    // chroma sample for each 2 × 2 pixels.
    cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = kind.subsample;
  }
  if (kind.progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(w) * kind.components);
  // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = static_cast<int>(cinfo.next_scanline);
    // A slope plus a checkerboard of 7 × 5 cells gives both smooth areas and hard edges. In row 0,
    // channel 0 goes from 12 at x 6 to 14 + 90 = 104 at x 7; values over 255 wrap.
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < kind.components; ++k)
        row[static_cast<std::size_t>(x) * kind.components + k] =
            static_cast<JSAMPLE>((x * (2 + k) + y * (3 - k % 2) + ((x / 7 + y / 5) % 2) * 90) & 0xff);
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&cinfo, &pointer, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  // The memory came from malloc inside libjpeg and belongs to the caller, so it is freed once the
  // bytes have been copied.
  std::free(buffer);
  return bytes;
}

// [SECTION] The decoder the game used before: SDL_image, then a conversion to RGBA

std::vector<std::uint8_t> ReferenceRgbaBottomUp(const std::vector<std::uint8_t>& bytes) {
  // Decodes with SDL_image and returns tightly packed RGBA rows, bottom row first like a Texture,
  // so the two can be compared byte for byte. An empty result means SDL_image could not decode the
  // data.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close the stream, also when loading fails.
  SDL_Surface* decoded = IMG_Load_RW(rw, 1);
  if (!decoded) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  // Rows are copied one at a time because the surface may pad them: pitch can exceed four bytes
  // per pixel. File row 0 lands in the last output row.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.data() + static_cast<std::size_t>(rgba->h - 1 - y) * rgba->w * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return out;
}

// Copies all the pixels into one vector, so a whole picture is compared with a single ==.
std::vector<std::uint8_t> Bytes(const Texture& t) {
  return {t.Data(), t.Data() + static_cast<std::size_t>(t.Width()) * t.Height() * 4};
}

std::string TempFile(const std::vector<std::uint8_t>& bytes) {
  // The name is the same for the whole process, so each call overwrites the previous picture; load
  // the file before calling again.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("rows-" + std::to_string(getpid()) + ".img")).string();
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

// Tests below pick entries by index: 0, 1 and 18 must stay rgb8, rgba8 and rgba8-interlaced, so
// new layouts belong at the end.
const PngLayout kPngLayouts[] = {
    {"rgb8", PNG_COLOR_TYPE_RGB, 8, false, PngLayout::None},
    {"rgba8", PNG_COLOR_TYPE_RGBA, 8, false, PngLayout::None},
    {"rgb16", PNG_COLOR_TYPE_RGB, 16, false, PngLayout::None},
    {"rgba16", PNG_COLOR_TYPE_RGBA, 16, false, PngLayout::None},
    {"grey1", PNG_COLOR_TYPE_GRAY, 1, false, PngLayout::None},
    {"grey2", PNG_COLOR_TYPE_GRAY, 2, false, PngLayout::None},
    {"grey4", PNG_COLOR_TYPE_GRAY, 4, false, PngLayout::None},
    {"grey8", PNG_COLOR_TYPE_GRAY, 8, false, PngLayout::None},
    {"grey16", PNG_COLOR_TYPE_GRAY, 16, false, PngLayout::None},
    {"grey-alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, PngLayout::None},
    {"grey-alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, PngLayout::None},
    {"palette1", PNG_COLOR_TYPE_PALETTE, 1, false, PngLayout::None},
    {"palette4", PNG_COLOR_TYPE_PALETTE, 4, false, PngLayout::None},
    {"palette8", PNG_COLOR_TYPE_PALETTE, 8, false, PngLayout::None},
    {"palette8-one-transparent", PNG_COLOR_TYPE_PALETTE, 8, false, PngLayout::OneEntry},
    {"palette4-translucent", PNG_COLOR_TYPE_PALETTE, 4, false, PngLayout::Partial},
    {"rgb8-keyed", PNG_COLOR_TYPE_RGB, 8, false, PngLayout::Colour},
    {"rgb8-interlaced", PNG_COLOR_TYPE_RGB, 8, true, PngLayout::None},
    {"rgba8-interlaced", PNG_COLOR_TYPE_RGBA, 8, true, PngLayout::None},
    {"rgba16-interlaced", PNG_COLOR_TYPE_RGBA, 16, true, PngLayout::None},
    {"palette2-interlaced", PNG_COLOR_TYPE_PALETTE, 2, true, PngLayout::Partial},
    {"grey-alpha8-interlaced", PNG_COLOR_TYPE_GRAY_ALPHA, 8, true, PngLayout::None},
};

// Also picked by index: 0 is plain 4:2:0 colour and 2 is the progressive one.
const JpegKind kJpegKinds[] = {
    {"colour 4:2:0", 3, false, 2}, {"colour 4:4:4", 3, false, 1}, {"colour progressive", 3, true, 2},
    {"grey", 1, false, 1},         {"cmyk", 4, false, 1},
};

}  // namespace

TEST(RowDecode, WholeDecodesEqualTheEarlierDecoderOnEveryPngLayoutAndJpegKind) {
  // Odd sizes, so partial bytes of packed rows and the last interlace blocks take part.
  for (const PngLayout& layout : kPngLayouts) {
    // At 1 bit per sample, the last byte of a row holds only 5 of the 37 samples.
    const auto png = MakePng(layout, 37, 23);
    const auto reference = ReferenceRgbaBottomUp(png);
    ASSERT_FALSE(reference.empty()) << layout.name;
    auto decoded = ImageCodec::Decode(png);
    ASSERT_TRUE(decoded) << layout.name;
    EXPECT_EQ(Bytes(*decoded), reference) << layout.name;
    // Streamed from a file: the same pixels, whole and resampled.
    const std::string path = TempFile(png);
    auto loaded = ImageCodec::LoadFile(path);
    ASSERT_TRUE(loaded) << layout.name;
    EXPECT_EQ(Bytes(*loaded), reference) << layout.name;
    // 11 × 50 shrinks the width and stretches the height, so one decode covers both directions.
    EXPECT_EQ(Bytes(*ImageCodec::LoadFile(path, DecodeOptions{.width = 11, .height = 50})),
              Bytes(*ImageCodec::Resample(*decoded, 11, 50)))
        << layout.name;
  }
  for (const JpegKind& kind : kJpegKinds) {
    // Neither 45 nor 29 is a multiple of 8, so the blocks at the right and bottom edges are only
    // partly picture.
    const auto jpeg = MakeJpeg(kind, 45, 29);
    auto decoded = ImageCodec::Decode(jpeg);
    ASSERT_TRUE(decoded) << kind.name;
    // The match is exact although JPEG is lossy, since both sides start from the same compressed
    // bytes.
    EXPECT_EQ(Bytes(*decoded), ReferenceRgbaBottomUp(jpeg)) << kind.name;
    auto loaded = ImageCodec::LoadFile(TempFile(jpeg));
    ASSERT_TRUE(loaded) << kind.name;
    EXPECT_EQ(Bytes(*loaded), Bytes(*decoded)) << kind.name;
  }
}

TEST(RowDecode, GreyWithATransparentLevelBecomesGreyAndAlpha) {
  // The earlier decoder read this layout's two channels as one 16-bit pixel (garbled colours);
  // here the keyed grey level is transparent and every other pixel an opaque grey.
  const auto png = MakePng({"grey8-keyed", PNG_COLOR_TYPE_GRAY, 8, false, PngLayout::Colour}, 9, 5);
  auto decoded = ImageCodec::Decode(png);
  ASSERT_TRUE(decoded);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 9; ++x) {
      // Texture rows count from the bottom, so file row y is texture row 4 − y.
      const engine::Color32 p = decoded->GetPixel(x, 4 - y);
      EXPECT_EQ(p.r, p.g);
      EXPECT_EQ(p.g, p.b);
      // The test goes by the decoded grey, not the position: (0, 0) holds the key level 2 and must
      // be transparent, while (1, 0) holds 3 and must be opaque.
      EXPECT_EQ(p.a, p.r == 2 ? 0 : 255) << x << "," << y;
    }
}

TEST(RowDecode, ResampledDecodesEqualTheResampleOfTheWholePicture) {
  struct Size {
    int w, h;
  };
  // In order: smaller, unchanged, larger, a single pixel, and narrower but taller.
  const Size targets[] = {{13, 7}, {37, 23}, {80, 61}, {1, 1}, {5, 40}};
  const auto png = MakePng(kPngLayouts[1], 37, 23);
  // An interlaced file delivers its picture in passes, so no full row is final until late; the
  // resampled result must still be the same.
  const auto interlaced = MakePng(kPngLayouts[18], 37, 23);
  for (const auto* bytes : {&png, &interlaced}) {
    auto whole = ImageCodec::Decode(*bytes);
    ASSERT_TRUE(whole);
    for (Size s : targets) {
      auto resampled = ImageCodec::Decode(*bytes, DecodeOptions{.width = s.w, .height = s.h});
      ASSERT_TRUE(resampled);
      ASSERT_EQ(resampled->Width(), s.w);
      EXPECT_EQ(Bytes(*resampled), Bytes(*ImageCodec::Resample(*whole, s.w, s.h))) << s.w << "x" << s.h;
    }
  }
  // Photos turned upright: the resample is of the upright picture, for all eight orientations.
  const auto jpeg = MakeJpeg(kJpegKinds[0], 45, 29);
  for (int orientation = 1; orientation <= 8; ++orientation) {
    // Even orientations are written big-endian and odd ones little-endian, so both byte orders
    // take part without doubling the loop.
    const auto turned = testjpeg::WithOrientation(jpeg, orientation, orientation % 2 == 0);
    auto whole = ImageCodec::Decode(turned);
    ASSERT_TRUE(whole);
    // The first five targets' aspect does not matter here: width and height are given for the
    // upright picture, 29 × 45 from orientation 5 on.
    EXPECT_EQ(whole->Width(), orientation >= 5 ? 29 : 45);
    for (Size s : targets) {
      auto resampled = ImageCodec::Decode(turned, DecodeOptions{.width = s.w, .height = s.h});
      ASSERT_TRUE(resampled);
      EXPECT_EQ(Bytes(*resampled), Bytes(*ImageCodec::Resample(*whole, s.w, s.h)))
          << "orientation " << orientation << " to " << s.w << "x" << s.h;
    }
  }
}

TEST(RowDecode, PixelBudgetRefusesWholeDecodesFromTheHeaderButNotResampledOnes) {
  engine::ScopedLogEcho quietLog;
  engine::LogCapture log;
  const auto png = MakePng(kPngLayouts[0], 64, 64);
  // The budget is shared by all decodes, so the old value is kept and put back at the end.
  const auto budget = ImageCodec::PixelBudget();
  // 4095 is one pixel short of the 4096 that this picture needs.
  ImageCodec::SetPixelBudget(64 * 64 - 1);
  EXPECT_EQ(ImageCodec::Decode(png), nullptr);
  EXPECT_TRUE(log.Contains("over the pixel budget"));
  // The result would be only 1024 pixels, but the budget also counts the full picture held on the
  // way there.
  EXPECT_EQ(ImageCodec::Decode(png, DecodeOptions{.maxSize = 32}), nullptr);  // scaled down after a whole decode
  auto quarter = ImageCodec::Decode(png, DecodeOptions{.maxSize = 16});       // reduced to 32 × 32 as it decodes
  ASSERT_TRUE(quarter);
  EXPECT_EQ(quarter->Width(), 16);
  // An exact target is resampled while decoding, so its own 1024 pixels are what counts.
  auto small = ImageCodec::Decode(png, DecodeOptions{.width = 32, .height = 32});
  ASSERT_TRUE(small);
  EXPECT_EQ(small->Width(), 32);
  // A resample bigger than the budget is refused too: the result itself would be over it.
  EXPECT_EQ(ImageCodec::Decode(png, DecodeOptions{.width = 64, .height = 64}), nullptr);
  ImageCodec::SetPixelBudget(budget);
  // With the old budget back, the same bytes decode again, so the refusals came from the budget
  // alone.
  EXPECT_TRUE(ImageCodec::Decode(png));
}

TEST(RowDecode, DamagedDataFailsCleanlyAtEveryCut) {
  engine::ScopedLogEcho quietLog;
  // Both files store their picture in several passes, so a cut can leave coarse data for the whole
  // picture and fine data for none of it.
  const auto png = MakePng(kPngLayouts[18], 37, 23);
  const auto jpeg = MakeJpeg(kJpegKinds[2], 45, 29);
  for (const auto* bytes : {&png, &jpeg})
    for (std::size_t cut = 30; cut < bytes->size(); cut += bytes->size() / 9) {
      // Cuts start at byte 30 and advance by a ninth of the file, so they fall in the early parts
      // as well as deep in the pixel data.
      std::vector<std::uint8_t> part(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(cut));
      // A cut picture fails as it did with the earlier decoder, or (a JPEG cut inside its
      // pixels) decodes the same, its missing part grey; the resampled decode agrees.
      const auto reference = ReferenceRgbaBottomUp(part);
      auto whole = ImageCodec::Decode(part);
      auto small = ImageCodec::Decode(part, DecodeOptions{.width = 9, .height = 9});
      // Success or failure must match SDL_image at every cut, for the whole and the resampled
      // decode alike.
      EXPECT_EQ(static_cast<bool>(whole), !reference.empty()) << cut;
      EXPECT_EQ(static_cast<bool>(small), !reference.empty()) << cut;
      if (whole) {
        EXPECT_EQ(Bytes(*whole), reference) << cut;
      }
      // A cut PNG must fail whatever the reference says; without this check, both decoders
      // accepting it would pass.
      if (bytes == &png) {
        EXPECT_FALSE(whole) << cut;
      }
    }
}
