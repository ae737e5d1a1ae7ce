#pragma once
// Subcommands of puzzlebox-tool register themselves from their own file:
//   static const tool::Registration reg{"save", "show FILE | write JSON FILE", &RunSave};
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace tool {

// A path named on the command line, made absolute from the working folder, for engine::Files
// (which takes relative paths inside the game's data folder). Empty when it cannot be made.
inline std::filesystem::path FromWorkingFolder(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? std::filesystem::path() : absolute;
}

using CommandFn = int (*)(const std::vector<std::string>& args);

struct Registration {
  Registration(const char* name, const char* usage, CommandFn run);
};

}  // namespace tool
