/*
 * Keeps the settings as one JSON object and answers typed questions about it. Load, LoadFile and
 * Parse each hand on to the next, and a failure at any step leaves an empty object. The getters
 * share Find and treat an absent key as normal, while a value of the wrong type is logged before
 * the fallback is returned. Overrides write into the same object, so ApplyOverrides has to run
 * before the values are read.
 */
#include "app/Settings.h"

#include <cstdlib>
#include <optional>

#include "app/CommandLine.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace app {

Settings Settings::Load() { return LoadFile(engine::Files::AssetPath("settings.json")); }

Settings Settings::LoadFile(const std::filesystem::path& file) {
  std::optional<std::string> text = engine::Files::ReadText(file);
  if (!text) {
    engine::Log::Error("Settings: cannot read " + file.filename().string());
    return {};
  }
  return Parse(*text);
}

Settings Settings::Parse(std::string_view text) {
  Settings settings;
  // With exceptions off, damaged text gives a discarded value, which is not an object either, so
  // one test covers both bad syntax and a wrong top level.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) {
    engine::Log::Error("Settings: the settings are not a JSON object");
    return settings;
  }
  settings.values = std::move(parsed);
  return settings;
}

const nlohmann::json* Settings::Find(std::string_view key) const {
  // The pointer leads into `values`. A key holding JSON null counts as found, so Has is true and
  // the getters report a wrong type.
  auto it = values.find(key);
  return it == values.end() ? nullptr : &*it;
}

bool Settings::Has(std::string_view key) const { return Find(key) != nullptr; }

namespace {
void LogWrongType(std::string_view key, std::string_view wanted) {
  engine::Log::Error("Settings: \"" + std::string(key) + "\" is not a " + std::string(wanted));
}
}  // namespace

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  const nlohmann::json* value = Find(key);
  if (!value) return std::string(fallback);
  if (!value->is_string()) {
    LogWrongType(key, "text");
    return std::string(fallback);
  }
  return value->get<std::string>();
}

long long Settings::GetInt(std::string_view key, long long fallback) const {
  const nlohmann::json* value = Find(key);
  if (!value) return fallback;
  // A number written as 5.0 is refused here, while GetNumber takes 5 as well as 5.0.
  if (!value->is_number_integer()) {
    LogWrongType(key, "whole number");
    return fallback;
  }
  return value->get<long long>();
}

double Settings::GetNumber(std::string_view key, double fallback) const {
  const nlohmann::json* value = Find(key);
  if (!value) return fallback;
  if (!value->is_number()) {
    LogWrongType(key, "number");
    return fallback;
  }
  return value->get<double>();
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
  const nlohmann::json* value = Find(key);
  if (!value) return fallback;
  if (!value->is_boolean()) {
    LogWrongType(key, "yes/no value");
    return fallback;
  }
  return value->get<bool>();
}

float Settings::GetVolume(std::string_view key, float fallback) const {
  // The fallback passes through the range check as well. 1.5 becomes 1 and -0.2 becomes 0.
  const double volume = GetNumber(key, fallback);
  if (volume >= 0.0 && volume <= 1.0) return static_cast<float>(volume);
  engine::Log::Error("Settings: \"" + std::string(key) + "\" is outside 0 to 1; clamped");
  return volume > 1.0 ? 1.0f : 0.0f;
}

void Settings::Set(std::string_view key, nlohmann::json value) { values[std::string(key)] = std::move(value); }

void Settings::ApplyToEngine() const {
  // Asked first so that a missing key stays quiet; GetString would give an empty name, which would
  // be reported as an unknown easing.
  if (Has("defaultEasing")) {
    const std::string name = GetString("defaultEasing");
    if (std::optional<engine::Ease> ease = engine::ParseEase(name); ease && *ease != engine::Ease::Unset)
      engine::Tween::defaultEase = *ease;
    else
      engine::Log::Error("Settings: \"defaultEasing\" names no easing: \"" + name + "\"");
  }
  // The engine's present limits are the fallbacks, so one side can be set alone. Both are checked
  // before the cast to int, and one bad side discards the other too.
  const long long width = GetInt("maxPictureWidth", engine::ImageCodec::MaxWidth());
  const long long height = GetInt("maxPictureHeight", engine::ImageCodec::MaxHeight());
  constexpr long long kLargest = 1 << 15;
  if (width > 0 && height > 0 && width <= kLargest && height <= kLargest)
    engine::ImageCodec::SetSizeLimit(static_cast<int>(width), static_cast<int>(height));
  else
    engine::Log::Error("Settings: the picture size limit must be 1 to 32768 pixels each way");
}

void Settings::ApplyOverrides(const CommandLine& line) {
  struct Override {
    std::string_view key, variable, option;
  };
  constexpr Override overrides[] = {
      {"contentServerBaseUrl", "PUZZLEBOX_CONTENT_SERVER", "--content-server"},
      {"promotionServerBaseUrl", "PUZZLEBOX_PROMOTION_SERVER", "--promotion-server"},
  };
  for (const Override& o : overrides) {
    // The order decides who wins: the option is set after the variable and replaces it. An empty
    // variable counts as unset.
    if (const char* url = std::getenv(std::string(o.variable).c_str()); url && *url) Set(o.key, url);
    if (line.Has(o.option)) Set(o.key, line.Text(o.option));
  }
}

}  // namespace app
