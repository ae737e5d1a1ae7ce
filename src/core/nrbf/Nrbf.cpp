/*
 * Parses an MS-NRBF byte stream into a Document and writes such streams record by record. Read
 * hands the bytes to a Parser, whose Run loops over the top-level records; ReadObject,
 * ReadClassBody and ReadValueRecord call each other for nested ones. An object is stored in the
 * document under its id and its holder keeps just that id, so a reference may point to something
 * that comes later. Failures travel as ParseError up to Read, which turns them into text. The
 * Writer appends records in the order its methods are called and leaves ids and order to the
 * caller.
 */
#include "core/nrbf/Nrbf.h"

#include <cstring>
#include <limits>
#include <utility>

namespace nrbf {

// Bytes one value takes in the stream. 0 stands for types without a fixed width, such as Char and
// Decimal, and makes ReadPrimitiveElements walk an array instead of skipping it by size.
int PrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    default: return 0;
  }
}

// The pointer leads into the document's own map, so it must not outlive the document. Null means
// that no object has this id, which the parser does not check for references.
const Object* Document::Find(std::int32_t id) const {
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

std::string_view Document::Text(const Value& value) const {
  // For these two types bits is an index into texts; for the other types it holds the value
  // itself, so it must not be used as an index.
  const bool hasText = value.kind == Value::Kind::Primitive &&
                       (value.type == PrimitiveType::Char || value.type == PrimitiveType::Decimal);
  return hasText && value.bits < texts.size() ? std::string_view(texts[value.bits]) : std::string_view();
}

// [SECTION] Reader

namespace {

// Deep enough for any real object graph written by .NET (nesting comes only from inline class
// members); shallow enough that the stack is never at risk.
constexpr int kMaxDepth = 64;
// Bounds the loops in ReadBinaryArray that read one length, and perhaps one lower bound, for each
// dimension.
constexpr std::int32_t kMaxRank = 32;
// What the reader may hold: a fixed allowance plus this much for each byte of input.
constexpr std::size_t kBaseBudget = 1 << 20;
// An input of 1,000 bytes may thus use 1,048,576 + 32,000 = 1,080,576 bytes.
constexpr std::size_t kBudgetPerByte = 32;
// What one entry of a hash map costs beyond its value.
constexpr std::size_t kNodeOverhead = 32;

// Thrown by FailAt and caught in Read, so it does not leave this source; offset is the byte the
// message is about.
struct ParseError {
  std::string message;
  std::size_t offset;
};

// Records that define an object (with an id), wherever they stand.
bool IsObjectRecord(RecordType type) {
  switch (type) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: return true;
    default: return false;
  }
}

// The type codes run from 1 to 18, with 4 left unassigned by the format.
bool IsValidPrimitive(std::uint8_t code) { return code >= 1 && code <= 18 && code != 4; }

class Parser {
 public:
  explicit Parser(std::span<const std::uint8_t> input)
      : data(input), budget(kBaseBudget + kBudgetPerByte * input.size()) {}

  // Reads the header, then libraries and objects in whatever order they come, until MessageEnd.
  // Bytes after that record are not looked at; a stream without it fails when the bytes run out.
  Document Run() {
    if (ReadRecordType() != RecordType::SerializedStreamHeader) FailAt(0, "the stream has no header");
    doc.rootId = I32();
    I32();  // header id: not used
    const std::int32_t major = I32();
    const std::int32_t minor = I32();
    if (major != 1 || minor != 0) Fail("unknown format version");
    for (;;) {
      const std::size_t at = pos;
      const RecordType type = ReadRecordType();
      if (type == RecordType::MessageEnd) return std::move(doc);
      if (type == RecordType::BinaryLibrary)
        ReadLibrary();
      else if (IsObjectRecord(type))
        ReadObject(type);
      else
        FailAt(at, "unexpected record " + std::to_string(static_cast<int>(type)) + " at the top level");
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& message) { FailAt(pos, message); }
  [[noreturn]] void FailAt(std::size_t at, const std::string& message) { throw ParseError{message, at}; }

  // pos never passes the end of the data, because each step forward is checked first, so this
  // cannot wrap around.
  std::size_t Left() const { return data.size() - pos; }

  // Accounts for memory the document is about to hold.
  void Charge(std::size_t bytes) {
    if (bytes > budget) Fail("the stream describes more than it holds");
    budget -= bytes;
  }

  // Compares with what is left instead of adding to pos, so a huge count cannot overflow the sum.
  void Need(std::size_t count) {
    if (count > Left()) Fail("the stream ends too early");
  }

  std::uint8_t U8() {
    Need(1);
    return data[pos++];
  }

  // Puts the value together low byte first, whatever the byte order of the machine: 2C 01 00 00
  // gives 44 + 1 * 256 = 300.
  std::uint64_t Fixed(int size) {
    Need(static_cast<std::size_t>(size));
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint64_t{data[pos + i]} << (8 * i);
    pos += static_cast<std::size_t>(size);
    return value;
  }

  std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Fixed(4))); }

  // A count that must not be negative and whose items, each at least `minBytes` long, must fit
  // in what is left of the stream.
  std::int32_t Count(std::size_t minBytes, const char* what) {
    // Remembered before the read, so that an error points at the count and not past it.
    const std::size_t at = pos;
    const std::int32_t count = I32();
    if (count < 0) FailAt(at, std::string("negative ") + what);
    if (minBytes > 0 && static_cast<std::uint64_t>(count) * minBytes > Left())
      FailAt(at, std::string(what) + " larger than the stream");
    return count;
  }

  RecordType ReadRecordType() { return static_cast<RecordType>(U8()); }

  // 7 bits of length per byte, low bits first, at most 5 bytes, at most 2^31 - 1.
  std::string LengthPrefixed() {
    const std::size_t at = pos;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      const std::uint8_t b = U8();
      // Four bytes have given 28 bits, so the fifth may add just 3 to stay within 31. The test
      // also refuses a fifth byte with its continuation bit set, which is what ends the loop at
      // the latest here.
      if (i == 4 && b > 0x07) FailAt(at, "bad string length");
      // AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
      length |= std::uint32_t{b & 0x7Fu} << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    if (length > Left()) FailAt(at, "string longer than the stream");
    // Comes before the string is built, so a refused length costs no memory.
    Charge(length);
    std::string text(reinterpret_cast<const char*>(data.data() + pos), length);
    pos += length;
    return text;
  }

  // One UTF-8 encoded character, as .NET writes a Char.
  std::string Utf8Char() {
    const std::size_t at = pos;
    const std::uint8_t lead = U8();
    // The lead byte tells how many bytes follow: E2 matches the three-byte pattern, so E2 82 AC
    // reads two more.
    int extra = 0;
    if (lead < 0x80)
      extra = 0;
    else if ((lead & 0xE0) == 0xC0)
      extra = 1;
    else if ((lead & 0xF0) == 0xE0)
      extra = 2;
    else if ((lead & 0xF8) == 0xF0)
      extra = 3;
    else
      FailAt(at, "bad character");
    std::string text(1, static_cast<char>(lead));
    for (int i = 0; i < extra; ++i) {
      const std::uint8_t b = U8();
      // Each following byte must have the form 10xxxxxx; otherwise the character is cut short and
      // the next field would be misread.
      if ((b & 0xC0) != 0x80) FailAt(at, "bad character");
      text.push_back(static_cast<char>(b));
    }
    return text;
  }

  PrimitiveType ReadPrimitiveType() {
    const std::size_t at = pos;
    const std::uint8_t code = U8();
    if (!IsValidPrimitive(code)) FailAt(at, "unknown primitive type " + std::to_string(code));
    return static_cast<PrimitiveType>(code);
  }

  // Primitive types that can stand as a value of a member or an array element.
  PrimitiveType ReadValuePrimitiveType() {
    const std::size_t at = pos;
    const PrimitiveType type = ReadPrimitiveType();
    // Both are known type codes, but neither has a plain value that could be read here.
    if (type == PrimitiveType::Null || type == PrimitiveType::String) FailAt(at, "primitive type not allowed here");
    return type;
  }

  // One primitive value; the text of a Char or Decimal is kept only when `keepText`.
  Value Primitive(PrimitiveType type, bool keepText = true) {
    Value value;
    value.kind = Value::Kind::Primitive;
    value.type = type;
    if (type == PrimitiveType::Char || type == PrimitiveType::Decimal) {
      // Read even when it is not kept, because only reading it moves pos to the next value.
      std::string text = type == PrimitiveType::Char ? Utf8Char() : LengthPrefixed();
      if (keepText) {
        Charge(sizeof(std::string));
        // The index the text gets from the push_back on the next line; the two must stay in this
        // order.
        value.bits = doc.texts.size();
        doc.texts.push_back(std::move(text));
      }
    } else {
      value.bits = Fixed(PrimitiveSize(type));
    }
    return value;
  }

  void ReadLibrary() {
    const std::size_t at = pos;
    const std::int32_t id = I32();
    std::string name = LengthPrefixed();
    Charge(sizeof(std::string) + kNodeOverhead);
    if (!doc.libraries.emplace(id, std::move(name)).second) FailAt(at, "library id used twice");
  }

  // Registers an object under its id, which must be new in the stream. The caller passes the
  // offset of the record's type byte, so a duplicate is reported where its record begins.
  Object& NewObject(std::size_t at, std::int32_t id, Object::Kind kind) {
    Charge(sizeof(Object) + kNodeOverhead);
    auto [it, added] = doc.objects.try_emplace(id);
    if (!added) FailAt(at, "object id " + std::to_string(id) + " used twice");
    it->second.kind = kind;
    return it->second;
  }

  // Any record that may stand as a value: a member of a non-primitive type, an array element.
  Value ReadValueRecord(bool inArray) {
    for (;;) {
      const std::size_t at = pos;
      const RecordType type = ReadRecordType();
      Value value;
      switch (type) {
        // A library may be declared just before the value that needs it. It is no value itself, so
        // the loop goes on to the next record.
        case RecordType::BinaryLibrary: ReadLibrary(); continue;
        case RecordType::ObjectNull: return value;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          // A class member takes exactly one value, while a run stands for several.
          if (!inArray) FailAt(at, "null run outside an array");
          const std::int64_t count =
              type == RecordType::ObjectNullMultiple256 ? std::int64_t{U8()} : std::int64_t{I32()};
          // A run of 0 would not bring ReadValueElements any further, and a negative one would
          // turn into a huge count in the cast below.
          if (count <= 0) FailAt(at, "empty null run");
          value.nullCount = static_cast<std::uint32_t>(count);
          return value;
        }
        case RecordType::MemberReference:
          value.kind = Value::Kind::Reference;
          value.reference = I32();
          return value;
        case RecordType::MemberPrimitiveTyped: return Primitive(ReadValuePrimitiveType());
        default:
          if (!IsObjectRecord(type)) FailAt(at, "unexpected record " + std::to_string(static_cast<int>(type)));
          value.kind = Value::Kind::Reference;
          // The nested object is read to its end and stored under its own id; the holder gets a
          // reference, just as if the object stood elsewhere.
          value.reference = ReadObject(type);
          return value;
      }
    }
  }

  // Reads the object record whose type byte was just read; returns its id.
  std::int32_t ReadObject(RecordType type) {
    // The type byte is already consumed, so the record began one byte back.
    const std::size_t at = pos - 1;
    // Counted down again only on success; a failure abandons the whole parser, so the count no
    // longer matters.
    if (++depth > kMaxDepth) FailAt(at, "objects nested too deeply");
    std::int32_t id = 0;
    switch (type) {
      case RecordType::BinaryObjectString: {
        id = I32();
        std::string text = LengthPrefixed();
        NewObject(at, id, Object::Kind::String).string = std::move(text);
        break;
      }
      case RecordType::ClassWithId: {
        id = I32();
        const std::int32_t metadataId = I32();
        // This record has no member list of its own and borrows that of an earlier class record.
        // Only records that bring a list are entered in classInfos, so the id must name one of
        // those, not another borrower.
        auto model = classInfos.find(metadataId);
        if (model == classInfos.end()) FailAt(at, "class id refers to nothing");
        ReadClassBody(at, id, model->second);
        break;
      }
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: {
        Charge(sizeof(ClassInfo) + kNodeOverhead);
        auto info = std::make_shared<ClassInfo>();
        id = I32();
        info->name = LengthPrefixed();
        // A name takes at least its length byte, so more members than bytes left cannot be true.
        const std::int32_t memberCount = Count(1, "member count");
        for (std::int32_t i = 0; i < memberCount; ++i) {
          Charge(sizeof(MemberInfo));
          // The list grows as names are really read, each charged first, instead of being sized
          // from the claimed count.
          info->members.emplace_back().name = LengthPrefixed();
        }
        info->hasTypes =
            type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
        if (info->hasTypes) ReadMemberTypes(*info);
        // The system variants carry no library id; reading one there would swallow the start of
        // the member values.
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes)
          info->libraryId = I32();
        // Known from here on, so later records (even the members of this one) can use it.
        if (!classInfos.emplace(id, info).second) FailAt(at, "object id " + std::to_string(id) + " used twice");
        ReadClassBody(at, id, std::move(info));
        break;
      }
      case RecordType::ArraySinglePrimitive: {
        id = I32();
        // No minimum size is given, as the element type comes only after the length;
        // ReadPrimitiveElements makes the check. Reading the length in its own statement also
        // fixes the order, which function arguments would not.
        const std::int32_t length = Count(0, "array length");
        ReadPrimitiveElements(at, id, ReadValuePrimitiveType(), length);
        break;
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        id = I32();
        // The length cannot be held against the bytes left, because a few bytes of null run can
        // stand for many elements.
        ReadValueElements(at, id, Count(0, "array length"));
        break;
      }
      case RecordType::BinaryArray: id = ReadBinaryArray(at); break;
      default: FailAt(at, "not an object record");
    }
    --depth;
    return id;
  }

  // Needs two passes: the stream lists the type codes of all members first, then the extra details
  // in the same order for those that have any.
  void ReadMemberTypes(ClassInfo& info) {
    for (auto& member : info.members) {
      const std::size_t at = pos;
      const std::uint8_t code = U8();
      if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
        FailAt(at, "unknown member type " + std::to_string(code));
      member.binaryType = static_cast<BinaryType>(code);
    }
    for (auto& member : info.members) ReadAdditionalInfo(member.binaryType, member);
  }

  void ReadAdditionalInfo(BinaryType binaryType, MemberInfo& member) {
    switch (binaryType) {
      case BinaryType::Primitive: member.primitiveType = ReadValuePrimitiveType(); break;
      case BinaryType::PrimitiveArray: member.primitiveType = ReadValuePrimitiveType(); break;
      case BinaryType::SystemClass: member.className = LengthPrefixed(); break;
      case BinaryType::Class:
        member.className = LengthPrefixed();
        // Not kept, but it has to be read to reach the next member's details.
        I32();  // library id
        break;
      default: break;
    }
  }

  void ReadClassBody(std::size_t at, std::int32_t id, std::shared_ptr<const ClassInfo> info) {
    // Every member value takes at least one byte, so the count bounds the allocation.
    if (info->members.size() > Left()) FailAt(at, "class larger than the stream");
    Charge(info->members.size() * sizeof(Value));
    // Values are gathered here first and the object is registered last, so objects nested in its
    // members enter the document before it. members[i] of the object belongs to members[i] of its
    // class.
    std::vector<Value> values;
    values.reserve(info->members.size());
    for (const auto& member : info->members) {
      // Only a primitive whose type the class has declared comes as a bare value. Anything else,
      // and every member of a class without types, starts with a record type byte.
      if (info->hasTypes && member.binaryType == BinaryType::Primitive)
        values.push_back(Primitive(member.primitiveType));
      else
        values.push_back(ReadValueRecord(false));
    }
    Object& object = NewObject(at, id, Object::Kind::Class);
    object.classInfo = std::move(info);
    object.members = std::move(values);
  }

  void ReadPrimitiveElements(std::size_t at, std::int32_t id, PrimitiveType type, std::int64_t length) {
    const std::size_t start = pos;
    const int size = PrimitiveSize(type);
    if (size > 0) {
      // Done in 64 bits, where a length below 2^31 times at most 8 bytes cannot overflow.
      if (static_cast<std::uint64_t>(length) * static_cast<std::uint64_t>(size) > Left())
        FailAt(at, "array larger than the stream");
      pos += static_cast<std::size_t>(length) * static_cast<std::size_t>(size);
    } else {
      // Char and Decimal: at least one byte each; walk them to find where the array ends.
      if (static_cast<std::uint64_t>(length) > Left()) FailAt(at, "array larger than the stream");
      for (std::int64_t i = 0; i < length; ++i) Primitive(type, false);
    }
    Charge(pos - start);
    Object& object = NewObject(at, id, Object::Kind::PrimitiveArray);
    object.elementType = type;
    object.length = length;
    // Keeps the elements as they stand in the stream, fixed-size values low byte first and texts
    // still encoded; length is the number of elements, not of bytes.
    object.raw.assign(data.begin() + static_cast<std::ptrdiff_t>(start),
                      data.begin() + static_cast<std::ptrdiff_t>(pos));
  }

  void ReadValueElements(std::size_t at, std::int32_t id, std::int64_t length) {
    std::vector<Value> elements;
    std::int64_t filled = 0;
    while (filled < length) {
      Value value = ReadValueRecord(true);
      // A null run is stored as one entry but fills several places. For a length of 5, a
      // reference, a run of 3 nulls and another reference bring filled to 1, 4 and 5 and leave 3
      // entries, so an index into elements is not an array index.
      const std::int64_t count = value.IsNull() ? value.nullCount : 1;
      if (count > length - filled) FailAt(at, "null run past the end of the array");
      filled += count;
      Charge(sizeof(Value));
      elements.push_back(value);
    }
    Object& object = NewObject(at, id, Object::Kind::ValueArray);
    object.length = length;
    object.elements = std::move(elements);
  }

  std::int32_t ReadBinaryArray(std::size_t at) {
    const std::int32_t id = I32();
    const std::uint8_t shape = U8();
    if (shape > 5) FailAt(at, "unknown array shape");
    const std::int32_t rank = I32();
    if (rank < 1 || rank > kMaxRank) FailAt(at, "bad array rank");
    // The product of all dimensions, 3 by 4 giving 12. It is checked after each factor, so both
    // factors stay below 2^31 and the 64-bit product cannot overflow.
    std::int64_t total = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      const std::int32_t length = Count(0, "array length");
      total *= length;
      if (total > std::numeric_limits<std::int32_t>::max()) FailAt(at, "array too large");
    }
    // Shapes 3 to 5 carry one lower bound for each dimension. They are read just to get past them
    // and are not kept.
    const bool hasLowerBounds = shape >= 3;
    if (hasLowerBounds)
      for (std::int32_t i = 0; i < rank; ++i) I32();
    const std::size_t typeAt = pos;
    const std::uint8_t code = U8();
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) FailAt(typeAt, "unknown element type");
    MemberInfo element;
    element.binaryType = static_cast<BinaryType>(code);
    ReadAdditionalInfo(element.binaryType, element);
    if (element.binaryType == BinaryType::Primitive)
      ReadPrimitiveElements(at, id, element.primitiveType, total);
    else
      ReadValueElements(at, id, total);
    return id;
  }

  // A view of the caller's bytes; the document copies what it needs and does not depend on them
  // afterwards.
  std::span<const std::uint8_t> data;
  std::size_t pos = 0;
  std::size_t budget;
  int depth = 0;
  Document doc;
  // Layouts by the id of the record that brought them. They are shared with the objects, so they
  // live on in the document after the parser is gone.
  std::unordered_map<std::int32_t, std::shared_ptr<const ClassInfo>> classInfos;
};

}  // namespace

ReadResult Read(std::span<const std::uint8_t> bytes) {
  ReadResult result;
  // The document is set only when Run returns, so after a failure it is empty and error says why.
  try {
    result.document = Parser(bytes).Run();
  } catch (const ParseError& error) {
    result.error = error.message + " (at byte " + std::to_string(error.offset) + ")";
  } catch (const std::bad_alloc&) {
    result.error = "out of memory";
  }
  return result;
}

// [SECTION] Writer

void Writer::Byte(std::uint8_t value) { bytes.push_back(value); }

void Writer::Int32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Low byte first, the order Fixed reads: 300 becomes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void Writer::Bool(bool value) { Byte(value ? 1 : 0); }

void Writer::LengthPrefixed(std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  // The body runs at least once, so an empty text still gets its one length byte, 0. A length of
  // 300 is written as AC 02: the low 7 bits with the continuation bit, then the rest.
  do {
    std::uint8_t b = length & 0x7F;
    length >>= 7;
    if (length != 0) b |= 0x80;
    Byte(b);
  } while (length != 0);
  bytes.insert(bytes.end(), text.begin(), text.end());
}

void Writer::Header(std::int32_t rootId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(-1);  // header id, as .NET writes it
  // This and the next number are the major and minor version; Run refuses anything but 1 and 0.
  Int32(1);
  Int32(0);
}

void Writer::Library(std::int32_t libraryId, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  Int32(libraryId);
  LengthPrefixed(name);
}

void Writer::ClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                      std::span<const MemberInfo> members, std::int32_t libraryId) {
  Record(RecordType::ClassWithMembersAndTypes);
  Int32(objectId);
  LengthPrefixed(className);
  Int32(static_cast<std::int32_t>(members.size()));
  // Three separate passes, since the format wants all names, then all type codes, then the
  // details, as ReadMemberTypes expects them. The values are not written here: the caller must add
  // one for each member, in this order, right after this call.
  for (const auto& member : members) LengthPrefixed(member.name);
  for (const auto& member : members) Byte(static_cast<std::uint8_t>(member.binaryType));
  for (const auto& member : members) {
    switch (member.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(member.primitiveType)); break;
      case BinaryType::SystemClass: LengthPrefixed(member.className); break;
      case BinaryType::Class:
        LengthPrefixed(member.className);
        Int32(libraryId);
        break;
      default: break;
    }
  }
  Int32(libraryId);
}

// The id must not have been used for another object of the stream, or reading it back fails.
void Writer::String(std::int32_t objectId, std::string_view text) {
  Record(RecordType::BinaryObjectString);
  Int32(objectId);
  LengthPrefixed(text);
}

// The object may be written before or after this record, as long as it is in the stream.
void Writer::Reference(std::int32_t objectId) {
  Record(RecordType::MemberReference);
  Int32(objectId);
}

void Writer::Null() { Record(RecordType::ObjectNull); }

void Writer::BoolArray(std::int32_t objectId, const std::vector<bool>& values) {
  Record(RecordType::ArraySinglePrimitive);
  Int32(objectId);
  // The length goes before the element type, the order in which ReadObject takes them; then one
  // byte follows for each flag.
  Int32(static_cast<std::int32_t>(values.size()));
  Byte(static_cast<std::uint8_t>(PrimitiveType::Boolean));
  for (bool value : values) Bool(value);
}

// Has to be the last record: Run stops here, and without it reading back fails at the end of the
// bytes.
void Writer::MessageEnd() { Record(RecordType::MessageEnd); }

}  // namespace nrbf
