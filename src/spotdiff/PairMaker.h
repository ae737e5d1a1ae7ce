#pragma once
// Turns two pictures of a scene, as it was and as the child changed it, into a picture pair of
// the spot-the-difference game. Both pictures are fitted into the pair size the same way (whole,
// centred, bands of one colour where the aspects differ), and the detector of the board finds
// the differences, exactly as it will when the pair is played.
//
// What the detector does not find is not left in the pair: outside the regions it finds (the
// blocks of their lattice points, spread included) the changed picture takes the first
// picture's pixels back, so a change too faint to be found, or in the strip at the right or top
// edge that no block samples, never shows as a difference nobody can tap. When more regions are
// found than the board's hearts and bar can show, only the largest (most lattice points; the
// first found among equals) are kept and the rest put back the same way.
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/gfx/Color.h"
#include "engine/gfx/Texture.h"

class PairMaker {
 public:
  // The most differences a board shows: one segment each in the bar beside the three hearts.
  static constexpr int kMostDifferences = 7;

  struct Result {
    enum class Outcome {
      Made,          // first and second hold the pair
      NoDifference,  // the pictures do not differ anywhere the detector can find
      Unusable,      // no pictures, or pictures of different sizes
    };
    Outcome outcome = Outcome::Unusable;
    std::shared_ptr<engine::Texture> first, second;  // at the pair size
    int found = 0;                                   // regions the detector found in the fitted pictures
    int kept = 0;                                    // regions of the pair: found, at most the limit
  };

  // The pair of `original` and `changed` (the same size) at `size`, with at most `most`
  // differences.
  static Result Make(const engine::Texture& original, const engine::Texture& changed, glm::ivec2 size,
                     int most = kMostDifferences, engine::Color32 band = {158, 217, 250, 255});

  // `picture` whole and centred in a width × height picture, each output pixel the mean of the
  // source pixels under it (a plain box filter, so two pictures equal in an area stay equal
  // there); the rest is `band`.
  static std::shared_ptr<engine::Texture> FitInto(const engine::Texture& picture, int width, int height,
                                                  engine::Color32 band);

  // Keeps in `changed` the `most` largest regions the detector finds against `original` (the
  // same size) and puts `original`'s pixels back everywhere else. Returns the regions found
  // before, or -1 when the sizes differ.
  static int KeepLargest(const engine::Texture& original, engine::Texture& changed, int most);
};
