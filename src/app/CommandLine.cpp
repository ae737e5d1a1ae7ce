/*
 * Checks the program's arguments against a table of options and keeps the accepted ones as text by
 * name. Parse walks argv once: it finds the row, takes the value that the row's kind asks for and
 * stores it after Valid has agreed; the first problem fills error and ends the parse. Count and
 * Size convert the stored text with the same functions that Valid used, so for an option of their
 * kind the conversion succeeds again. Usage prints from the same table, so a new row appears there
 * by itself.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string>

namespace app {
namespace {

using Value = Option::Value;

// Names carry their dashes because Parse compares them with the word as typed. GameOptions hands
// out a view of this array, so it must live as long as the program.
constexpr Option kGameOptions[] = {
    {"--data-dir", Value::Text, "DIR", "the player's data folder"},
    {"--content-server", Value::Text, "URL", "the picture server (also PUZZLEBOX_CONTENT_SERVER)"},
    {"--promotion-server", Value::Text, "URL", "the in-house promotion's server (also PUZZLEBOX_PROMOTION_SERVER)"},
    {"--headless", Value::None, "", "no window"},
    {"--size", Value::Size, "WxH", "screen size in pixels"},
    {"--frames", Value::Count, "N", "stop after N frames of 1/60 s"},
    {"--screenshot", Value::Text, "FILE", "save the last frame as PNG"},
    {"--trace", Value::None, "", "log each screen with its buttons and the next piece (app/ScreenTrace.h)"},
    {"--jigsaw", Value::Text, "FILE", "play one picture as a jigsaw; nothing is stored"},
    {"--difficulty", Value::Count, "N", "with --jigsaw: the difficulty index"},
    {"--autoplay", Value::None, "", "with --jigsaw or --spot: play by itself through the pointer"},
    {"--screenshot-dir", Value::Text, "DIR", "with --jigsaw or --spot: screenshots of the play"},
    {"--spot", Value::Pair, "A B", "play two pictures as a spot-the-difference board; nothing is stored"},
};

std::optional<int> ParseCount(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "12a" is refused because end
  // falls short. Empty text and numbers too large for an int set error, and "-3" is read but
  // refused as negative.
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// No window or screen is larger than this on a side.
constexpr int kLargestSide = 16384;

std::optional<glm::ivec2> ParseSize(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  // "1280x720" splits into 1280 and 720. A second x stays in the height part, so "1x2x3" fails on
  // "2x3".
  std::optional<int> width = ParseCount(text.substr(0, x)), height = ParseCount(text.substr(x + 1));
  if (!width || !height || *width == 0 || *height == 0) return std::nullopt;
  if (*width > kLargestSide || *height > kLargestSide) return std::nullopt;
  return glm::ivec2{*width, *height};
}

bool Valid(Option::Value kind, std::string_view value) {
  switch (kind) {
    case Option::Value::None: return true;
    case Option::Value::Text: return !value.empty();
    case Option::Value::Count: return ParseCount(value).has_value();
    case Option::Value::Size: return ParseSize(value).has_value();
    case Option::Value::Pair: {
      const std::size_t cut = value.find('\n');
      // Neither half may be empty: for "a" and a newline, cut is 1 and the size 2, so cut + 1 < 2
      // fails.
      return cut != std::string_view::npos && cut > 0 && cut + 1 < value.size();
    }
  }
  return false;
}

std::string Expected(Option::Value kind) {
  switch (kind) {
    case Option::Value::Count: return "a whole number";
    case Option::Value::Size: return "a size such as 1280x720 (at most " + std::to_string(kLargestSide) + " a side)";
    case Option::Value::Pair: return "two values";
    default: return "a value";
  }
}

}  // namespace

std::span<const Option> GameOptions() { return kGameOptions; }

std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv, std::span<const Option> options,
                                              std::string& error) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::optional<std::string_view> inlineValue;
    // Cut at the first equals sign, so a value may contain more of them. A word without the
    // leading dashes is not split and appears whole in the error.
    if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
      inlineValue = arg.substr(equals + 1);
      arg = arg.substr(0, equals);
    }
    const Option* option = nullptr;
    for (const Option& candidate : options)
      if (arg == candidate.name) option = &candidate;
    if (!option) {
      error = std::string(arg.starts_with("-") ? "unknown option " : "unexpected word ") + std::string(arg);
      return std::nullopt;
    }
    // arg has lost its "=VALUE" by now, so "--size=1x1 --size 2x2" also counts as given twice.
    if (line.Has(arg)) {
      error = "option " + std::string(arg) + " given twice";
      return std::nullopt;
    }
    std::string value;
    if (option->value == Option::Value::None) {
      if (inlineValue) {
        error = "option " + std::string(arg) + " takes no value";
        return std::nullopt;
      }
    } else if (option->value == Option::Value::Pair) {
      // Both words must exist: i + 2 is the index of the second one, so it has to be below argc.
      // The "=" form cannot carry two values and is refused.
      if (inlineValue || i + 2 >= argc) {
        error = "option " + std::string(arg) + " needs two values";
        return std::nullopt;
      }
      // Joined by a newline, the mark at which Valid looks for the cut.
      value = std::string(argv[i + 1]) + "\n" + argv[i + 2];
      i += 2;
    } else if (inlineValue) {
      value = std::string(*inlineValue);
    } else if (i + 1 < argc) {
      // The next word is taken whatever it looks like: "--data-dir --headless" makes "--headless"
      // the folder and sets no switch.
      value = argv[++i];
    } else {
      error = "option " + std::string(arg) + " needs " + Expected(option->value);
      return std::nullopt;
    }
    if (!Valid(option->value, value)) {
      error = "option " + std::string(arg) + " needs " + Expected(option->value) + ", not \"" + value + "\"";
      return std::nullopt;
    }
    line.values.emplace(std::string(arg), std::move(value));
  }
  return line;
}

std::string CommandLine::Usage(std::string_view program, std::span<const Option> options) {
  std::string usage = "usage: " + std::string(program) + " [options]\n";
  for (const Option& option : options) {
    std::string left = std::string("  ") + option.name;
    if (option.value != Option::Value::None) left += std::string(" ") + option.placeholder;
    // Pads the left column to 28 characters. A longer one is not cut; the space added below still
    // parts it from the help.
    if (left.size() < 28) left.resize(28, ' ');
    usage += left + " " + option.help + "\n";
  }
  return usage;
}

// The map's std::less<> lets find take a string_view without building a string.
bool CommandLine::Has(std::string_view name) const { return values.find(name) != values.end(); }

std::string CommandLine::Text(std::string_view name, std::string_view fallback) const {
  auto found = values.find(name);
  // The fallback is for an absent option; a switch that was given returns its stored empty text.
  return found == values.end() ? std::string(fallback) : found->second;
}

int CommandLine::Count(std::string_view name, int fallback) const {
  auto found = values.find(name);
  // The fallback also covers an option whose stored text is not a count, such as a Text option
  // asked for by mistake.
  return found == values.end() ? fallback : ParseCount(found->second).value_or(fallback);
}

glm::ivec2 CommandLine::Size(std::string_view name, glm::ivec2 fallback) const {
  auto found = values.find(name);
  return found == values.end() ? fallback : ParseSize(found->second).value_or(fallback);
}

}  // namespace app
