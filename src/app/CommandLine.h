#pragma once
// The game's command line: every option in one table (GameOptions()), read by one parser.
//
// An option is "--name" alone, or "--name VALUE" / "--name=VALUE" for one that takes a value
// ("--name A B" for a pair; Text() gives "A\nB").
// A name not in the table, a missing or malformed value, a value given to a plain switch, a
// word that is no option, or an option given twice, refuse the whole command line: the caller
// prints the error and the usage and stops. Add an option by adding a row to the table.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace app {

struct Option {
  // a switch; any text; a whole number >= 0; WxH; two texts (two words, "--name A B")
  enum class Value { None, Text, Count, Size, Pair };
  const char* name;  // "--frames"
  Value value;
  const char* placeholder;  // "N" (shown in the usage; empty for a switch)
  const char* help;         // one line
};

// The options of the `puzzlebox` executable.
std::span<const Option> GameOptions();

class CommandLine {
 public:
  // Null, with `error` set, when the command line is refused.
  static std::optional<CommandLine> Parse(int argc, const char* const* argv, std::span<const Option> options,
                                          std::string& error);
  // "usage: PROGRAM [options]" and one line per option.
  static std::string Usage(std::string_view program, std::span<const Option> options);

  bool Has(std::string_view name) const;
  std::string Text(std::string_view name, std::string_view fallback = {}) const;
  int Count(std::string_view name, int fallback) const;
  glm::ivec2 Size(std::string_view name, glm::ivec2 fallback) const;

 private:
  std::map<std::string, std::string, std::less<>> values;  // name -> value ("" for a switch)
};

}  // namespace app
