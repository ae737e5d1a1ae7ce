// puzzlebox-tool save: look into a save file, or write one by hand.
//   save show FILE         prints the record as one JSON object (member names as stored)
//   save write JSON FILE   writes the record of a JSON file (missing members get their defaults)
#include <cstdio>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "app/Settings.h"
#include "core/GameData.h"
#include "core/nrbf/GameDataFormat.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace {

using nrbf::GameDataField;
using Json = nlohmann::ordered_json;

// Converts between the game's binary save record and JSON through one field table, GameDataFields,
// which gives each member's name, kind and place in GameData. Show reads a save, turns it into
// JSON with ToJson and prints it; Write parses JSON, checks it with FromJson and replaces the save
// only when all of it was accepted. Null stands for an unset string or array in both directions,
// so what Show prints has the form Write takes. Failures go through Fail and exit with 1, wrong
// usage with 2.
int Fail(const std::string& message) {
  std::fprintf(stderr, "puzzlebox-tool save: %s\n", message.c_str());
  return 1;
}

// The whole file; nothing when it is missing or is no plain readable file (the engine logs why).
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  const std::filesystem::path absolute = tool::FromWorkingFolder(path);
  if (absolute.empty()) return std::nullopt;
  return engine::Files::ReadText(absolute);
}

Json ToJson(const GameData& data) {
  Json json = Json::object();
  for (const auto& field : nrbf::GameDataFields()) {
    // Indexing creates the member as null, so an unset string or array still appears in the
    // output.
    Json& value = json[field.name];
    switch (field.kind) {
      case GameDataField::Kind::Bool: value = data.*field.boolField; break;
      case GameDataField::Kind::Int32: value = data.*field.intField; break;
      case GameDataField::Kind::String:
        if (const auto& text = data.*field.stringField) value = *text;
        break;
      case GameDataField::Kind::BoolArray:
        if (const auto& flags = data.*field.boolArrayField) {
          // Makes a set but empty list print as [] instead of null, which would mean unset.
          value = Json::array();
          for (bool flag : *flags) value.push_back(flag);
        }
        break;
    }
  }
  return json;
}

bool AsInt32(const Json& value, std::int32_t& out) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // Unsigned values are tested on their own because the largest, 18446744073709551615, would turn
  // into -1 as a signed 64-bit number and pass the range test.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(kMax)) return false;
    out = static_cast<std::int32_t>(number);
    return true;
  }
  // A number written with a decimal point is refused even when whole: 3.0 is stored as a float.
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  if (number < kMin || number > kMax) return false;
  out = static_cast<std::int32_t>(number);
  return true;
}

// Fills `data` from a JSON object; false with `error` set when a member is unknown or of the
// wrong type.
bool FromJson(const Json& json, GameData& data, std::string& error) {
  if (!json.is_object()) {
    error = "the JSON is not an object";
    return false;
  }
  const auto fields = nrbf::GameDataFields();
  // The loop follows the JSON, not the table, so a member that is not mentioned keeps what data
  // already held.
  for (const auto& item : json.items()) {
    const std::string& key = item.key();  // named, so that the lambda below can take it
    const auto& value = item.value();
    const GameDataField* field = nullptr;
    for (const auto& f : fields)
      if (key == f.name) field = &f;
    if (!field) {
      error = "unknown member \"" + key + "\"";
      return false;
    }
    // Returns false whatever the message, so a case can set the error and leave in one statement.
    // Members handled before the bad one stay changed, so data must be dropped after a failure.
    const auto reject = [&](const char* expected) {
      error = "member \"" + key + "\" must be " + expected;
      return false;
    };
    switch (field->kind) {
      case GameDataField::Kind::Bool:
        if (!value.is_boolean()) return reject("true or false");
        data.*field->boolField = value.get<bool>();
        break;
      case GameDataField::Kind::Int32:
        if (!AsInt32(value, data.*field->intField)) return reject("a 32-bit integer");
        break;
      case GameDataField::Kind::String:
        if (value.is_null())
          data.*field->stringField = std::nullopt;
        else if (value.is_string())
          data.*field->stringField = value.get<std::string>();
        else
          return reject("a string or null");
        break;
      case GameDataField::Kind::BoolArray: {
        if (value.is_null()) {
          data.*field->boolArrayField = std::nullopt;
          break;
        }
        if (!value.is_array()) return reject("an array of true/false, or null");
        // Collected apart, so a wrong element leaves the member itself untouched.
        std::vector<bool> flags;
        for (const auto& flag : value) {
          if (!flag.is_boolean()) return reject("an array of true/false, or null");
          flags.push_back(flag.get<bool>());
        }
        data.*field->boolArrayField = std::move(flags);
        break;
      }
    }
  }
  return true;
}

int Show(const std::filesystem::path& file) {
  const std::optional<std::string> content = ReadFile(file);
  if (!content) return Fail("cannot read " + file.string());
  const auto result = nrbf::ReadGameData({reinterpret_cast<const std::uint8_t*>(content->data()), content->size()});
  if (!result.data) return Fail(file.string() + " holds no readable save: " + result.error);
  // By default dump throws on text that is not valid UTF-8; with replace, such bytes come out as a
  // replacement character.
  const std::string text = ToJson(*result.data).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::printf("%s\n", text.c_str());
  return 0;
}

int Write(const std::filesystem::path& jsonFile, const std::filesystem::path& file) {
  const std::optional<std::string> content = ReadFile(jsonFile);
  if (!content) return Fail("cannot read " + jsonFile.string());
  // With exceptions off, bad JSON comes back as a discarded value, which the next line turns into
  // an error message.
  const Json json = Json::parse(*content, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return Fail(jsonFile.string() + " is not valid JSON");
  GameData data;
  std::string error;
  if (!FromJson(json, data, error)) return Fail(jsonFile.string() + ": " + error);

  const auto settings = app::Settings::LoadFile(engine::Files::AssetPath("settings.json"));
  // The writer needs a library name beside the data; the settings supply it, and the second
  // argument is the fallback.
  const std::string library = settings.GetString("saveLibraryName", "Assembly-CSharp");
  const auto bytes = nrbf::WriteGameData(data, library);
  const std::filesystem::path target = tool::FromWorkingFolder(file);
  if (target.empty() || !engine::Files::ReplaceAtomically(target, bytes)) return Fail("cannot write " + file.string());
  return 0;
}

int RunSave(const std::vector<std::string>& args) {
  // Sends the engine's log to standard error, so its reason for a failed read appears beside the
  // message from Fail.
  engine::Log::SetEchoToStderr(true);
  if (args.size() == 2 && args[0] == "show") return Show(args[1]);
  if (args.size() == 3 && args[0] == "write") return Write(args[1], args[2]);
  std::fprintf(stderr, "usage: puzzlebox-tool save show FILE | save write JSON FILE\n");
  return 2;
}

const tool::Registration registration{"save", "show FILE | write JSON FILE", &RunSave};

}  // namespace
