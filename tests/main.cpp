// Entry point of the game's tests: the hub gets the game's calls (every manager in start-up
// order), then the tests run as every test binary runs them (run_tests.h).
#include "app/HubCalls.h"
#include "run_tests.h"

int main(int argc, char** argv) {
  GameManager::calls = app::GameHubCalls();
  return testmain::RunAllTests(argc, argv);
}
