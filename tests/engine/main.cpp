// Entry point of the engine's tests. This binary links the engine library alone: a test here
// that needs anything of the game does not link.
#include "run_tests.h"

int main(int argc, char** argv) { return testmain::RunAllTests(argc, argv); }
