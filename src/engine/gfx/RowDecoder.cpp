/*
 * Decodes PNG and JPEG pictures one RGBA row at a time, from memory or from an open file. OpenFrom
 * builds the decoder for the requested format and hands it out only once Start has read the header
 * and set the size. The caller then reads each row of each pass with ReadRow and ends with Finish.
 * A library error jumps back to the setjmp in the member function that made the call; that
 * function returns false, and Fail logs the text the error handler stored.
 */
#include "engine/gfx/RowDecoder.h"

// Both libraries report errors by longjmp: every call into them sits in a function of its own
// whose frame holds nothing with a destructor between the setjmp and the call.
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "engine/log/Log.h"

namespace engine::detail {
namespace {

// [SECTION] PNG

struct PngSource {
  // When this is set the bytes come from the file, and data, size and at play no part.
  std::FILE* file;
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at;
  char error[128];
};

void PngRead(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (source->file) {
    if (std::fread(out, 1, count, source->file) != count) png_error(png, "picture data ends early");
    return;
  }
  // Compares with what is left instead of adding to the position, so nothing can overflow and the
  // position never passes the size. png_error does not return, so a short source never reaches the
  // copy.
  if (source->size - source->at < count) png_error(png, "picture data ends early");
  std::memcpy(out, source->data + source->at, count);
  source->at += count;
}

// libpng requires that this handler does not return. The message is copied into the source first
// because that object outlives the jump; a text over 127 characters is cut.
void PngError(png_structp png, png_const_charp message) {
  auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
  std::snprintf(source->error, sizeof source->error, "%s", message);
  png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

class PngDecoder final : public RowDecoder {
 public:
  PngDecoder(std::FILE* file, std::span<const std::uint8_t> bytes) : source{file, bytes.data(), bytes.size(), 0, {}} {}
  ~PngDecoder() override {
    // Info is still null when Start failed between the two create calls.
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }

  bool Start() {
    // libpng keeps the address of source for the error handler, so the decoder must not move while
    // the struct exists.
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, PngError, PngWarning);
    if (!png) return Fail("out of memory");
    info = png_create_info_struct(png);
    if (!info) return Fail("out of memory");
    if (!ReadHeader()) return Fail(source.error);
    // ReadRow lets libpng write straight into the caller's buffer of four bytes per pixel: 10
    // pixels must make exactly 40 bytes, as a longer row would run past its end.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) return Fail("unexpected row layout");
    return true;
  }

  bool ReadRow(std::uint8_t* rgba) override {
    // The jump target is set again on each call, since the one from ReadHeader belongs to a
    // function that has returned.
    if (setjmp(png_jmpbuf(png))) return Fail(source.error);
    // With the buffer passed as the row and no display row, an interlace pass changes only its own
    // pixels, so the caller must hand in the same row contents again on the next pass.
    png_read_row(png, rgba, nullptr);
    return true;
  }

  bool Finish() override { return true; }  // what follows the pixels (text, time) is not read

 private:
  bool ReadHeader() {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &source, PngRead);
    png_read_info(png, info);
    png_set_expand(png);  // palette to RGB, grey of 1, 2, 4 bits to 8, a transparent colour to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Only pictures with no alpha by this point get the constant 255; existing alpha stays.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Has to come before the info update, and gives 7 for an interlaced picture and 1 otherwise.
    passes = png_set_interlace_handling(png);
    // From here on the info describes the converted rows, which is what the row size check in
    // Start relies on.
    png_read_update_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    return true;
  }

  bool Fail(const char* why) {
    Log::Error(std::string("Image decode failed: ") + why);
    return false;
  }

  PngSource source;
  png_structp png = nullptr;
  png_infop info = nullptr;
};

// [SECTION] JPEG

struct JpegErrors {
  // Must stay the first member: JpegExit casts the library's pointer to the manager back to the
  // whole struct.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Replaces the library's default handler, which ends the process. It must not return either, so it
// formats the message and jumps.
void JpegExit(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  cinfo->err->format_message(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

void JpegMessage(j_common_ptr) {}  // warnings (data ending early, ...) do not stop the decode

class JpegDecoder final : public RowDecoder {
 public:
  JpegDecoder(std::FILE* file, std::span<const std::uint8_t> bytes) : file(file), bytes(bytes) {}
  ~JpegDecoder() override {
    if (created) jpeg_destroy_decompress(&cinfo);
  }

  bool Start() {
    if (!StartDecompress()) return Fail();
    // ReadRow knows just these two layouts, RGB and CMYK.
    if (cinfo.output_components != 3 && cinfo.output_components != 4) {
      std::snprintf(errors.message, sizeof errors.message, "unexpected channel count");
      return Fail();
    }
    width = static_cast<int>(cinfo.output_width);
    height = static_cast<int>(cinfo.output_height);
    // Rows need a buffer of their own because an RGB row has three bytes per pixel where the
    // caller's has four.
    scanline.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(cinfo.output_components));
    return true;
  }

  bool ReadRow(std::uint8_t* rgba) override {
    if (!ReadScanline()) return Fail();
    const std::uint8_t* in = scanline.data();
    if (cinfo.output_components == 3) {
      for (int x = 0; x < width; ++x, in += 3, rgba += 4) {
        rgba[0] = in[0];
        rgba[1] = in[1];
        rgba[2] = in[2];
        rgba[3] = 0xff;
      }
    } else {  // C, M, Y, K were read as the bytes of a BGRA pixel
      // Input bytes 10, 20, 30, 40 come out as 30, 20, 10, 40.
      for (int x = 0; x < width; ++x, in += 4, rgba += 4) {
        rgba[0] = in[2];
        rgba[1] = in[1];
        rgba[2] = in[0];
        rgba[3] = in[3];
      }
    }
    return true;
  }

  bool Finish() override { return FinishDecompress() || Fail(); }

 private:
  bool StartDecompress() {
    // Comes before the create call, which can already report errors. It fills in every handler, so
    // the two replacements have to follow it.
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegExit;
    errors.manager.output_message = JpegMessage;
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&cinfo);
    // Set only once the create call has returned, so the destructor leaves a struct that was never
    // set up alone.
    created = true;
    if (file)
      jpeg_stdio_src(&cinfo, file);
    else
      jpeg_mem_src(&cinfo, const_cast<unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // The output format can be chosen only between reading the header and starting the decode.
    // Grey pictures become RGB here too.
    cinfo.out_color_space = cinfo.num_components == 4 ? JCS_CMYK : JCS_RGB;
    cinfo.quantize_colors = FALSE;
    jpeg_start_decompress(&cinfo);
    return true;
  }

  bool ReadScanline() {
    if (setjmp(errors.jump)) return false;
    JSAMPROW row = scanline.data();
    return jpeg_read_scanlines(&cinfo, &row, 1) == 1;
  }

  bool FinishDecompress() {
    if (setjmp(errors.jump)) return false;
    // The library raises an error here if rows are still unread, so every row must be read first.
    jpeg_finish_decompress(&cinfo);
    return true;
  }

  bool Fail() {
    // The message is empty when a call failed without raising an error, such as a scanline read
    // that returned no row.
    Log::Error(std::string("Image decode failed: ") + (errors.message[0] ? errors.message : "damaged JPEG data"));
    return false;
  }

  std::FILE* file;
  std::span<const std::uint8_t> bytes;
  jpeg_decompress_struct cinfo{};
  JpegErrors errors{};
  bool created = false;
  std::vector<std::uint8_t> scanline;
};

}  // namespace

namespace {
// A decoder whose Start fails is destroyed on leaving its block, which frees the library state.
std::unique_ptr<RowDecoder> OpenFrom(std::FILE* file, std::span<const std::uint8_t> bytes, ImageInfo::Format format) {
  if (format == ImageInfo::Format::Png) {
    auto decoder = std::make_unique<PngDecoder>(file, bytes);
    if (decoder->Start()) return decoder;
  } else if (format == ImageInfo::Format::Jpeg) {
    auto decoder = std::make_unique<JpegDecoder>(file, bytes);
    if (decoder->Start()) return decoder;
  }
  return nullptr;
}
}  // namespace

// The decoder keeps only a view of the bytes, so they must outlive it.
std::unique_ptr<RowDecoder> RowDecoder::Open(std::span<const std::uint8_t> bytes, ImageInfo::Format format) {
  return OpenFrom(nullptr, bytes, format);
}

std::unique_ptr<RowDecoder> RowDecoder::Open(std::FILE* file, ImageInfo::Format format) {
  return OpenFrom(file, {}, format);
}

}  // namespace engine::detail
