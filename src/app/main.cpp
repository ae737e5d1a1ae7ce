// Puzzle Box: start-up on the desktop. Every option is a row of app::GameOptions(); anything
// else on the command line is refused with the usage (exit code 2).
#include <cstdio>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/HubCalls.h"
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

// The exit code tells a script what happened: 2 for a refused command line, 1 when the application
// is not ready or the screenshot cannot be read or saved, 0 otherwise. The two play modes return
// their own code.
int main(int argc, char** argv) {
  std::string error;
  const std::optional<app::CommandLine> line = app::CommandLine::Parse(argc, argv, app::GameOptions(), error);
  if (!line) {
    const std::string usage = app::CommandLine::Usage("puzzlebox", app::GameOptions());
    std::fprintf(stderr, "puzzlebox: %s\n%s", error.c_str(), usage.c_str());
    return 2;
  }
  engine::Log::Message("Puzzle Box v" PB_VERSION);
  // Installed ahead of the play modes and the interface, so whichever path is taken below finds
  // the calls in place.
  GameManager::calls = app::GameHubCalls();
  if (line->Has("--data-dir")) engine::Files::SetDataFolder(line->Text("--data-dir"));
  // Both modes leave before the options below are read; with both given, --jigsaw wins.
  if (line->Has("--jigsaw")) return app::RunJigsawPlay(*line);
  if (line->Has("--spot")) return app::RunSpotPlay(*line);

  engine::ApplicationOptions options;
  options.headless = line->Has("--headless");
  const glm::ivec2 size = line->Size("--size", {options.width, options.height});
  options.width = size.x;
  options.height = size.y;
  // -1 means no limit and runs the normal loop. 0 is a real count: no frame runs, yet closing and
  // the screenshot still happen.
  const int frames = line->Count("--frames", -1);
  const std::string screenshot = line->Text("--screenshot");
  if (options.headless) options.vsync = false;

  app::Settings settings = app::Settings::Load();
  // Overrides go on after loading and before applying, so the command line wins over the saved
  // values.
  settings.ApplyOverrides(*line);
  settings.ApplyToEngine();
  options.title = settings.GetString("appTitle", options.title);

  engine::Application application(options);
  if (!application.IsReady()) return 1;
  engine::FrameServices services(application);
  app::Interface interface(application.world(), settings, application.ScreenSize(), /*loadBehindSplash=*/true);
  std::unique_ptr<app::ScreenTrace> trace;
  if (line->Has("--trace")) trace = std::make_unique<app::ScreenTrace>(application);

  if (frames >= 0) {
    // Each step is a fixed 1/60 s whatever the real speed, so --frames 120 advances the game by
    // two seconds.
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
