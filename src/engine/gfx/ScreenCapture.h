// Screen capture: a rectangle of the frame drawn last, copied into a new opaque texture.
//
// Call it from a routine after `co_await engine::EndOfFrame{}`: at that point the frame has been
// drawn and not yet presented, so the screen holds exactly what the player is about to see.
// The rectangle is in screen pixels (origin bottom-left, y up); the texture's pixel (0, 0) is
// the rectangle's bottom-left pixel, matching Texture's bottom-row-first order. Every pixel is
// opaque (alpha 255): what the screen shows has no transparency. Parts of the rectangle outside
// the screen are opaque black.
#pragma once

#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace engine {

class Renderer;

// Null (logged) when the rectangle is empty or no application is drawing.
std::shared_ptr<Texture> CaptureScreen(RectInt screenRect);
// The same through a given renderer (tools, tests).
std::shared_ptr<Texture> CaptureScreen(Renderer& renderer, RectInt screenRect);

}  // namespace engine
