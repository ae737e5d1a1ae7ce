#pragma once
// The difference detector of the spot-the-difference game. Nothing lists the differences of a
// picture pair: the detector compares the two pictures block by block when the level starts and
// keeps a map of the lattice points that differ. A tap near a marked point finds the whole
// connected region around it, which is then cleared from the map for good; a tap anywhere else is
// a miss. The board hears about both through IDifferenceBoard. In the scene the detector
// compares the pictures before its first frame (Start), once the board has set them.
//
// Coordinates are picture pixels: x from the left edge, y from the bottom edge. Pictures are
// RGBA8, 4 bytes a pixel, rows from the bottom, each row left to right; alpha is never compared.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/gfx/Texture.h"
#include "engine/scene/Behaviour.h"

// What the detector reports to the board that shows the pictures.
class IDifferenceBoard {
 public:
  virtual ~IDifferenceBoard() = default;
  virtual void SpawnCircles(int touchPositionX, int touchPositionY, bool isCorrect) = 0;
  virtual void UpdateProgressBar(int increaseAmount) = 0;
  virtual void UpdateLivesHeart(int increaseAmount) = 0;
};

class Differentiator : public engine::Behaviour {
 public:
  // One region found, in picture pixels; centre and radius truncated toward zero.
  struct DifferenceCircle {
    DifferenceCircle(int _radius, int _centerX, int _centerY) : radius(_radius), centerX(_centerX), centerY(_centerY) {}
    int radius;
    int centerX;
    int centerY;
  };

  // A read-only view of a picture's pixels; the pixels must outlive the comparison.
  struct Picture {
    int width = 0;
    int height = 0;
    const std::uint8_t* rgba = nullptr;
  };

  int subsquare = 7;                             // side of a sample block in pixels and spacing of the lattice
  float colorTolerance = 0.12f;                  // largest difference of a channel's block average still equal
  int expandMisMatch = 2;                        // lattice steps a differing block spreads its mark each way
  IDifferenceBoard* differenceImages = nullptr;  // the board; taps report nothing without one
  std::vector<DifferenceCircle> circle;          // regions found so far, in the order found

  // The two pictures. A texture is kept alive by the detector; a plain view must outlive it.
  const Picture& Image1() const { return image1; }
  const Picture& Image2() const { return image2; }
  void SetImage1(Picture picture) {
    image1 = picture;
    texture1.reset();
    mapCurrent = false;
  }
  void SetImage2(Picture picture) {
    image2 = picture;
    texture2.reset();
    mapCurrent = false;
  }
  void SetImage1(std::shared_ptr<const engine::Texture> texture);
  void SetImage2(std::shared_ptr<const engine::Texture> texture);

  // Builds the map from Image1 and Image2. Pictures of different sizes log
  // "The images are not of same resolution!" and leave no map: taps then have no effect.
  //
  // A block's channel averages are compared exactly, as integer sums over the block's pixels:
  // they match when |sum1 − sum2| ≤ ⌊colorTolerance · 255 · subsquare²⌋ (1499 with the
  // defaults), which is the tolerance test on the averages of the 0..1 values, both bounds
  // included.
  void CompareImage();

  // Resolves a tap: the first marked point within `subsquare` pixels of the tap in x and y
  // (scanning x, then y, upward) starts a region fill; with none, the board gets a circle for a
  // miss at the tap and loses a life.
  void SearchNearestMisMatch(int touchX, int touchY);

  // Collects, clears and reports the region holding the marked lattice point (seedX, seedY):
  // appends its circle, tells the board (a circle for a find, progress + 1) and returns how many
  // lattice points it held. A seed that is not marked finds nothing and returns 0.
  int StartFloodFill(int seedX, int seedY);

  // Finds every region still marked, each as StartFloodFill does, in the order of its first
  // marked lattice point (x, then y); returns each region's number of lattice points. For tools
  // and checks of picture pairs.
  std::vector<int> FindAllRegions();

  // A region still marked, as StartFloodFill would report it, without clearing it: its first
  // marked lattice point (seedX, seedY, in picture pixels), its circle, and the marked point
  // nearest the circle's centre (tapX, tapY) — a tap there finds it, while the centre of a
  // region that is not convex may lie outside it.
  struct PendingRegion {
    int seedX, seedY;
    DifferenceCircle circle;
    int tapX, tapY;
  };
  // Every region still marked, in the order FindAllRegions would find them; the map is left as
  // it is. Empty without a map.
  std::vector<PendingRegion> PendingRegions() const;
  // Whether any lattice point is still marked: false once every region has been found.
  bool AnyMismatchLeft() const;

  bool HasMap() const { return hasMap; }
  // True at lattice points still marked as differing; false everywhere else and without a map.
  bool Mismatch(int x, int y) const;

  // True when red, green and blue of `color1` lie within ±tolerance of those of `color2`.
  static bool MatchColor(const glm::vec4& color1, const glm::vec4& color2, float tolerance);
  // The pixels as colours 0..1 in a [x][y] grid: element i goes to x = i mod width,
  // y = i div width.
  static std::vector<std::vector<glm::vec4>> GetPixelsIn2d(const std::uint8_t* pixels, int width, int height);

 protected:
  // Compares unless the map already belongs to the current pictures (the scene may compare
  // while it is built, to size the progress bar).
  void Start() override {
    if (!mapCurrent) CompareImage();
  }

 private:
  struct Region;
  struct LatticePoint {
    int kx, ky;
  };
  // One step of the region fill: takes lattice point (kx, ky) of `map` into the region if it is
  // marked, clearing its mark.
  void CheckMisMatch(std::vector<std::uint8_t>& map, int kx, int ky, Region& region,
                     std::vector<LatticePoint>& pending) const;
  // Collects and clears from `map` the region holding the marked lattice point (kx, ky).
  Region FillRegion(std::vector<std::uint8_t>& map, int kx, int ky) const;
  static DifferenceCircle CircleOf(const Region& region);

  std::uint8_t& Mark(int kx, int ky) { return marks[static_cast<std::size_t>(kx) * latticeHeight + ky]; }
  int LatticeCoordinate(int k) const { return subsquare / 2 + k * subsquare; }

  Picture image1;
  Picture image2;
  std::shared_ptr<const engine::Texture> texture1, texture2;
  bool hasMap = false;
  bool mapCurrent = false;  // the map was built from the pictures set now
  int width = 0, height = 0;
  int latticeWidth = 0, latticeHeight = 0;  // lattice points inside the picture each way
  std::vector<std::uint8_t> marks;          // latticeWidth × latticeHeight, first index x
};
