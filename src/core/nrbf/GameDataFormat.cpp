/*
 * Converts a GameData record to and from an MS-NRBF stream, driven by one table of its members.
 * WriteGameData walks the table twice, first for the class description and then for the values, so
 * both come out in the same order. ReadGameData lets Read parse the whole stream, then matches the
 * class's members to the table by name and passes each match to Assign. Texts and the flag array
 * are objects with ids, while booleans and integers stand directly among the member values.
 */
#include "core/nrbf/GameDataFormat.h"

#include <array>
#include <map>

#include "core/nrbf/Nrbf.h"

namespace nrbf {
namespace {

using Kind = GameDataField::Kind;

// This and the next three builders set the one member pointer that fits the kind and leave the
// others null, so code must switch on kind before it uses a pointer.
GameDataField Bool(const char* name, bool GameData::*field) {
  return {name, Kind::Bool, field, nullptr, nullptr, nullptr};
}
GameDataField Int(const char* name, std::int32_t GameData::*field) {
  return {name, Kind::Int32, nullptr, field, nullptr, nullptr};
}
GameDataField Text(const char* name, NullableString GameData::*field) {
  return {name, Kind::String, nullptr, nullptr, field, nullptr};
}
GameDataField Flags(const char* name, std::optional<std::vector<bool>> GameData::*field) {
  return {name, Kind::BoolArray, nullptr, nullptr, nullptr, field};
}

// The order here is the order in the file, and the names are what a reader matches on. Changing a
// name makes the value stored under the old one be skipped as unknown.
const std::array<GameDataField, 18> kFields = {
    Bool("sound_state", &GameData::sound_state),
    Bool("music_state", &GameData::music_state),
    Int("age_group", &GameData::age_group),
    Int("difficulty", &GameData::difficulty),
    Text("level_completed", &GameData::level_completed),
    Int("timesPlayed", &GameData::timesPlayed),
    Int("coins", &GameData::coins),
    Text("dailyBonusTime", &GameData::dailyBonusTime),
    Int("dailyBonusNumber", &GameData::dailyBonusNumber),
    Bool("showRateUs", &GameData::showRateUs),
    Bool("showWelcome", &GameData::showWelcome),
    Int("dinoPeiceRecieved", &GameData::dinoPeiceRecieved),
    Int("language", &GameData::language),
    Int("inHouseAdNumber", &GameData::inHouseAdNumber),
    Text("inHouseFileId", &GameData::inHouseFileId),
    Text("inHouseAdURL", &GameData::inHouseAdURL),
    Bool("isInHouseAdClicked", &GameData::isInHouseAdClicked),
    Flags("sceneBackGroundLocked", &GameData::sceneBackGroundLocked),
};

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

// Gives the type description the class record needs. A string needs no more than its binary type;
// the other kinds also name a primitive type.
MemberInfo TypeOf(const GameDataField& field) {
  MemberInfo info;
  info.name = field.name;
  switch (field.kind) {
    case Kind::Bool:
      info.binaryType = BinaryType::Primitive;
      info.primitiveType = PrimitiveType::Boolean;
      break;
    case Kind::Int32:
      info.binaryType = BinaryType::Primitive;
      info.primitiveType = PrimitiveType::Int32;
      break;
    case Kind::String: info.binaryType = BinaryType::String; break;
    case Kind::BoolArray:
      info.binaryType = BinaryType::PrimitiveArray;
      info.primitiveType = PrimitiveType::Boolean;
      break;
  }
  return info;
}

// Reads one member value into `data`. Returns false only when the stream is inconsistent
// (a reference to an object that is not there); a value of another type is left alone.
bool Assign(const Document& doc, const GameDataField& field, const Value& value, GameData& data, std::string& error) {
  // Stays null unless the value is a reference, so the string and array cases below also use it to
  // tell whether there is an object to read.
  const Object* target = nullptr;
  if (value.kind == Value::Kind::Reference) {
    target = doc.Find(value.reference);
    if (!target) {
      error = std::string("member ") + field.name + " refers to a missing object";
      return false;
    }
  }
  switch (field.kind) {
    case Kind::Bool:
      if (value.kind == Value::Kind::Primitive && value.type == PrimitiveType::Boolean)
        data.*field.boolField = value.AsBool();
      break;
    case Kind::Int32:
      if (value.kind == Value::Kind::Primitive && value.type == PrimitiveType::Int32)
        data.*field.intField = value.AsInt32();
      break;
    case Kind::String:
      // A null in the stream becomes an absent text, which is kept apart from an empty one.
      if (value.IsNull())
        data.*field.stringField = std::nullopt;
      else if (target && target->kind == Object::Kind::String)
        data.*field.stringField = target->string;
      break;
    case Kind::BoolArray:
      if (value.IsNull()) {
        data.*field.boolArrayField = std::nullopt;
      } else if (target && target->kind == Object::Kind::PrimitiveArray &&
                 target->elementType == PrimitiveType::Boolean) {
        std::vector<bool> flags(target->raw.size());
        // The raw bytes hold one byte per flag, and any byte other than 0 counts as true.
        for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = target->raw[i] != 0;
        data.*field.boolArrayField = std::move(flags);
      }
      break;
  }
  return true;
}

}  // namespace

std::string LibraryFullName(std::string_view libraryName) {
  return std::string(libraryName) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

std::span<const GameDataField> GameDataFields() { return kFields; }

std::vector<std::uint8_t> WriteGameData(const GameData& data, std::string_view libraryName) {
  std::vector<MemberInfo> members;
  members.reserve(kFields.size());
  for (const auto& field : kFields) members.push_back(TypeOf(field));

  Writer out;
  out.Header(kRootId);
  out.Library(kLibraryId, LibraryFullName(libraryName));
  out.ClassWithMembersAndTypes(kRootId, kGameDataClassName, members, kLibraryId);

  // Ids are handed out in the order objects are first met, as .NET does.
  std::int32_t nextId = kLibraryId + 1;
  // The library has id 2, so the first new text gets 3. If the next text is equal, it is written
  // as a reference to 3, and the following new text gets 4.
  std::map<std::string, std::int32_t, std::less<>> written;  // texts already in the stream
  std::int32_t arrayId = 0;
  for (const auto& field : kFields) {
    switch (field.kind) {
      case Kind::Bool: out.Bool(data.*field.boolField); break;
      case Kind::Int32: out.Int32(data.*field.intField); break;
      case Kind::String: {
        const NullableString& text = data.*field.stringField;
        if (!text) {
          out.Null();
        } else if (auto it = written.find(*text); it != written.end()) {
          out.Reference(it->second);
        } else {
          written.emplace(*text, nextId);
          out.String(nextId++, *text);
        }
        break;
      }
      case Kind::BoolArray:
        if (!(data.*field.boolArrayField)) {
          out.Null();
        } else {
          // Only a reference goes among the member values; the id is taken now and the array
          // itself follows after the last member. With two different texts before it (ids 3 and
          // 4), the array is 5.
          arrayId = nextId++;
          out.Reference(arrayId);
        }
        break;
    }
  }
  // 0 is never handed out as an id, so it means the array was null and no record is due. The table
  // has a single array member, which is why one id is enough.
  if (arrayId != 0) out.BoolArray(arrayId, *data.sceneBackGroundLocked);
  out.MessageEnd();
  return out.Take();
}

GameDataReadResult ReadGameData(std::span<const std::uint8_t> bytes) {
  GameDataReadResult result;
  ReadResult stream = Read(bytes);
  if (!stream.document) {
    result.error = stream.error;
    return result;
  }
  const Document& doc = *stream.document;
  // The lookup waits until the whole stream is read, so it does not matter where in the stream the
  // root stands.
  const Object* root = doc.Find(doc.rootId);
  if (!root || root->kind != Object::Kind::Class) {
    result.error = "the stream's root is not an object";
    return result;
  }
  if (root->classInfo->name != kGameDataClassName) {
    result.error = "the stream holds a " + root->classInfo->name + ", not a GameData";
    return result;
  }
  GameData data;
  // Marks the members already matched: if the stream names one twice, the first counts and the
  // second is ignored.
  std::array<bool, kFields.size()> seen{};
  const auto& members = root->classInfo->members;
  for (std::size_t i = 0; i < members.size(); ++i) {
    for (std::size_t f = 0; f < kFields.size(); ++f) {
      if (seen[f] || members[i].name != kFields[f].name) continue;
      seen[f] = true;
      // Returns with the error set and result.data still empty, so a half-filled record never
      // reaches the caller.
      if (!Assign(doc, kFields[f], root->members[i], data, result.error)) return result;
      break;
    }
  }
  result.data = std::move(data);
  return result;
}

}  // namespace nrbf
