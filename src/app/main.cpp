// Puzzle Box: start-up of the game on the desktop.
#include <cstdio>

#include "engine/log/Log.h"

int main(int, char**) {
  engine::Log::Message("Puzzle Box v" PB_VERSION);
  return 0;
}
