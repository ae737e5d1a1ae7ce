#pragma once
// The interface's colours, shared by every screen's layout.
#include "engine/gfx/Color.h"

namespace app {

inline constexpr engine::Color kInk{0.16f, 0.20f, 0.42f, 1.0f};  // dark blue text on light cards
inline constexpr engine::Color kWhite = engine::Color::White();
inline constexpr engine::Color kSky{0.55f, 0.82f, 0.98f, 1.0f};  // behind the boards of the games

}  // namespace app
