// The puzzle generator on its own: grid sizes, side patterns, setting limits, and piece
// pictures whose cells line up with the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "jigsaw/PuzzleGenerator_Runtime.h"
#include "jigsaw_fixture.h"

namespace {

using testjigsaw::CodedPicture;

std::shared_ptr<engine::Texture> Knob() {
  return engine::ImageCodec::LoadFile(engine::Files::AssetPath("sprites/knob.png").string());
}

TEST(PuzzleGrid, DifficultyTable) {
  const struct {
    int difficulty, cols, rows;
  } cases[] = {{0, 2, 3}, {1, 3, 3}, {2, 4, 4}, {6, 8, 8}, {7, 9, 9}, {8, 9, 9}, {-1, 9, 9}, {1000, 9, 9}};
  for (const auto& c : cases) {
    EXPECT_EQ(PuzzleGenerator_Runtime::GridForDifficulty(c.difficulty), glm::ivec2(c.cols, c.rows)) << c.difficulty;
  }
}

TEST(PuzzleGrid, RotateTurnsAKnobPointingUpToPointLeft) {
  // 3 wide, 2 high; pixel value = index, so each move is visible.
  std::vector<std::uint8_t> source;
  for (int i = 0; i < 6; ++i) source.insert(source.end(), {static_cast<std::uint8_t>(i), 0, 0, 255});
  const auto turned = PuzzleGenerator_Runtime::Rotate90(source, 3, 2, false);
  ASSERT_EQ(turned.size(), source.size());
  // Source (column j, row i) lands at column 1 − i, row j of a 2-wide, 3-high result.
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(turned[static_cast<std::size_t>(j * 2 + (1 - i)) * 4], i * 3 + j);
  EXPECT_EQ(PuzzleGenerator_Runtime::Rotate90(PuzzleGenerator_Runtime::Rotate90(turned, 2, 3, true), 3, 2, false),
            turned);
}

class GeneratorCut : public testjigsaw::JigsawGameTest {
 protected:
  PuzzleGenerator_Runtime& Cut(int width, int height, int cols, int rows, int baseSize,
                               std::shared_ptr<engine::Texture> picture = nullptr) {
    generatorObject = harness.CreateCanvas("Cut").CreateChild("Generator");
    generator = generatorObject->AddComponent<PuzzleGenerator_Runtime>();
    generator->subElement = knob ? knob : Knob();
    generator->seedOverride = seed;
    generator->parentPuzzle = generatorObject;
    generator->elementBaseSize = baseSize;
    generator->cols = cols;
    generator->rows = rows;
    generator->imageToCut = picture ? std::move(picture) : CodedPicture(width, height);
    generator->CreatePuzzleFromImage(generator->imageToCut);
    return *generator;
  }
  engine::GameObject* generatorObject = nullptr;
  PuzzleGenerator_Runtime* generator = nullptr;
  int seed = -1;                          // -1: the generator's own seed from the clock
  std::shared_ptr<engine::Texture> knob;  // null: the shipped template
};

TEST_F(GeneratorCut, BorderSidesAreFlatAndInnerSidesMeetAsKnobAndSocket) {
  const PuzzleGenerator_Runtime& g = Cut(650, 600, 9, 9, 200);
  ASSERT_EQ(g.puzzleGrid.size(), 81u);
  int knobs = 0;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const PuzzleElement& p = g.puzzleGrid[static_cast<std::size_t>(r * 9 + c)];
      if (r == 0) {
        EXPECT_EQ(p.top, 0);
      }
      if (c == 0) {
        EXPECT_EQ(p.left, 0);
      }
      if (r == 8) {
        EXPECT_EQ(p.bottom, 0);
      }
      if (c == 8) {
        EXPECT_EQ(p.right, 0);
      }
      if (r < 8) {
        EXPECT_NE(p.bottom, 0);
        EXPECT_EQ(p.bottom, -g.puzzleGrid[static_cast<std::size_t>((r + 1) * 9 + c)].top);
        knobs += p.bottom > 0;
      }
      if (c < 8) {
        EXPECT_NE(p.right, 0);
        EXPECT_EQ(p.right, -g.puzzleGrid[static_cast<std::size_t>(r * 9 + c + 1)].left);
        knobs += p.right > 0;
      }
    }
  }
  EXPECT_GT(knobs, 30);  // 144 inner sides, either way about half
  EXPECT_LT(knobs, 114);
}

TEST_F(GeneratorCut, SettingsAreLimitedAndStoredBack) {
  const int W = Knob()->Width();
  const struct { int baseSize, expected; } cases[] = {{10, 2 * W}, {3 * W, 3 * W}, {100000, 4 * W}};
  for (const auto& c : cases) {
    const PuzzleGenerator_Runtime& g = Cut(650, 600, 1, 40, c.baseSize);
    EXPECT_EQ(g.elementBaseSize, c.expected);
    EXPECT_EQ(g.cols, 2);
    EXPECT_EQ(g.rows, 35);
    EXPECT_EQ(g.puzzleGrid.front().maskWidth - static_cast<int>(g.puzzleGrid.front().pixelOffset.width), c.expected);
    harness.world().UnloadScene("Cut");
    harness.Frames(1);
  }
}

TEST_F(GeneratorCut, CellsLineUpOnAPictureNotAMultipleOfTheColumns) {
  const PuzzleGenerator_Runtime& g = Cut(651, 600, 9, 9, 200);
  const float cellW = 651.0f / 9.0f, cellH = 600.0f / 9.0f;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const PuzzleElement& p = g.puzzleGrid[static_cast<std::size_t>(r * 9 + c)];
      // The pivot is the cell's top-left corner: half a cell right and down of it lies the
      // picture pixel at the cell's centre.
      const float px = p.pivot.x * static_cast<float>(p.texture->Width()) + cellW * 0.5f;
      const float py = p.pivot.y * static_cast<float>(p.texture->Height()) - cellH * 0.5f;
      const engine::Color32 got = p.texture->GetPixel(static_cast<int>(px), static_cast<int>(py));
      const float wantX = (static_cast<float>(c) + 0.5f) * cellW;
      const float wantY = 600.0f - (static_cast<float>(r) + 0.5f) * cellH;
      EXPECT_NEAR(got.r, wantX * 255.0f / 650.0f, 2.5f) << c << "x" << r;
      EXPECT_NEAR(got.g, wantY * 255.0f / 599.0f, 2.5f) << c << "x" << r;
      EXPECT_EQ(got.a, 255);
      // Home positions fall on one grid of float cell sizes, so neighbouring corners meet.
      const engine::GameObject* piece = g.puzzleRect->Child(static_cast<std::size_t>(r * 9 + c));
      EXPECT_FLOAT_EQ(piece->Rect().anchoredPosition.x, cellW * static_cast<float>(c));
      EXPECT_FLOAT_EQ(piece->Rect().anchoredPosition.y, -cellH * static_cast<float>(r));
    }
  }
  EXPECT_EQ(g.puzzleRect->Name(), "Puzzle_picture_9x9");
}

// Every byte of every piece picture of a fixed cut, folded into one FNV-1a value with the
// pieces' sizes, so any change in how pieces are cut shows. The picture's alpha varies, so the
// rounding of masked alpha counts too; base size 128 (twice the template width) makes socket
// cuts meet in cell corners; with a template of partial alpha throughout, that takes the
// exact-mask path.
std::uint64_t PieceBytesHash(const PuzzleGenerator_Runtime& g) {
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](std::uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
  for (const PuzzleElement& piece : g.puzzleGrid) {
    for (int v : {piece.texture->Width(), piece.texture->Height()})
      for (int shift = 0; shift < 32; shift += 8) add(static_cast<std::uint8_t>(v >> shift));
    for (std::size_t i = 0; i < piece.texture->SizeBytes(); ++i) add(piece.texture->Data()[i]);
  }
  return hash;
}

std::shared_ptr<engine::Texture> PatternPicture(int width, int height) {
  auto picture = engine::Texture::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture->SetPixel(x, y,
                        {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 3),
                         static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - (x * y) % 97)});
  return picture;
}

std::shared_ptr<engine::Texture> TranslucentKnob() {
  auto template_ = engine::Texture::Create(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      template_->SetPixel(x, y, {0, 0, 0, static_cast<std::uint8_t>(40 + (x * 5 + y * 3) % 200)});
  return template_;
}

TEST_F(GeneratorCut, PiecePicturesStayTheSame) {
  const struct {
    int width, height, cols, rows, baseSize;
    bool cornersMeet;
    std::uint64_t hash;
  } cases[] = {{650, 600, 9, 9, 200, false, 4545589045673324931ull},
               {2048, 1536, 9, 9, 200, false, 7542185531989684278ull},
               {651, 601, 5, 5, 128, true, 3445146114165767206ull}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    seed = 3;
    knob = c.cornersMeet ? TranslucentKnob() : nullptr;
    const PuzzleGenerator_Runtime& g =
        Cut(c.width, c.height, c.cols, c.rows, c.baseSize, PatternPicture(c.width, c.height));
    ASSERT_EQ(g.puzzleGrid.size(), static_cast<std::size_t>(c.cols * c.rows));
    EXPECT_EQ(PieceBytesHash(g), c.hash);
    int exact = 0;
    for (const PuzzleElement& piece : g.puzzleGrid) exact += !piece.exactMask.empty();
    EXPECT_EQ(exact > 0, c.cornersMeet);
    harness.world().UnloadScene("Cut");
    harness.Frames(1);
  }
}

}  // namespace
