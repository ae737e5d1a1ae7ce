#pragma once
// MS-NRBF, the .NET binary serialisation stream: the record kinds of a plain object graph
// (classes, strings, arrays, primitives, references, libraries). Method calls and returns
// are not part of what we read or write.
//
// Reading builds a Document: every object of the stream by id, plus the root id. The reader
// trusts nothing in the input: every length is checked against the bytes that are left before
// anything is allocated, nesting is limited, and a damaged stream is an error, never a crash.
// What a stream may make the reader hold is bounded by its size: at most 1 MiB plus 32 bytes
// for each byte of input; a stream that describes more is refused.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// Bytes one value of a fixed-size primitive takes; 0 for Char and Decimal (variable size).
int PrimitiveSize(PrimitiveType type);

struct MemberInfo {
  std::string name;
  // Without type information (the *WithMembers records) every value arrives as a record, as
  // if the member were of type Object.
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitiveType = PrimitiveType::Null;  // Primitive and PrimitiveArray members
  std::string className;                              // SystemClass and Class members
};

struct ClassInfo {
  std::string name;
  std::int32_t libraryId = 0;  // 0 for system classes
  bool hasTypes = false;
  std::vector<MemberInfo> members;
};

// One member value or array element.
struct Value {
  enum class Kind : std::uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::Null;  // Primitive
  std::int32_t reference = 0;                // Reference: the id of the object
  std::uint32_t nullCount = 1;               // Null inside arrays: a run of this many nulls
  // Fixed-size primitives: the little-endian bit pattern. Char and Decimal: the index of their
  // text (UTF-8, Decimal in its text form) in Document::texts.
  std::uint64_t bits = 0;

  bool IsNull() const { return kind == Kind::Null; }
  bool AsBool() const { return bits != 0; }
  std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
};

struct Object {
  enum class Kind : std::uint8_t { String, Class, PrimitiveArray, ValueArray };
  Kind kind = Kind::String;
  std::string string;                               // String: UTF-8 as stored
  std::shared_ptr<const ClassInfo> classInfo;       // Class
  std::vector<Value> members;                       // Class: one value per member, in member order
  PrimitiveType elementType = PrimitiveType::Null;  // PrimitiveArray
  std::int64_t length = 0;                          // arrays: element count (all dimensions)
  std::vector<std::uint8_t> raw;                    // PrimitiveArray: the elements as stored
  std::vector<Value> elements;                      // ValueArray: null runs kept as one entry
};

struct Document {
  std::int32_t rootId = 0;
  std::unordered_map<std::int32_t, std::string> libraries;
  std::unordered_map<std::int32_t, Object> objects;
  std::vector<std::string> texts;  // of Char and Decimal values

  const Object* Find(std::int32_t id) const;
  std::string_view Text(const Value& value) const;  // of a Char or Decimal value
};

struct ReadResult {
  std::optional<Document> document;
  std::string error;  // why the stream was refused, with the byte offset
};

// Parses one stream from the header to its MessageEnd record. Bytes after MessageEnd are
// ignored, as the .NET reader does.
ReadResult Read(std::span<const std::uint8_t> bytes);

// Builds a stream record by record. The caller is responsible for the order of the records
// and for the ids; the writer only encodes.
class Writer {
 public:
  void Header(std::int32_t rootId);
  void Library(std::int32_t libraryId, std::string_view name);
  void ClassWithMembersAndTypes(std::int32_t objectId, std::string_view className, std::span<const MemberInfo> members,
                                std::int32_t libraryId);
  void String(std::int32_t objectId, std::string_view text);               // BinaryObjectString
  void Reference(std::int32_t objectId);                                   // MemberReference
  void Null();                                                             // ObjectNull
  void BoolArray(std::int32_t objectId, const std::vector<bool>& values);  // ArraySinglePrimitive
  void MessageEnd();

  // Member values of primitive members, written inline without a record.
  void Bool(bool value);
  void Int32(std::int32_t value);

  const std::vector<std::uint8_t>& Bytes() const { return bytes; }
  std::vector<std::uint8_t> Take() { return std::move(bytes); }

 private:
  void Byte(std::uint8_t value);
  void LengthPrefixed(std::string_view text);
  void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }

  std::vector<std::uint8_t> bytes;
};

}  // namespace nrbf
