/*
 * Feeds settings from the shipped file, from literal JSON and from a missing file through the
 * getters, and checks both the value returned and the number of errors logged. Bad input never
 * stops the game here: a getter gives its fallback or a clamped value, and the log tells of it.
 * ApplyToEngine copies values into static engine state, and the environment is shared by the whole
 * process too, so the tests that touch them set them anew for each case. Overrides come last,
 * applied to settings already parsed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Settings.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

namespace {

TEST(SettingsTest, ShippedFileHoldsTheLinksAndTitle) {
  // The capture starts before the load, so that complaints made while reading the file count as
  // well.
  engine::LogCapture log;
  app::Settings settings = app::Settings::Load();
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(settings.GetString("appTitle"), "Puzzle Box");
  for (const char* key : {"contentServerBaseUrl", "promotionServerBaseUrl", "storePageUrl", "moreAppsUrl",
                          "privacyPolicyUrl", "websiteUrl"}) {
    SCOPED_TRACE(key);
    // Searching backwards from position 0 can match only at the very start, so 0 means the value
    // begins with the prefix; a value without it gives npos.
    EXPECT_EQ(settings.GetString(key).rfind("https://", 0), 0u);
  }
  EXPECT_EQ(settings.GetInt("maxPictureWidth"), 8192);
}

// The engine's settings are read: the default easing and the picture size limit.
TEST(SettingsTest, EngineSettingsSetTheDefaultEasingAndThePictureLimit) {
  engine::ScopedLogEcho quietLog;
  const struct {
    const char* json;
    engine::Ease ease;
    int width, height;
    // Errors expected from parsing and applying together. A refused value costs one error and
    // leaves the engine as it was; an absent key costs none.
    std::size_t errors;
  } cases[] = {
      {R"({"defaultEasing": "InOutBack", "maxPictureWidth": 640, "maxPictureHeight": 480})", engine::Ease::InOutBack,
       640, 480, 0},
      {R"({"defaultEasing": "Wobbly"})", engine::Ease::OutQuad, 8192, 8192, 1},
      {R"({"defaultEasing": "Unset"})", engine::Ease::OutQuad, 8192, 8192, 1},
      {R"({"maxPictureWidth": 0, "maxPictureHeight": 480})", engine::Ease::OutQuad, 8192, 8192, 1},
      {R"({"maxPictureWidth": 100000, "maxPictureHeight": 480})", engine::Ease::OutQuad, 8192, 8192, 1},
      {R"({})", engine::Ease::OutQuad, 8192, 8192, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Both values outlive a round. Without this reset the easing and the 640 by 480 limit of the
    // first case would still be there in the second.
    engine::Tween::defaultEase = engine::Ease::OutQuad;
    engine::ImageCodec::SetSizeLimit(8192, 8192);
    engine::LogCapture log;
    app::Settings::Parse(c.json).ApplyToEngine();
    EXPECT_EQ(engine::Tween::defaultEase, c.ease);
    // Width and height stand or fall together: a width of 0 or 100000 beside a good height of 480
    // leaves both at 8192, with a single error for the pair.
    EXPECT_EQ(engine::ImageCodec::MaxWidth(), c.width);
    EXPECT_EQ(engine::ImageCodec::MaxHeight(), c.height);
    EXPECT_EQ(log.Errors().size(), c.errors);
  }
  engine::LogCapture log;
  // The cases end with the defaults in force, so this shows that the shipped file keeps them and
  // is accepted without a complaint.
  app::Settings::Load().ApplyToEngine();
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(engine::Tween::defaultEase, engine::Ease::OutQuad);
  EXPECT_EQ(engine::ImageCodec::MaxWidth(), 8192);
}

TEST(SettingsTest, DamagedOrMissingInputFallsBackAndLogs) {
  engine::ScopedLogEcho quietLog;
  // The last two texts are valid JSON, but the top level must be an object, so they are refused
  // like the broken ones.
  for (const char* text : {"", "{", "[1,2]", "\"appTitle\""}) {
    SCOPED_TRACE(text);
    engine::LogCapture log;
    app::Settings settings = app::Settings::Parse(text);
    EXPECT_EQ(settings.GetString("appTitle", "fallback"), "fallback");
    // The one error comes from parsing; asking the resulting settings for an absent key adds none.
    EXPECT_EQ(log.Errors().size(), 1u);
  }
  engine::LogCapture log;
  app::Settings missing = app::Settings::LoadFile("no-such-settings.json");
  EXPECT_FALSE(missing.Has("appTitle"));
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(SettingsTest, WrongTypeGivesTheFallbackAndOverridesReplace) {
  engine::ScopedLogEcho quietLog;
  app::Settings settings = app::Settings::Parse(R"({"title": 3, "limit": "big", "ratio": 1, "on": "yes"})");
  // Begun after the parse, so only the getters' complaints are counted: title, limit and on have
  // the wrong type, ratio does not, which makes three.
  engine::LogCapture log;
  EXPECT_EQ(settings.GetString("title", "x"), "x");
  EXPECT_EQ(settings.GetInt("limit", 7), 7);
  EXPECT_DOUBLE_EQ(settings.GetNumber("ratio"), 1.0);  // a whole number is a number too
  EXPECT_TRUE(settings.GetBool("on", true));
  EXPECT_EQ(log.Errors().size(), 3u);

  // An override may change the type as well: the number 3 gives way to a string, and the getter
  // then accepts it.
  settings.Set("title", "Puzzles");
  EXPECT_EQ(settings.GetString("title"), "Puzzles");
}

TEST(SettingsTest, VolumesStayBetweenSilenceAndFullScale) {
  engine::ScopedLogEcho quietLog;
  struct Case {
    const char* json;
    float expected;
    std::size_t errors;
  };
  // A number out of range is clamped to the nearer end and logged, so 1.5 gives 1. A value that is
  // no number gives the fallback 0.8 and is logged too, while an absent key gives 0.8 silently.
  // The ends 0 and 1 are accepted as they are.
  const Case cases[] = {
      {R"({"v": 0.5})", 0.5f, 0},  {R"({"v": 0})", 0.0f, 0},      {R"({"v": 1})", 1.0f, 0}, {R"({"v": 1.5})", 1.0f, 1},
      {R"({"v": -0.2})", 0.0f, 1}, {R"({"v": "loud"})", 0.8f, 1}, {R"({})", 0.8f, 0},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(app::Settings::Parse(c.json).GetVolume("v", 0.8f), c.expected) << c.json;
    EXPECT_EQ(log.Errors().size(), c.errors) << c.json;
  }
  // the shipped mix: music well under the effects
  const app::Settings shipped = app::Settings::Load();
  // The fallbacks are set against the comparison: if either key were absent, music at 2 or effects
  // at -1 would make it fail, even after clamping.
  EXPECT_LT(shipped.GetVolume("musicVolume", 2.0f), shipped.GetVolume("effectsVolume", -1.0f));
}

}  // namespace

namespace {

// Local play and tests point the game at another content server.
TEST(SettingsTest, ContentServerOverrides) {
  struct Case {
    const char* environment;  // null: unset
    std::vector<const char*> arguments;
    const char* expected;  // null: the command line is refused
  };
  // The order of precedence is command line, then environment, then file; the case with both
  // overrides expects the one from the command line. The option takes its value as the next
  // argument or after an equals sign.
  const Case cases[] = {
      {nullptr, {}, "https://shipped.example"},
      {"http://127.0.0.1:8000", {}, "http://127.0.0.1:8000"},
      {nullptr, {"--content-server", "http://127.0.0.1:9"}, "http://127.0.0.1:9"},
      {nullptr, {"--content-server=https://b.example"}, "https://b.example"},
      {"http://127.0.0.1:8000", {"--frames", "3", "--content-server", "http://localhost:1"}, "http://localhost:1"},
      {nullptr, {"--content-server"}, nullptr},  // no value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected ? c.expected : "refused");
    // The variable is set or cleared in every round, so that no case inherits the one before.
    if (c.environment)
      setenv("PUZZLEBOX_CONTENT_SERVER", c.environment, 1);
    else
      unsetenv("PUZZLEBOX_CONTENT_SERVER");
    app::Settings settings = app::Settings::Parse(R"({"contentServerBaseUrl": "https://shipped.example"})");
    // The first entry stands for the program's name, as in a real argument list.
    std::vector<const char*> argv = {"puzzlebox"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::string error;
    auto line = app::CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), app::GameOptions(), error);
    // A refused command line yields no result, so there is nothing to apply to the settings.
    if (!c.expected) {
      EXPECT_FALSE(line);
      continue;
    }
    ASSERT_TRUE(line) << error;
    settings.ApplyOverrides(*line);
    EXPECT_EQ(settings.GetString("contentServerBaseUrl"), c.expected);
  }
  // Later tests in the same process must not find the variable set.
  unsetenv("PUZZLEBOX_CONTENT_SERVER");
}

}  // namespace
