#pragma once
// The start shared by every test binary (the engine's and the game's): every test runs headless,
// with dummy audio and a data folder of its own, so no test touches the user's real folder or
// needs a display.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testmain {

// The headless screen loads Mesa's EGL and its driver for each test and unloads them after.
// Pinning them in memory keeps their (system library) leaks attributable to them at exit, where
// the sanitizer's suppression list can name them, instead of to an unknown, unloaded module.
inline void PinGraphicsDrivers() {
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

// Runs the tests named on the command line in a fresh data folder (PUZZLEBOX_DATA_DIR, HOME and
// XDG_DATA_HOME point into it and it is removed after), unless PUZZLEBOX_DATA_DIR is set already.
inline int RunAllTests(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Headless tests draw with Mesa's software rasterizer, which starts a thread per core in every
  // test process unless told otherwise; two each keep a parallel run from swamping the machine.
  setenv("LP_NUM_THREADS", "2", 0);
  PinGraphicsDrivers();
  if (!std::getenv("PUZZLEBOX_DATA_DIR")) {
    auto dir = std::filesystem::temp_directory_path() / ("puzzlebox-tests-" + std::to_string(getpid()));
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

}  // namespace testmain
