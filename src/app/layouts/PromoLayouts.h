#pragma once
// The in-house promotion's pop-up, in reference units: the promoted app's picture on the left,
// "try our new game" above it, Now, Later and Never on the right with the pointing hand at
// Now, and close in the card's corner. The card fits the height of a 21:9 screen and the width
// of a 4:3 one.
#include <string>

#include "app/layouts/UiKit.h"

class AdInHouse;
class AdInHouseUI;

namespace app {

// The pop-up on `canvasRoot`, the object of the promotion's own canvas, which showing and
// hiding the pop-up switch: AdInHouseUI and AdInHouseCanvas sit on it. Build it hidden.
AdInHouseUI* BuildInHouseAd(engine::GameObject& canvasRoot, UiKit& kit);

// The promotion itself on a new object under `parent`, which must stay shown for the run,
// reading from the promotion server at `serverBaseUrl` (scheme and host); its canvas is
// `canvasRoot`.
AdInHouse* AddInHouseAds(engine::GameObject& parent, const std::string& serverBaseUrl, engine::GameObject& canvasRoot);

}  // namespace app
