// Puzzle Box: start-up on the desktop. Every option is a row of kOptions below; anything else
// on the command line is refused with the usage (exit code 2).
#include <cstdio>
#include <memory>
#include <string>

#include "app/CommandLine.h"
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

namespace {

using Value = app::Option::Value;

constexpr app::Option kOptions[] = {
    {"--data-dir", Value::Text, "DIR", "the player's data folder"},
    {"--content-server", Value::Text, "URL", "the picture server (also PUZZLEBOX_CONTENT_SERVER)"},
    {"--promotion-server", Value::Text, "URL", "the in-house promotion's server (also PUZZLEBOX_PROMOTION_SERVER)"},
    {"--headless", Value::None, "", "no window"},
    {"--size", Value::Size, "WxH", "screen size in pixels"},
    {"--frames", Value::Count, "N", "stop after N frames of 1/60 s"},
    {"--screenshot", Value::Text, "FILE", "save the last frame as PNG"},
    {"--trace", Value::None, "", "log each screen with its buttons and the next piece (app/ScreenTrace.h)"},
    {"--jigsaw", Value::Text, "FILE", "play one picture as a jigsaw; nothing is stored"},
    {"--difficulty", Value::Count, "N", "with --jigsaw: the difficulty index"},
    {"--autoplay", Value::None, "", "with --jigsaw or --spot: play by itself through the pointer"},
    {"--screenshot-dir", Value::Text, "DIR", "with --jigsaw or --spot: screenshots of the play"},
    {"--spot", Value::Pair, "A B", "play two pictures as a spot-the-difference board; nothing is stored"},
};

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<app::CommandLine> line = app::CommandLine::Parse(argc, argv, kOptions, error);
  if (!line) {
    std::fprintf(stderr, "puzzlebox: %s\n%s", error.c_str(), app::CommandLine::Usage("puzzlebox", kOptions).c_str());
    return 2;
  }
  engine::Log::Message("Puzzle Box v" PB_VERSION);
  engine::Files::ApplyCommandLine(argc, argv);
  if (line->Has("--jigsaw")) return app::RunJigsawPlay(*line);
  if (line->Has("--spot")) return app::RunSpotPlay(*line);

  engine::ApplicationOptions options;
  options.headless = line->Has("--headless");
  const glm::ivec2 size = line->Size("--size", {options.width, options.height});
  options.width = size.x;
  options.height = size.y;
  const int frames = line->Count("--frames", -1);
  const std::string screenshot = line->Text("--screenshot");
  if (options.headless) options.vsync = false;

  app::Settings settings = app::Settings::Load();
  settings.ApplyOverrides(argc, argv);
  settings.ApplyToEngine();
  options.title = settings.GetString("appTitle", options.title);

  engine::Application application(options);
  if (!application.IsReady()) return 1;
  engine::FrameServices services(application);
  app::Interface interface(application.world(), settings, application.ScreenSize(), /*loadBehindSplash=*/true);
  std::unique_ptr<app::ScreenTrace> trace;
  if (line->Has("--trace")) trace = std::make_unique<app::ScreenTrace>(application);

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
