// Entry point of the game's tests: the hub gets the game's calls (every manager in start-up
// order), then the tests run as every test binary runs them (run_tests.h).
#include <string_view>

#include "app/HubCalls.h"
#include "engine/log/Log.h"
#include "run_tests.h"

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

}  // namespace

int main(int argc, char** argv) {
  ::testing::UnitTest::GetInstance()->listeners().Append(new HubOrderListener);
  GameManager::calls = app::GameHubCalls();
  return testmain::RunAllTests(argc, argv);
}
