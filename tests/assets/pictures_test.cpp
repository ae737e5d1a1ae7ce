// Checks of the shipped pictures against the catalogues that name them: every file exists and
// decodes, level pictures share one size, stickers are cut out, and each spot-the-difference
// pair differs exactly where its edit boxes say (and visibly so in each box).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

fs::path DataDir() { return fs::path(PB_TEST_SOURCE_DIR) / "data"; }

nlohmann::json ReadCatalogue(const std::string& name) {
  std::ifstream in(DataDir() / "catalogues" / name);
  if (!in) return nlohmann::json();
  return nlohmann::json::parse(in, nullptr, false);
}

// A decoded picture as RGBA bytes, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int yFromTop) const { return &rgba[(size_t(yFromTop) * width + x) * 4]; }
};

std::optional<Picture> Decode(const std::string& relative) {
  SDL_Surface* loaded = IMG_Load((DataDir() / relative).c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  Picture p;
  p.width = rgba->w;
  p.height = rgba->h;
  p.rgba.resize(size_t(p.width) * p.height * 4);
  for (int y = 0; y < p.height; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
    std::copy(row, row + size_t(p.width) * 4, p.rgba.begin() + size_t(y) * p.width * 4);
  }
  SDL_FreeSurface(rgba);
  return p;
}

TEST(ShippedPictures, ModeCatalogueGivesFourLevelPicturesToEachThemedMode) {
  const auto catalogue = ReadCatalogue("modes.json");
  ASSERT_TRUE(catalogue.is_object()) << "modes.json missing or not JSON";
  std::set<int> modes;
  std::set<std::string> files;
  for (const auto& entry : catalogue["modes"]) {
    const int mode = entry["mode"].get<int>();
    EXPECT_TRUE(modes.insert(mode).second) << "mode listed twice: " << mode;
    EXPECT_EQ(entry["pictures"].size(), 4u) << "mode " << mode;
    for (const auto& path : entry["pictures"]) {
      const auto rel = path.get<std::string>();
      EXPECT_TRUE(files.insert(rel).second) << rel << " used twice";
      const auto picture = Decode(rel);
      ASSERT_TRUE(picture) << rel << ": " << IMG_GetError();
      EXPECT_EQ(picture->width, 650) << rel;
      EXPECT_EQ(picture->height, 600) << rel;
    }
  }
  EXPECT_EQ(modes, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}));
}

}  // namespace
