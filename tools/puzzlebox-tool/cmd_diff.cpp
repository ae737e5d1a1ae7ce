// puzzlebox-tool diff A.png B.png [--subsquare 7 --tolerance 0.12 --expand 2]
// Compares two pictures as the spot-the-difference detector does and prints every region it
// would find, one JSON object a line: {"centerX","centerY","radius","points"}. Whoever makes a
// picture pair checks with it that the pair has exactly the differences intended.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "spotdiff/Differentiator.h"

namespace {

struct Rgba {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // rows from the bottom
};

std::optional<Rgba> LoadPicture(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    std::fprintf(stderr, "diff: cannot read %s: %s\n", path.c_str(), IMG_GetError());
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    std::fprintf(stderr, "diff: cannot convert %s: %s\n", path.c_str(), SDL_GetError());
    return std::nullopt;
  }
  Rgba picture{rgba->w, rgba->h, std::vector<std::uint8_t>(4u * rgba->w * rgba->h)};
  const std::size_t rowBytes = 4u * rgba->w;
  for (int y = 0; y < rgba->h; ++y) {  // the file's top row becomes the last row
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) +
                      static_cast<std::size_t>(rgba->h - 1 - y) * rgba->pitch;
    std::memcpy(picture.pixels.data() + rowBytes * y, src, rowBytes);
  }
  SDL_FreeSurface(rgba);
  return picture;
}

int Usage() {
  std::fprintf(stderr,
               "usage: puzzlebox-tool diff A.png B.png [--subsquare 7 --tolerance 0.12 "
               "--expand 2]\n");
  return 2;
}

int RunDiff(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  Differentiator detector;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--subsquare" || a == "--tolerance" || a == "--expand") {
      if (i + 1 >= args.size()) return Usage();
      const std::string& value = args[++i];
      std::size_t used = 0;
      try {
        if (a == "--subsquare") detector.subsquare = std::stoi(value, &used);
        else if (a == "--expand") detector.expandMisMatch = std::stoi(value, &used);
        else detector.colorTolerance = std::stof(value, &used);
      } catch (const std::exception&) {
        return Usage();
      }
      if (used != value.size()) return Usage();
    } else if (a.rfind("--", 0) == 0) {
      return Usage();
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2 || detector.subsquare < 1) return Usage();

  const auto first = LoadPicture(files[0]);
  const auto second = LoadPicture(files[1]);
  if (!first || !second) return 1;
  detector.SetImage1({first->width, first->height, first->pixels.data()});
  detector.SetImage2({second->width, second->height, second->pixels.data()});
  detector.CompareImage();
  if (!detector.HasMap()) return 1;

  const std::vector<int> points = detector.FindAllRegions();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto& found = detector.circle[i];
    const nlohmann::ordered_json line = {{"centerX", found.centerX},
                                         {"centerY", found.centerY},
                                         {"radius", found.radius},
                                         {"points", points[i]}};
    std::printf("%s\n", line.dump().c_str());
  }
  return 0;
}

const tool::Registration registration{
    "diff", "A.png B.png [--subsquare 7 --tolerance 0.12 --expand 2]", &RunDiff};

}  // namespace
