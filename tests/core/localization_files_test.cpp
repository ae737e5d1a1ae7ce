// The shipped language files: each one loads cleanly, holds a text for every key the screens
// ask for, and is in precomposed form.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include "core/LanguageFiles.h"
#include "core/LocalizationManager.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace {

// Every key a screen asks for: number words and title of the parental gate, the press-and-hold
// banner, promotion and rate dialogs, settings, level grid, unlocks, picker, permission screen,
// and the title of each mode button.
const char* const RequiredKeys[] = {
    "Zero",
    "One",
    "Two",
    "Three",
    "Four",
    "Five",
    "Six",
    "Seven",
    "Eight",
    "Nine",
    "grown_up",
    "please_enter_number",
    "press_for",
    "seconds_to_open",
    "quit_question",
    "now",
    "later",
    "never",
    "trynewgame",
    "yes",
    "like_the_game",
    "please_rate",
    "music",
    "sound",
    "settings",
    "privacy_policy",
    "terms_of_use",
    "age",
    "size",
    "delete",
    "please_wait_downloading",
    "unlock",
    "play",
    "nextPuzzle",
    "unlock_scene",
    "access_denied",
    "go_to_setting",
    "allow_camera",
    "allow_storage",
    "mode_fantasy",
    "mode_underwater",
    "mode_kids",
    "mode_animals",
    "mode_winter",
    "mode_coloring",
    "mode_halloween",
    "mode_vehicles",
    "mode_space",
    "mode_cute",
    "mode_love",
    "mode_dino",
    "mode_photos",
    "mode_daily",
    "mode_spot",
    "mode_builder",
    "quit_question",
    "parents_corner",
    "corner_built",
    "saved_scenes",
    "delete_all",
    "delete_all_question",
    "reset_progress",
    "reset_question",
    "reset_sure",
    "corner_stored",
    "corner_private",
    "size_kb",
    "size_mb",
    "decimal_separator",
};

std::string SourceAssets() { return std::string(PB_TEST_SOURCE_DIR) + "/data"; }

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Decodes UTF-8; false on any malformed, overlong or surrogate sequence.
bool DecodeUtf8(std::string_view text, std::u32string& out) {
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    char32_t code = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    out.push_back(code);
    i += length;
  }
  return true;
}

class LanguageFileTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    oldAssets = engine::Files::AssetsFolder();
    engine::Files::SetAssetsFolder(SourceAssets());
  }
  void TearDown() override { engine::Files::SetAssetsFolder(oldAssets); }
  std::filesystem::path oldAssets;
};

TEST_P(LanguageFileTest, LoadsWithoutErrorAndHasATextForEveryKey) {
  LocalizationManager local;
  engine::LogCapture log;
  local.LoadLocalizedText(GetLanguageFileName(GetParam()));

  EXPECT_TRUE(log.Errors().empty());
  for (const char* key : RequiredKeys) EXPECT_NE(local.GetLocalizedValue(key), "") << key;
}

TEST_P(LanguageFileTest, HoldsOnlyKnownKeys) {
  std::set<std::string> known(std::begin(RequiredKeys), std::end(RequiredKeys));
  auto file = nlohmann::json::parse(ReadWhole(SourceAssets() + "/localization/" + GetLanguageFileName(GetParam())));
  for (const auto& item : file.at("items"))
    EXPECT_TRUE(known.count(item.at("key").get<std::string>())) << item.at("key");
}

// Every letter of these ten languages has a precomposed form, so text in NFC holds no combining
// diacritical mark; a decomposed Vietnamese or Russian text would hold several.
TEST_P(LanguageFileTest, IsValidUtf8InPrecomposedForm) {
  std::string text = ReadWhole(SourceAssets() + "/localization/" + GetLanguageFileName(GetParam()));
  ASSERT_FALSE(text.empty());
  std::u32string codes;
  ASSERT_TRUE(DecodeUtf8(text, codes));
  EXPECT_NE(codes.front(), U'\uFEFF') << "byte order mark";
  for (char32_t code : codes)
    EXPECT_FALSE(code >= 0x0300 && code <= 0x036F)
        << "combining mark U+" << std::hex << static_cast<std::uint32_t>(code);
}

// The font SetFont gives a language (entry 1 of the font list for Russian, entry 0 otherwise)
// draws every character of that language's texts.
TEST_P(LanguageFileTest, ItsFontDrawsEveryCharacter) {
  auto fonts = nlohmann::json::parse(ReadWhole(SourceAssets() + "/catalogues/fonts.json"));
  ASSERT_EQ(fonts.at("fonts").size(), 2u);
  const std::string fontPath = SourceAssets() + "/" + fonts["fonts"][GetParam() == russian ? 1 : 0].get<std::string>();
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 32);
  ASSERT_NE(font, nullptr) << TTF_GetError();

  auto file = nlohmann::json::parse(ReadWhole(SourceAssets() + "/localization/" + GetLanguageFileName(GetParam())));
  for (const auto& item : file.at("items")) {
    std::u32string codes;
    ASSERT_TRUE(DecodeUtf8(item.at("value").get<std::string>(), codes));
    for (char32_t code : codes) {
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, code))
          << item.at("key") << ": U+" << std::hex << static_cast<std::uint32_t>(code);
    }
  }
  TTF_CloseFont(font);
  TTF_Quit();
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageFileTest, ::testing::Range(0, LanguageCount),
                         [](const auto& info) { return std::string(GetLanguageName(info.param)); });

TEST(LanguageFileDecoderTest, RejectsMalformedAndFindsDecomposedText) {
  std::u32string codes;
  EXPECT_FALSE(DecodeUtf8("\xC3", codes));          // cut short
  EXPECT_FALSE(DecodeUtf8("\xC0\xAF", codes));      // overlong
  EXPECT_FALSE(DecodeUtf8("\xED\xA0\x80", codes));  // surrogate
  codes.clear();
  ASSERT_TRUE(DecodeUtf8("e\xCC\x81", codes));  // e + combining acute
  EXPECT_EQ(codes, U"e\u0301");
}

}  // namespace
