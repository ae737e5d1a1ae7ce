// puzzlebox-tool cut FILE --difficulty N [--seed S] --out DIR
// Cuts a picture as the jigsaw does and writes every piece picture as DIR/piece_CxR.png, plus
// DIR/pieces.json: the grid and, for each piece, its sides (0 flat, 1 knob, -1 socket), pivot
// (0..1 in its picture: the cell's top-left corner) and home position (interface units from the
// puzzle's top-left corner). The same seed gives the same cut.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "jigsaw/PieceMover.h"
#include "jigsaw/PuzzleGenerator_Runtime.h"

namespace {

// Builds a temporary scene, lets the game's jigsaw generator cut the picture in it, then copies
// the result to disk. RunCut checks the arguments and loads the picture and the knob template
// before it touches the output folder. The generator gets its settings before
// CreatePuzzleFromImage, and its grid and scene objects are read after it. Piece pictures are
// written first and pieces.json last, so a failed picture leaves no new summary. Exit codes are 2
// for wrong usage, 1 for a failure and 0 for success.
int Usage() {
  std::fprintf(stderr, "usage: puzzlebox-tool cut FILE --difficulty N [--seed S] --out DIR\n");
  return 2;
}

// Accepts text only when strtol consumes all of it: "12" passes, "12x" stops at the x and is
// refused. The empty test is needed because strtol would stop at the terminator of an empty string
// and look successful. On refusal value keeps its old content.
bool ParseInt(const std::string& text, int& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0') return false;
  value = static_cast<int>(parsed);
  return true;
}

int RunCut(const std::vector<std::string>& args) {
  std::string file, out;
  int difficulty = 0, seed = 0;
  bool haveDifficulty = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option in last place has no value, matches no option branch and ends in Usage, so ++i
    // stays inside the list.
    const bool hasValue = i + 1 < args.size();
    if (a == "--difficulty" && hasValue) {
      if (!ParseInt(args[++i], difficulty)) return Usage();
      // Zero is also the initial value of difficulty, so a flag records whether the option was
      // given.
      haveDifficulty = true;
    } else if (a == "--seed" && hasValue) {
      if (!ParseInt(args[++i], seed) || seed < 0) return Usage();
    } else if (a == "--out" && hasValue) {
      out = args[++i];
    } else if (!a.empty() && a[0] != '-' && file.empty()) {
      // Only the first bare word becomes the picture; a second one falls through to Usage.
      file = a;
    } else {
      return Usage();
    }
  }
  if (file.empty() || out.empty() || !haveDifficulty) return Usage();
  auto picture = engine::ImageCodec::LoadFile(file);
  if (!picture) {
    std::fprintf(stderr, "cut: cannot read %s\n", file.c_str());
    return 1;
  }
  auto knob = engine::ImageCodec::LoadFile(engine::Files::AssetPath("sprites/knob.png").string());
  if (!knob) {
    std::fprintf(stderr, "cut: cannot read the knob template sprites/knob.png\n");
    return 1;
  }
  // A folder that cannot be made is logged, and the first piece that cannot be written stops the cut.
  const std::filesystem::path outFolder = tool::FromWorkingFolder(out);
  if (!outFolder.empty()) engine::Files::CreateFolder(outFolder);

  // The world owns the scene objects behind the raw pointers below, so it must live until the last
  // of them is read.
  engine::World world;
  engine::GameObject& root = world.CreateScene("Cut").Root();
  auto* generator = root.CreateChild("Generator")->AddComponent<PuzzleGenerator_Runtime>();
  generator->subElement = knob;
  generator->parentPuzzle = &root;
  generator->seedOverride = seed;
  generator->imageName = std::filesystem::path(file).stem().string();
  const glm::ivec2 grid = PuzzleGenerator_Runtime::GridForDifficulty(difficulty);
  generator->cols = grid.x;
  generator->rows = grid.y;
  generator->imageToCut = picture;
  generator->CreatePuzzleFromImage(picture);

  nlohmann::json pieces = nlohmann::json::array();
  for (int r = 0; r < generator->rows; ++r) {
    for (int c = 0; c < generator->cols; ++c) {
      // The grid is stored row by row: with 4 columns, column 1 of row 2 is entry 2 * 4 + 1 = 9,
      // while its name puts the column first, piece_1x2.
      const PuzzleElement& piece = generator->puzzleGrid[static_cast<std::size_t>(r * generator->cols + c)];
      const std::string name = "piece_" + std::to_string(c) + "x" + std::to_string(r);
      if (!engine::ImageCodec::SavePng(*piece.texture, (std::filesystem::path(out) / (name + ".png")).string())) {
        std::fprintf(stderr, "cut: cannot write %s.png in %s\n", name.c_str(), out.c_str());
        return 1;
      }
      // The scene object is looked up by the same name as the file, so this naming must match the
      // generator's. Without an object or mover, home is written as 0, 0.
      const engine::GameObject* object = generator->puzzleRect->Find(name);
      const PieceMover* mover = object ? object->GetComponent<PieceMover>() : nullptr;
      const glm::vec2 home = mover ? mover->tileSetPos : glm::vec2(0.0f);
      pieces.push_back({{"name", name},
                        {"column", c},
                        {"row", r},
                        {"top", piece.top},
                        {"left", piece.left},
                        {"bottom", piece.bottom},
                        {"right", piece.right},
                        {"width", piece.texture->Width()},
                        {"height", piece.texture->Height()},
                        {"pivot", {piece.pivot.x, piece.pivot.y}},
                        {"home", {home.x, home.y}}});
    }
  }
  const nlohmann::json summary = {{"picture", file},
                                  {"width", picture->Width()},
                                  {"height", picture->Height()},
                                  {"cols", generator->cols},
                                  {"rows", generator->rows},
                                  {"seed", seed},
                                  {"elementBaseSize", generator->elementBaseSize},
                                  {"pixelsPerUnit", generator->pixelsPerUnit},
                                  {"pieces", pieces}};
  if (outFolder.empty() || !engine::Files::WriteText(outFolder / "pieces.json", summary.dump(1) + "\n")) {
    std::fprintf(stderr, "cut: cannot write pieces.json in %s\n", out.c_str());
    return 1;
  }
  std::printf("%d pieces written to %s\n", generator->cols * generator->rows, out.c_str());
  return 0;
}

const tool::Registration reg{"cut", "FILE --difficulty N [--seed S] --out DIR", &RunCut};

}  // namespace
