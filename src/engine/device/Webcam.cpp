/*
 * Picks a capture device and saves one of its frames as a PNG. CaptureStill agrees a format with
 * the driver, maps and queues buffers, starts the stream, converts the usable frames to RGB in one
 * array and writes what the last of them left there. Once the device is open, every return passes
 * through `finish`, which undoes those steps. Built for a web page, both functions just report
 * that there is no camera.
 */
#include "engine/device/Webcam.h"

#if defined(__EMSCRIPTEN__)
// A page has no V4L2 devices: there is no camera (the browser's own is not asked for).
namespace engine::Webcam {

std::optional<std::filesystem::path> FindCamera(const std::filesystem::path&) { return std::nullopt; }

bool CaptureStill(const std::filesystem::path&, int, const std::filesystem::path&, std::string& error) {
  error = "no camera";
  return false;
}

}  // namespace engine::Webcam
#else
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace engine::Webcam {
namespace fs = std::filesystem;
namespace {

// A signal can interrupt the call with EINTR; that is no failure, so it is tried again.
int Ioctl(int fd, unsigned long request, void* arg) {
  int result;
  do result = ioctl(fd, request, arg);
  while (result == -1 && errno == EINTR);
  return result;
}

bool CanCapture(int fd) {
  v4l2_capability cap{};
  if (Ioctl(fd, VIDIOC_QUERYCAP, &cap) != 0) return false;
  // One webcam may have several nodes: device_caps describes the opened one, `capabilities` the
  // whole device, so a metadata node is not taken for a camera.
  unsigned caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
  return (caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING);
}

Uint8 Clamp(int v) { return static_cast<Uint8>(std::clamp(v, 0, 255)); }

// YUYV (4:2:2) to RGB24, BT.601 limited range.
void YuyvToRgb(const Uint8* in, int width, int height, int stride, Uint8* out) {
  for (int y = 0; y < height; ++y) {
    const Uint8* row = in + y * stride;
    Uint8* dst = out + y * width * 3;
    for (int x = 0; x + 1 < width; x += 2) {
      // Four bytes, Y0 U Y1 V, hold two pixels that share U and V.
      int y0 = row[x * 2] - 16, u = row[x * 2 + 1] - 128, y1 = row[x * 2 + 2] - 16, v = row[x * 2 + 3] - 128;
      for (int luma : {y0, y1}) {
        // Fixed point, scaled by 256, with 128 added to round. White, Y 235 with U and V at 128,
        // gives luma 219: 298 * 219 + 128 = 65390, and >> 8 makes 255.
        int c = 298 * luma;
        *dst++ = Clamp((c + 409 * v + 128) >> 8);
        *dst++ = Clamp((c - 100 * u - 208 * v + 128) >> 8);
        *dst++ = Clamp((c + 516 * u + 128) >> 8);
      }
    }
  }
}

struct Mapped {
  void* start = MAP_FAILED;
  size_t length = 0;
};

}  // namespace

std::optional<fs::path> FindCamera(const fs::path& devices) {
  std::error_code ec;
  std::vector<fs::path> candidates;
  for (fs::directory_iterator it(devices, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.starts_with("video")) candidates.push_back(it->path());
  }
  std::sort(candidates.begin(), candidates.end());
  for (const auto& path : candidates) {
    int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    bool ok = CanCapture(fd);
    close(fd);
    if (ok) return path;
  }
  return std::nullopt;
}

bool CaptureStill(const fs::path& device, int maxSize, const fs::path& png, std::string& error) {
  int fd = open(device.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::vector<Mapped> buffers;
  bool streaming = false;
  // The stream stops before its buffers are unmapped, and the descriptor closes last because
  // STREAMOFF still needs it.
  auto finish = [&](bool ok, const char* why) {
    if (streaming) {
      v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      Ioctl(fd, VIDIOC_STREAMOFF, &type);
    }
    for (auto& b : buffers)
      if (b.start != MAP_FAILED) munmap(b.start, b.length);
    close(fd);
    if (!ok) error = why;
    return ok;
  };

  v4l2_format format{};
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  int side = std::max(16, maxSize);
  // Asks for 4:3 with 16 to 1280 pixels across: maxSize 1024 gives 1024x768, 4000 gives 1280x960.
  // The driver may change the size, so it is read back below.
  format.fmt.pix.width = static_cast<unsigned>(std::min(side, 1280));
  format.fmt.pix.height = static_cast<unsigned>(std::min(side, 1280) * 3 / 4);
  format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
  format.fmt.pix.field = V4L2_FIELD_ANY;
  if (Ioctl(fd, VIDIOC_S_FMT, &format) != 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV)
    return finish(false, "the camera offers no YUYV frames");
  const int width = static_cast<int>(format.fmt.pix.width), height = static_cast<int>(format.fmt.pix.height);
  // Rows may be padded, so bytesperline counts when it is larger than two bytes per pixel.
  const int stride = std::max(static_cast<int>(format.fmt.pix.bytesperline), width * 2);

  v4l2_requestbuffers request{};
  request.count = 4;
  request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  request.memory = V4L2_MEMORY_MMAP;
  if (Ioctl(fd, VIDIOC_REQBUFS, &request) != 0 || request.count < 1) return finish(false, "no capture buffers");
  for (unsigned i = 0; i < request.count; ++i) {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    buffer.index = i;
    if (Ioctl(fd, VIDIOC_QUERYBUF, &buffer) != 0) return finish(false, "cannot query a buffer");
    Mapped m;
    m.length = buffer.length;
    m.start = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, buffer.m.offset);
    // Stored before the checks below, so that `finish` also unmaps a buffer that was mapped but
    // could not be queued.
    buffers.push_back(m);
    if (m.start == MAP_FAILED || Ioctl(fd, VIDIOC_QBUF, &buffer) != 0) return finish(false, "cannot map a buffer");
  }
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (Ioctl(fd, VIDIOC_STREAMON, &type) != 0) return finish(false, "cannot start the camera");
  streaming = true;

  // The first frames are often dark while the camera adjusts its exposure: keep the last of six.
  std::vector<Uint8> rgb(static_cast<size_t>(width) * height * 3);
  bool got = false;
  for (int frame = 0; frame < 6; ++frame) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 2000) <= 0) return finish(false, "the camera sent no frame");
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(fd, VIDIOC_DQBUF, &buffer) != 0) {
      if (errno == EAGAIN) continue;
      return finish(false, "cannot read a frame");
    }
    // Converting a short frame would read stale bytes, so it is skipped and an earlier full one
    // stays in `rgb`. 640x480 with a stride of 1280 needs 614400 bytes.
    if (buffer.bytesused >= static_cast<unsigned>(stride * height)) {
      YuyvToRgb(static_cast<const Uint8*>(buffers[buffer.index].start), width, height, stride, rgb.data());
      got = true;
    }
    // Given back only after the conversion, since the driver may overwrite it from here on.
    Ioctl(fd, VIDIOC_QBUF, &buffer);
  }
  if (!got) return finish(false, "the camera sent only short frames");
  // The surface borrows the pixels of `rgb`, which must outlive it.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width, height, 24, width * 3, SDL_PIXELFORMAT_RGB24);
  bool saved = surface && IMG_SavePNG(surface, png.c_str()) == 0;
  if (surface) SDL_FreeSurface(surface);
  return finish(saved, "cannot write the picture");
}

}  // namespace engine::Webcam
#endif  // __EMSCRIPTEN__
