#pragma once
// How much a photo holds for a jigsaw: a picture that is flat (a wall, a sky), dark (a night
// shot) or mostly one colour cuts into pieces that all look alike, so such a photo starts at
// fewer pieces and the photo pop-up says so with a sign.
//
// Measure is a pure function of the pixels. The picture is first averaged down to a small
// grid of samples (kSamples × kSamples), which takes the sensor noise out; a sample is an edge
// where its brightness steps by kEdgeStep or more to its right or upper neighbour. A cell of
// the kCells × kCells grid holds detail when it has at least kEdgesPerCell edge samples.
// Colours are sorted into twelve hues (samples with some saturation) and three greys.
#include <cstdint>
#include <span>

namespace engine {
class Texture;
}

struct PhotoDetail {
  float detailedCells = 0.0f;  // share of the grid's cells that hold detail, 0..1
  float brightness = 0.0f;     // mean brightness (Rec. 709 luma), 0..1
  float mainColour = 0.0f;     // share of the picture in its most common colour, 0..1
};

enum class PhotoVerdict { Fine, Dark, Flat, OneColour };

class PhotoCheck {
 public:
  static constexpr int kCells = 6;
  static constexpr int kSamples = kCells * 12;
  static constexpr int kEdgeStep = 20;  // brightness step of an edge, of 255
  static constexpr int kEdgesPerCell = 3;
  static constexpr float kMinBrightness = 0.2f;
  static constexpr float kMinDetailedCells = 0.5f;
  static constexpr float kMaxMainColour = 0.75f;
  // The difficulty a photo that is not Fine starts at (3 × 3 pieces), when a higher one is set.
  static constexpr std::int32_t kPlainPhotoDifficulty = 1;

  // `rgba`: width × height pixels of 4 bytes, in any row order. An empty picture measures as
  // all zero (dark, flat).
  static PhotoDetail Measure(std::span<const std::uint8_t> rgba, int width, int height);
  static PhotoDetail Measure(const engine::Texture& picture);
  // Dark before flat before one colour: the first that holds.
  static PhotoVerdict Judge(const PhotoDetail& detail);
  static const char* VerdictName(PhotoVerdict verdict);
};
