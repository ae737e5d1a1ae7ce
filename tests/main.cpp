// Test entry point: every test runs headless, with dummy audio and a data folder of its own,
// so no test touches the user's real folder or needs a display.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "app/HubCalls.h"
#include "engine/log/Log.h"

namespace {

// Every fixture starts the hub before it shows a screen, as the game does: a screen that wakes
// before the hub has filled the accessors fails the test it happens in.
class HubOrderListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    sink = engine::Log::AddSink([](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error && line.find("woke before the hub started") != std::string_view::npos)
        ADD_FAILURE() << line;
    });
  }
  void OnTestEnd(const ::testing::TestInfo&) override { engine::Log::RemoveSink(sink); }
  int sink = 0;
};

// The headless screen loads Mesa's EGL and its driver for each test and unloads them after.
// Pinning them in memory keeps their (system library) leaks attributable to them at exit, where
// the sanitizer's suppression list can name them, instead of to an unknown, unloaded module.
void PinGraphicsDrivers() {
  for (const char* name : {"libEGL.so.1", "libEGL_mesa.so.0", "libGLESv2.so.2", "libglapi.so.0"})
    dlopen(name, RTLD_NOW | RTLD_NODELETE);
  void* mesa = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NOLOAD);
  void* symbol = mesa ? dlsym(mesa, "__egl_Main") : nullptr;
  Dl_info info;
  if (symbol && dladdr(symbol, &info) && info.dli_fname) {
    auto driver = std::filesystem::path(info.dli_fname).parent_path() / "dri" / "swrast_dri.so";
    dlopen(driver.c_str(), RTLD_NOW | RTLD_NODELETE);
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new HubOrderListener);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  PinGraphicsDrivers();
  GameManager::calls = app::GameHubCalls();
  if (!std::getenv("PUZZLEBOX_DATA_DIR")) {
    auto dir = std::filesystem::temp_directory_path() /
               ("puzzlebox-tests-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    setenv("PUZZLEBOX_DATA_DIR", dir.c_str(), 1);
    setenv("HOME", dir.c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return result;
  }
  return RUN_ALL_TESTS();
}
