#pragma once
// Subcommands of puzzlebox-tool register themselves from their own file:
//   static const tool::Registration reg{"save", "show FILE | write JSON FILE", &RunSave};
#include <string>
#include <vector>

namespace tool {

using CommandFn = int (*)(const std::vector<std::string>& args);

struct Registration {
  Registration(const char* name, const char* usage, CommandFn run);
};

}  // namespace tool
