// Test entry point: every test runs headless, with dummy audio and a data folder of its own,
// so no test touches the user's real folder or needs a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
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
