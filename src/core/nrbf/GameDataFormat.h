#pragma once
// The save file's layout of GameData on MS-NRBF.
//
// Written as .NET's BinaryFormatter writes the record: header (root 1), the library (id 2),
// the class "Derazu_Rezidi.GameData" with its 18 members and their types, the member values
// (strings as BinaryObjectString, ObjectNull, or MemberReference when the same text was
// already written), the bool array after the class, MessageEnd.
//
// Read tolerantly: any library name, strings in any of their three forms, members in any
// order, unknown members skipped, missing members (or members of another type) left at their
// defaults. A stream whose root is not a GameData is refused.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameData.h"

namespace nrbf {

inline constexpr std::string_view kGameDataClassName = "Derazu_Rezidi.GameData";

// "<name>, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
std::string LibraryFullName(std::string_view libraryName);

// The members of GameData in file order, for code that walks the record field by field.
struct GameDataField {
  enum class Kind { Bool, Int32, String, BoolArray };
  const char* name;
  Kind kind;
  bool GameData::*boolField = nullptr;
  std::int32_t GameData::*intField = nullptr;
  NullableString GameData::*stringField = nullptr;
  std::optional<std::vector<bool>> GameData::*boolArrayField = nullptr;
};
std::span<const GameDataField> GameDataFields();

std::vector<std::uint8_t> WriteGameData(const GameData& data, std::string_view libraryName);

struct GameDataReadResult {
  std::optional<GameData> data;
  std::string error;  // why the bytes hold no GameData
};
GameDataReadResult ReadGameData(std::span<const std::uint8_t> bytes);

}  // namespace nrbf
