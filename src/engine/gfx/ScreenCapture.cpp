/*
 * Reads part of the drawn frame into a new texture and makes it ready for drawing. The overload
 * without a renderer takes the application's and forwards to the other one.
 */
#include "engine/gfx/ScreenCapture.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/gfx/Renderer.h"
#include "engine/log/Log.h"

namespace engine {

std::shared_ptr<Texture> CaptureScreen(Renderer& renderer, RectInt screenRect) {
  // Checked before Create, which would turn a size below 1 into 1 and hide the mistake.
  if (screenRect.width < 1 || screenRect.height < 1) {
    Log::Error("Screen capture: the rectangle " + std::to_string(screenRect.width) + " x " +
               std::to_string(screenRect.height) + " is empty");
    return nullptr;
  }
  auto texture = Texture::Create(screenRect.width, screenRect.height);
  texture->Fill(Color32{0, 0, 0, 255});
  // The result is not needed: whatever was not read keeps the black fill.
  renderer.ReadPixels(screenRect, *texture);
  std::uint8_t* bytes = texture->Data();
  // Alpha is the fourth byte of each pixel: 3, 7, 11 and so on.
  for (std::size_t i = 3; i < texture->SizeBytes(); i += 4) bytes[i] = 255;
  texture->Apply();
  return texture;
}

std::shared_ptr<Texture> CaptureScreen(RectInt screenRect) {
  Application* app = Application::Instance();
  if (!app || !app->IsReady()) {
    Log::Error("Screen capture: no screen is being drawn");
    return nullptr;
  }
  return CaptureScreen(app->renderer(), screenRect);
}

}  // namespace engine
