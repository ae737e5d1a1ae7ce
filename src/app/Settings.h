#pragma once
// The game's settings: one flat JSON object in data/settings.json (server base URLs, store and
// policy links, the app title, size limits...). App code reads them once at start-up and hands
// the values to the game's fields. A missing or damaged file, a missing key or a value of the
// wrong type never stops the game: the caller's fallback is used and the problem is logged.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

class CommandLine;

class Settings {
 public:
  Settings() = default;

  // Reads data/settings.json from the assets folder.
  static Settings Load();
  // Reads a settings file. On failure the settings are empty (every Get returns its fallback).
  static Settings LoadFile(const std::filesystem::path& file);
  // Parses settings text; anything but a JSON object gives empty settings.
  static Settings Parse(std::string_view text);

  bool Has(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  long long GetInt(std::string_view key, long long fallback = 0) const;
  double GetNumber(std::string_view key, double fallback = 0.0) const;
  bool GetBool(std::string_view key, bool fallback = false) const;
  // A volume from 0 to 1 ("musicVolume", "effectsVolume"); a number outside is clamped and logged.
  float GetVolume(std::string_view key, float fallback = 1.0f) const;

  // Replaces one value (command line and environment overrides).
  void Set(std::string_view key, nlohmann::json value);

  // The overrides of local play and tests: the environment variable PUZZLEBOX_CONTENT_SERVER,
  // then the option "--content-server URL" of the command line, replace "contentServerBaseUrl";
  // PUZZLEBOX_PROMOTION_SERVER and "--promotion-server" replace "promotionServerBaseUrl" the
  // same way. Whether a URL is fetched at all is its client's check.
  void ApplyOverrides(const CommandLine& line);

  // Hands the engine its settings: "defaultEasing" (an easing name, such as "OutQuad") becomes
  // the easing of every tween that names none, and "maxPictureWidth" × "maxPictureHeight" the
  // largest picture decoding accepts. A missing, unknown or non-positive value keeps the
  // engine's own (logged when it is there but unusable).
  void ApplyToEngine() const;

 private:
  const nlohmann::json* Find(std::string_view key) const;

  nlohmann::json values = nlohmann::json::object();
};

}  // namespace app
