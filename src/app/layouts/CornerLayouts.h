#pragma once
// Layout of the parents' corner, in reference units. Build it under a hidden canvas and show it
// afterwards, so the behaviour wakes with its scene data set.
#include "app/layouts/UiKit.h"

class ParentsCornerView;

namespace app {

// The corner's card: tabs of the photos, the builder's puzzles and its saved scenes; a row of
// thumbnails with delete buttons and page arrows; delete all and reset; the statement of what
// the device keeps; and the question panel over all of it.
ParentsCornerView* BuildParentsCorner(engine::GameObject& canvas, UiKit& kit);

}  // namespace app
