#pragma once
// Opens a link in the system browser or store; for binding to a button with the link as its
// argument.
#include <string>

#include "engine/scene/Behaviour.h"

class GameAppController : public engine::Behaviour {
 public:
  void RequestURL(const std::string& url);
};
