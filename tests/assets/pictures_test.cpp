// Checks of the shipped pictures against the catalogues that name them: every file exists and
// decodes, level pictures share one size, stickers are cut out, and each spot-the-difference
// pair differs exactly where its edit boxes say (and visibly so in each box). That the game's
// detector finds each edit as one region is checked with the detector's own tests.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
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

TEST(ShippedPictures, BuilderBackgroundsAndStickersAreComplete) {
  const auto catalogue = ReadCatalogue("builder.json");
  ASSERT_TRUE(catalogue.is_object()) << "builder.json missing or not JSON";
  const int width = catalogue["width"], height = catalogue["height"];
  EXPECT_GT(width, height) << "backgrounds are for a landscape screen";
  ASSERT_EQ(catalogue["backgrounds"].size(), 20u);
  std::set<std::string> keys, stickers;
  for (const auto& background : catalogue["backgrounds"]) {
    const auto rel = background["picture"].get<std::string>();
    EXPECT_TRUE(keys.insert(background["key"].get<std::string>()).second) << rel;
    const auto picture = Decode(rel);
    ASSERT_TRUE(picture) << rel << ": " << IMG_GetError();
    EXPECT_EQ(picture->width, width) << rel;
    EXPECT_EQ(picture->height, height) << rel;
    const auto& categories = background["categories"];
    EXPECT_GE(categories.size(), 4u) << rel;
    EXPECT_LE(categories.size(), 6u) << rel;
    for (const auto& category : categories) {
      EXPECT_GE(category["stickers"].size(), 8u) << rel << " " << category["key"];
      EXPECT_LE(category["stickers"].size(), 12u) << rel << " " << category["key"];
      stickers.insert(category["icon"].get<std::string>());
      for (const auto& sticker : category["stickers"]) stickers.insert(sticker.get<std::string>());
    }
  }
  // A sticker is a cut-out drawing: some pixels fully transparent, some solid, trimmed so the
  // drawing touches the edges, about 256 px on its long side.
  for (const auto& rel : stickers) {
    const auto sticker = Decode(rel);
    ASSERT_TRUE(sticker) << rel << ": " << IMG_GetError();
    EXPECT_GE(std::max(sticker->width, sticker->height), 200) << rel;
    EXPECT_LE(std::max(sticker->width, sticker->height), 320) << rel;
    int clear = 0, solid = 0;
    int left = sticker->width, right = -1, top = sticker->height, bottom = -1;
    for (int y = 0; y < sticker->height; ++y)
      for (int x = 0; x < sticker->width; ++x) {
        const uint8_t alpha = sticker->At(x, y)[3];
        clear += alpha == 0;
        solid += alpha == 255;
        if (alpha > 8) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
      }
    EXPECT_GT(clear, 0) << rel << " has no transparent surroundings";
    EXPECT_GT(solid, 0) << rel << " has no solid drawing";
    EXPECT_LE(left, 2) << rel;
    EXPECT_LE(top, 2) << rel;
    EXPECT_GE(right, sticker->width - 3) << rel;
    EXPECT_GE(bottom, sticker->height - 3) << rel;
  }
}

// The share of cells of a grid x grid cut that hold no edge (tools/assets/pictures/flat_cells.py):
// an edge pixel differs from its right or lower neighbour by 24 or more in some channel, and a
// cell with fewer than 1 % edge pixels is flat.
double FlatShare(const Picture& p, int grid) {
  auto step = [&](int x0, int y0, int x1, int y1) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(p.At(x0, y0)[c]) - int(p.At(x1, y1)[c])) >= 24) return true;
    return false;
  };
  int flat = 0;
  for (int row = 0; row < grid; ++row)
    for (int col = 0; col < grid; ++col) {
      const int x0 = col * p.width / grid, x1 = (col + 1) * p.width / grid;
      const int y0 = row * p.height / grid, y1 = (row + 1) * p.height / grid;
      int edges = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          edges += (x + 1 < p.width && step(x, y, x + 1, y)) || (y + 1 < p.height && step(x, y, x, y + 1));
      flat += edges < 0.01 * (x1 - x0) * (y1 - y0);
    }
  return double(flat) / (grid * grid);
}

Picture Gradient(int width, int height) {
  Picture p{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* px = &p.rgba[(size_t(y) * width + x) * 4];
      px[0] = uint8_t(100 + y * 100 / height), px[1] = 180, px[2] = 250, px[3] = 255;
    }
  return p;
}

TEST(FlatCells, ASoftGradientIsFlatAndALineThroughACellIsDetail) {
  Picture p = Gradient(600, 300);
  EXPECT_DOUBLE_EQ(FlatShare(p, 6), 1.0);
  // a dark vertical line through the first column of cells, one pixel wide
  for (int y = 0; y < p.height; ++y) std::fill_n(&p.rgba[(size_t(y) * p.width + 10) * 4], 3, uint8_t(30));
  EXPECT_DOUBLE_EQ(FlatShare(p, 6), 30.0 / 36.0);
  // a single dot in a cell of 5000 pixels is under 1 % of its pixels: still flat
  std::fill_n(&p.rgba[(size_t(125) * p.width + 250) * 4], 3, uint8_t(30));
  EXPECT_DOUBLE_EQ(FlatShare(p, 6), 30.0 / 36.0);
}

TEST(ShippedPictures, BuilderBackgroundsHoldDetailInTwoThirdsOfTheirCells) {
  const auto catalogue = ReadCatalogue("builder.json");
  ASSERT_TRUE(catalogue.is_object());
  for (const auto& background : catalogue["backgrounds"]) {
    const auto rel = background["picture"].get<std::string>();
    const auto picture = Decode(rel);
    ASSERT_TRUE(picture) << rel;
    EXPECT_LE(FlatShare(*picture, 6), 1.0 / 3.0) << rel << ": too many blank pieces for a jigsaw";
  }
}

TEST(ShippedPictures, LevelPicturesHoldDetailInEveryPieceOfANineByNineCut) {
  const auto catalogue = ReadCatalogue("modes.json");
  ASSERT_TRUE(catalogue.is_object());
  for (const auto& entry : catalogue["modes"])
    for (const auto& path : entry["pictures"]) {
      const auto picture = Decode(path.get<std::string>());
      ASSERT_TRUE(picture) << path;
      EXPECT_LE(FlatShare(*picture, 9), 0.1) << path << ": blank pieces in a 9 x 9 jigsaw";
    }
}

// The look and size of every drawing the picture tools compose with (tools/assets/pictures/styles.txt).
struct Drawing {
  std::string style, size;
};

std::map<std::string, Drawing> ReadStyles() {
  std::map<std::string, Drawing> styles;
  std::ifstream in(fs::path(PB_TEST_SOURCE_DIR) / "tools" / "assets" / "pictures" / "styles.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    Drawing d;
    if (fields >> name >> d.style >> d.size) styles[name] = d;
  }
  return styles;
}

// What each level picture is made of, as the picture tool wrote it beside itself.
TEST(ShippedPictures, LevelPicturesAreScenesAroundAMainSubjectInOneStylePerPack) {
  const auto catalogue = ReadCatalogue("modes.json");
  std::ifstream in(fs::path(PB_TEST_SOURCE_DIR) / "tools" / "assets" / "pictures" / "scenes.json");
  const auto scenes = nlohmann::json::parse(in, nullptr, false);
  const auto styles = ReadStyles();
  ASSERT_TRUE(catalogue.is_object() && scenes.is_object()) << "modes.json or scenes.json missing";
  ASSERT_FALSE(styles.empty()) << "styles.txt missing";
  const int width = scenes["width"], height = scenes["height"];
  const int unit = std::min(width, height);
  const int margin = int(std::lround(unit * scenes["margin"].get<double>()));
  EXPECT_EQ(scenes["max_copies"], 2);

  std::map<std::string, nlohmann::json> byPicture;
  for (const auto& scene : scenes["pictures"]) byPicture[scene["picture"].get<std::string>()] = scene;
  size_t listed = 0;
  for (const auto& entry : catalogue["modes"]) {
    std::set<std::string> packStyles, subjects, looks;
    for (const auto& path : entry["pictures"]) {
      const auto rel = path.get<std::string>();
      ++listed;
      ASSERT_TRUE(byPicture.count(rel)) << rel << " has no scene";
      const auto& scene = byPicture[rel];
      subjects.insert(scene["subject"].get<std::string>());
      looks.insert(scene["setting"].get<std::string>() + "/" + scene["time"].get<std::string>());
      std::map<std::string, int> copies;
      int subjectSide = 0, largestOther = 0, subjectCount = 0;
      int suns = 0, moons = 0;
      for (const auto& item : scene["items"]) {
        const auto name = item[0].get<std::string>();
        const auto role = item[1].get<std::string>();
        const int x0 = item[2], y0 = item[3], x1 = item[4], y1 = item[5];
        ASSERT_TRUE(styles.count(name)) << rel << ": " << name << " has no style tag";
        packStyles.insert(styles.at(name).style);
        ++copies[name];
        suns += name == "sun" || name == "sun_face" || name == "cloud_sun" || name == "rainbow";
        moons += name.rfind("moon", 0) == 0;
        EXPECT_TRUE(x0 >= margin && y0 >= margin && x1 <= width - margin && y1 <= height - margin)
            << rel << ": " << name << " cut by the frame or too close to it";
        const int side = std::max(x1 - x0, y1 - y0);
        if (role == "subject") {
          ++subjectCount, subjectSide = side;
          EXPECT_EQ(name, scene["subject"]) << rel;
          EXPECT_NE(styles.at(name).size, "small") << rel << ": a small thing as the main subject";
        } else {
          largestOther = std::max(largestOther, side);
        }
        // a bug, a flower or a star never comes near the size of an animal
        if (styles.at(name).size == "small") {
          EXPECT_LE(side, unit / 5) << rel << ": " << name;
        }
      }
      EXPECT_EQ(subjectCount, 1) << rel;
      EXPECT_GE(subjectSide * 5, unit * 2) << rel << ": the main subject fills too little of the frame";
      EXPECT_GE(subjectSide, largestOther) << rel << ": something is larger than the main subject";
      for (const auto& [name, count] : copies) EXPECT_LE(count, 2) << rel << ": " << name;
      EXPECT_LE(suns, 1) << rel;
      EXPECT_LE(moons, 1) << rel;
    }
    const auto key = entry["key"].get<std::string>();
    EXPECT_EQ(packStyles.size(), 1u) << key << " mixes drawing styles";
    EXPECT_EQ(subjects.size(), entry["pictures"].size()) << key << ": two pictures share their main subject";
    EXPECT_GE(looks.size(), 2u) << key << ": every picture in the same place at the same time of day";
  }
  EXPECT_EQ(byPicture.size(), listed) << "scenes.json lists pictures the catalogue does not";
}

// An edit box in top-down rows, as the decoded picture holds them.
struct Box {
  int x0, y0, x1, y1;  // x1, y1 exclusive
  bool Contains(int x, int y, int margin) const {
    return x >= x0 - margin && x < x1 + margin && y >= y0 - margin && y < y1 + margin;
  }
};

int Gap(const Box& a, const Box& b) {
  const int dx = std::max({b.x0 - a.x1, a.x0 - b.x1, 0});
  const int dy = std::max({b.y0 - a.y1, a.y0 - b.y1, 0});
  return std::max(dx, dy);
}

// Largest difference of one channel's average over a 7 x 7 block whose top-left is (x, y): the
// game's detector calls a block different when this exceeds 0.12.
double BlockDifference(const Picture& a, const Picture& b, int x, int y) {
  double worst = 0;
  for (int c = 0; c < 3; ++c) {
    double sum = 0;
    for (int dy = 0; dy < 7; ++dy)
      for (int dx = 0; dx < 7; ++dx) sum += int(a.At(x + dx, y + dy)[c]) - int(b.At(x + dx, y + dy)[c]);
    worst = std::max(worst, std::abs(sum) / 49.0 / 255.0);
  }
  return worst;
}

TEST(ShippedPictures, EachPairDiffersOnlyInsideItsEditBoxesAndVisiblyInEach) {
  const auto catalogue = ReadCatalogue("pairs.json");
  ASSERT_TRUE(catalogue.is_object()) << "pairs.json missing or not JSON";
  EXPECT_EQ(catalogue["origin"], "bottom-left");
  ASSERT_GE(catalogue["pairs"].size(), 10u);
  for (const auto& pair : catalogue["pairs"]) {
    const auto name = pair["a"].get<std::string>();
    const auto a = Decode(name);
    const auto b = Decode(pair["b"].get<std::string>());
    ASSERT_TRUE(a && b) << name << ": " << IMG_GetError();
    ASSERT_EQ(a->width, pair["width"].get<int>()) << name;
    ASSERT_EQ(a->height, pair["height"].get<int>()) << name;
    ASSERT_EQ(b->width, a->width) << name;
    ASSERT_EQ(b->height, a->height) << name;

    std::vector<Box> boxes;
    std::set<std::string> kinds;
    for (const auto& edit : pair["edits"]) {
      const int x = edit["x"], y = edit["y"], w = edit["w"], h = edit["h"];
      EXPECT_GE(w, 60) << name << ": a change must be a fingertip wide";
      EXPECT_GE(h, 60) << name << ": a change must be a fingertip high";
      // Bottom-left origin, y up: the box's top row counted from the top is height - (y + h).
      Box box{x, a->height - (y + h), x + w, a->height - y};
      EXPECT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= a->width && box.y1 <= a->height) << name;
      for (const auto& other : boxes) EXPECT_GE(Gap(box, other), 60) << name << ": edits too close";
      boxes.push_back(box);
      kinds.insert(edit["kind"].get<std::string>());
    }
    EXPECT_EQ(boxes.size(), 5u) << name;
    // changes of parts a child can find; never a mirror (invisible on a symmetric thing) or a shift
    for (const auto& kind : kinds)
      EXPECT_TRUE(std::set<std::string>({"part_missing", "part_added", "pattern", "recoloured", "removed"}).count(kind))
          << name << ": " << kind;

    // No difference outside the boxes (2 px of slack for edge smoothing).
    int outside = 0;
    for (int y = 0; y < a->height; ++y)
      for (int x = 0; x < a->width; ++x) {
        if (std::equal(a->At(x, y), a->At(x, y) + 3, b->At(x, y))) continue;
        bool inBox = false;
        for (const auto& box : boxes) inBox = inBox || box.Contains(x, y, 2);
        if (!inBox && outside++ == 0) ADD_FAILURE() << name << ": difference outside every box at " << x << "," << y;
      }
    EXPECT_EQ(outside, 0) << name;

    // Every box holds a change that a child (and the detector) can see: at least a few blocks
    // of 7 x 7 pixels whose averages differ clearly.
    for (size_t i = 0; i < boxes.size(); ++i) {
      int visible = 0;
      for (int y = boxes[i].y0; y + 7 <= boxes[i].y1; y += 7)
        for (int x = boxes[i].x0; x + 7 <= boxes[i].x1; x += 7)
          if (BlockDifference(*a, *b, x, y) > 0.12) ++visible;
      EXPECT_GE(visible, 4) << name << ": edit " << i << " is hard to see";
    }
  }
}

}  // namespace
