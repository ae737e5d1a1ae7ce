#pragma once
// The ten interface languages. The value is what GameData.language stores; the name, followed
// by ".json", is the language's file in the assets' "localization" folder.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum LanguageFiles : std::int32_t {
  english = 0,
  spanish = 1,
  portuguese = 2,
  deutsch = 3,
  italian = 4,
  french = 5,
  russian = 6,
  indonesian = 7,
  vietnamese = 8,
  maalay = 9,
};

inline constexpr int LanguageCount = 10;

inline constexpr std::array<std::string_view, LanguageCount> LanguageNames = {
    "english", "spanish", "portuguese", "deutsch",    "italian",
    "french",  "russian", "indonesian", "vietnamese", "maalay"};

// The enumeration name of a language value; empty for a value outside 0..9 (a damaged save).
inline std::string_view GetLanguageName(std::int32_t language) {
  if (language < 0 || language >= LanguageCount) return {};
  return LanguageNames[static_cast<std::size_t>(language)];
}

// The file name of a language: its name + ".json". A value outside 0..9 gives ".json", which
// names no file, so loading it ends as a missing file.
inline std::string GetLanguageFileName(std::int32_t language) {
  return std::string(GetLanguageName(language)) + ".json";
}
