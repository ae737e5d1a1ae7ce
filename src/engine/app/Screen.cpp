/*
 * Keeps one size for the whole process, unlocked; readers get the last accepted one by value.
 */
#include "engine/app/Screen.h"

namespace engine {

namespace {
glm::ivec2 current = Screen::kDefaultSize;
}  // namespace

glm::ivec2 Screen::Size() { return current; }

void Screen::SetSize(glm::ivec2 size) {
  if (size.x >= 1 && size.y >= 1) current = size;
}

void Screen::Reset() { current = kDefaultSize; }

}  // namespace engine
