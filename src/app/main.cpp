// Puzzle Box: start-up on the desktop.
//
// Options: --data-dir DIR (the player's data folder), --content-server URL (the picture
// server; also PUZZLEBOX_CONTENT_SERVER), --promotion-server URL (the in-house promotion's
// server; also PUZZLEBOX_PROMOTION_SERVER), --headless (no window), --size WxH (screen size),
// --frames N (stop after N frames of 1/60 s), --screenshot FILE (save the last frame as PNG),
// --trace (log each screen with its buttons and the next piece; see app/ScreenTrace.h).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/InterfaceScene.h"
#include "app/JigsawPlay.h"
#include "app/ScreenTrace.h"
#include "app/Settings.h"
#include "app/SpotPlay.h"
#include "engine/app/Application.h"
#include "engine/device/FrameServices.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Renderer.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

int main(int argc, char** argv) {
  engine::Log::Message("Puzzle Box v" PB_VERSION);
  engine::Files::ApplyCommandLine(argc, argv);
  if (app::HasJigsawOption(argc, argv)) return app::RunJigsawPlay(argc, argv);
  if (app::HasSpotOption(argc, argv)) return app::RunSpotPlay(argc, argv);

  engine::ApplicationOptions options;
  int frames = -1;
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--headless") options.headless = true;
    else if (arg == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (arg == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
    else if (arg == "--size" && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &options.width, &options.height);
  }
  if (options.headless) options.vsync = false;

  app::Settings settings = app::Settings::Load();
  settings.ApplyOverrides(argc, argv);
  options.title = settings.GetString("appTitle", options.title);

  engine::Application application(options);
  if (!application.IsReady()) return 1;
  engine::FrameServices services(application);
  app::Interface interface(application.world(), settings, application.ScreenSize());
  std::unique_ptr<app::ScreenTrace> trace;
  if (app::ScreenTrace::Requested(argc, argv)) trace = std::make_unique<app::ScreenTrace>(application);

  if (frames >= 0) {
    for (int i = 0; i < frames && !application.QuitRequested(); ++i) application.Frame(1.0f / 60.0f);
    application.NotifyClosing();
  } else {
    application.Run();
  }
  if (!screenshot.empty()) {
    application.Draw();
    auto shot = application.renderer().ReadScreen();
    if (!shot || !engine::ImageCodec::SavePng(*shot, screenshot)) return 1;
    engine::Log::Message("Screenshot saved: " + screenshot);
  }
  return 0;
}
