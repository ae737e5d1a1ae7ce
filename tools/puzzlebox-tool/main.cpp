// puzzlebox-tool: the command-line companion of the game (save inspector, content tools...).
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Command.h"

namespace tool {
namespace {
// Keeps a table of subcommands by name, which Registration objects fill during start-up and from
// which main picks the one to run.
struct Entry {
  std::string usage;
  CommandFn run;
};
// A static inside the function is built on first use, so registrations in other files can run in
// whatever order the program starts them.
std::map<std::string, Entry>& Commands() {
  static std::map<std::string, Entry> commands;
  return commands;
}
}  // namespace

Registration::Registration(const char* name, const char* usage, CommandFn run) { Commands()[name] = Entry{usage, run}; }

}  // namespace tool

int main(int argc, char** argv) {
  auto& commands = tool::Commands();
  if (argc < 2 || commands.find(argv[1]) == commands.end()) {
    std::fprintf(stderr, "usage: puzzlebox-tool COMMAND [ARGS...]\ncommands:\n");
    for (const auto& [name, entry] : commands) std::fprintf(stderr, "  %s %s\n", name.c_str(), entry.usage.c_str());
    return argc < 2 ? 2 : 1;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  return commands[argv[1]].run(args);
}
