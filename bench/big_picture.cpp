// Playing a big picture: the peak memory (resident set) of the whole game process running
// `puzzlebox --jigsaw PIC --difficulty 7 --headless --autoplay` on a 4000 × 3000 PNG, the same
// as an interlaced PNG, the same as a JPEG, and on an 8000 × 6000 PNG (the peak should not grow
// with the picture). Goal: at most 150 MB for every one.
// Usage: bench_big_picture [path to puzzlebox]   (default: the puzzlebox next to this program)
#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A photo-like picture: smooth gradients with some texture, so it compresses as photos do.
std::vector<std::uint8_t> Pixels(int w, int h) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  std::uint32_t noise = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      noise = noise * 1103515245u + 12345u;
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      p[0] = static_cast<std::uint8_t>(x * 255 / w + (noise >> 28));
      p[1] = static_cast<std::uint8_t>(y * 255 / h + ((noise >> 24) & 7));
      p[2] = static_cast<std::uint8_t>(((x / 40 + y / 40) % 2) * 120 + (noise >> 29));
    }
  return rgb;
}

bool WritePng(const fs::path& file, int w, int h, bool interlaced) {
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<std::uint8_t> rgb = Pixels(w, h);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return false;
  }
  png_init_io(png, out);
  png_set_compression_level(png, 3);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_bytep> rows(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) rows[y] = &rgb[static_cast<std::size_t>(y) * w * 3];
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(out) == 0;
}

bool WriteJpeg(const fs::path& file, int w, int h) {
  std::vector<std::uint8_t> rgb = Pixels(w, h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), w, h, 24, w * 3, SDL_PIXELFORMAT_RGB24);
  if (!surface) return false;
  const bool ok = IMG_SaveJPG(surface, file.c_str(), 90) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

// The peak resident set of one run, in MB (10^6 bytes); negative when the run failed.
double PeakOfRun(const std::string& game, const fs::path& picture, const fs::path& home) {
  pid_t child = fork();
  if (child == 0) {
    setenv("HOME", home.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::freopen("/dev/null", "w", stderr);
    std::freopen("/dev/null", "w", stdout);
    execl(game.c_str(), game.c_str(), "--jigsaw", picture.c_str(), "--difficulty", "7", "--headless", "--autoplay",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;  // ru_maxrss is in KiB
}

}  // namespace

int main(int argc, char** argv) {
  const std::string game = argc > 1 ? argv[1] : (fs::path(argv[0]).parent_path() / "puzzlebox").string();
  const fs::path dir = fs::temp_directory_path() / ("big-picture-" + std::to_string(getpid()));
  fs::create_directories(dir / "home");
  struct Case {
    const char* name;
    int w, h;
    bool jpeg, interlaced;
  };
  const Case cases[] = {{"4000x3000 PNG", 4000, 3000, false, false},
                        {"4000x3000 interlaced PNG", 4000, 3000, false, true},
                        {"4000x3000 JPEG", 4000, 3000, true, false},
                        {"8000x6000 PNG", 8000, 6000, false, false}};
  int failures = 0;
  for (const Case& c : cases) {
    const fs::path picture = dir / (std::string(c.jpeg ? "picture.jpg" : "picture.png"));
    if (!(c.jpeg ? WriteJpeg(picture, c.w, c.h) : WritePng(picture, c.w, c.h, c.interlaced))) {
      std::printf("big picture %s: cannot write the picture\n", c.name);
      ++failures;
      continue;
    }
    const double peak = PeakOfRun(game, picture, dir / "home");
    if (peak < 0) {
      std::printf("big picture %s: the game failed\n", c.name);
      ++failures;
    } else {
      std::printf("big picture %s: peak %.0f MB (goal <= 150 MB)\n", c.name, peak);
    }
    std::fflush(stdout);
    fs::remove(picture);
  }
  fs::remove_all(dir);
  return failures == 0 ? 0 : 1;
}
