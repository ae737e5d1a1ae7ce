// The MS-NRBF reader and the GameData mapping on hand-built streams: what a valid stream may
// look like beyond what we write ourselves, and what a hostile one must not be able to do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/nrbf/GameDataFormat.h"
#include "core/nrbf/Nrbf.h"
#include "save_vectors.h"

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Raw records, so a test can write what our writer never would.
struct Stream {
  // The stream so far, in file order. The methods below only append and return the object, so a
  // chain reads like the file itself; nothing checks that the records fit together, which is what
  // lets a test write a broken one.
  std::vector<std::uint8_t> bytes;

  Stream& U8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  Stream& Record(RecordType t) { return U8(static_cast<std::uint8_t>(t)); }
  // Little-endian, lowest byte first: 300 becomes 2C 01 00 00. The cast to unsigned makes -1 come
  // out as four FF bytes.
  Stream& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // The length prefix counts bytes, not characters, seven bits at a time from the lowest, with the
  // top bit set while more follow. For 200 it writes C8, then 01. The do-while still writes one
  // zero byte for an empty text.
  Stream& Text(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    do {
      U8(static_cast<std::uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
      n >>= 7;
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // Root object id, header id, then major and minor version, 1.0 here. The root id must match the
  // object that holds the save.
  Stream& Header(std::int32_t root = 1) {
    return Record(RecordType::SerializedStreamHeader).I32(root).I32(-1).I32(1).I32(0);
  }
  Stream& Library(std::int32_t id, std::string_view name) {
    return Record(RecordType::BinaryLibrary).I32(id).Text(name);
  }
  struct Member {
    std::string name;
    BinaryType type;
    // Written only for Primitive and PrimitiveArray members; for other types the default stays out
    // of the stream.
    PrimitiveType primitive = PrimitiveType::Null;
  };
  // The format groups its data: all names, then all type bytes, then the extra type information,
  // hence three loops. The member values are not written here; the test must append them
  // afterwards in the order of the list. The default library id matches Library(2, ...).
  Stream& Class(std::int32_t id, std::string_view name, const std::vector<Member>& members, std::int32_t library = 2) {
    Record(RecordType::ClassWithMembersAndTypes).I32(id).Text(name);
    I32(static_cast<std::int32_t>(members.size()));
    for (const auto& m : members) Text(m.name);
    for (const auto& m : members) U8(static_cast<std::uint8_t>(m.type));
    for (const auto& m : members)
      if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray)
        U8(static_cast<std::uint8_t>(m.primitive));
    return I32(library);
  }
  Stream& String(std::int32_t id, std::string_view s) { return Record(RecordType::BinaryObjectString).I32(id).Text(s); }
  Stream& Ref(std::int32_t id) { return Record(RecordType::MemberReference).I32(id); }
  Stream& End() { return Record(RecordType::MessageEnd); }
};

using M = Stream::Member;
// The value of such a member is four bare bytes, and one byte for kBool. Members made by kText and
// kObject take a whole record instead, such as String, Ref or a null.
const M kInt(const char* n) { return {n, BinaryType::Primitive, PrimitiveType::Int32}; }
const M kBool(const char* n) { return {n, BinaryType::Primitive, PrimitiveType::Boolean}; }
const M kText(const char* n) { return {n, BinaryType::String}; }
const M kObject(const char* n) { return {n, BinaryType::Object}; }

nrbf::GameDataReadResult Read(const Stream& s) { return nrbf::ReadGameData(s.bytes); }

// The lengths lie on both sides of each step: 127 is the most that fits in seven bits, 16383 in
// fourteen, 2097151 in twenty-one.
TEST(SaveCodecTest, StringLengthPrefixGrowsAtEachSevenBits) {
  struct Case {
    std::size_t length;
    std::size_t prefixBytes;
  };
  const Case cases[] = {{0, 1}, {1, 1}, {127, 1}, {128, 2}, {16383, 2}, {16384, 3}, {2097151, 3}, {2097152, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    GameData data;
    data.level_completed = save_test::Repeat("{}", c.length);
    const auto bytes = nrbf::WriteGameData(data, "Assembly-CSharp");
    // The first string of the record: BinaryObjectString with id 3, then its length prefix.
    const std::vector<std::uint8_t> mark = {6, 3, 0, 0, 0};
    auto at = std::search(bytes.begin(), bytes.end(), mark.begin(), mark.end());
    ASSERT_NE(at, bytes.end());
    // Skips the record type and the four id bytes, to the first byte of the prefix.
    at += 5;
    // Each byte with its top bit set means one more follows. Length 128 is stored as 80 01, so the
    // count ends at 2.
    std::size_t prefix = 1;
    while (*(at + static_cast<std::ptrdiff_t>(prefix) - 1) & 0x80) ++prefix;
    EXPECT_EQ(prefix, c.prefixBytes);

    const auto result = nrbf::ReadGameData(bytes);
    ASSERT_TRUE(result.data) << result.error;
    EXPECT_EQ(result.data->level_completed, data.level_completed);
  }
}

TEST(SaveCodecTest, EveryVectorRoundTrips) {
  for (const auto& v : save_test::SaveVectors()) {
    SCOPED_TRACE(v.name);
    // The library name differs from the one in the other tests, so the round trip also shows that
    // reading does not depend on it.
    const auto result = nrbf::ReadGameData(nrbf::WriteGameData(v.data, "Any.Library"));
    ASSERT_TRUE(result.data) << result.error;
    EXPECT_EQ(*result.data, v.data);
  }
}

TEST(SaveCodecTest, SameTextIsWrittenOnceAndReferenced) {
  GameData data;
  data.level_completed = "";
  data.dailyBonusTime = "";
  data.inHouseFileId = "";
  const auto bytes = nrbf::WriteGameData(data, "Assembly-CSharp");
  const auto doc = nrbf::Read(bytes);
  ASSERT_TRUE(doc.document);
  int strings = 0;
  // The comparison counts as 0 or 1, so the sum is the number of string objects in the stream.
  for (const auto& [id, object] : doc.document->objects) strings += object.kind == nrbf::Object::Kind::String;
  EXPECT_EQ(strings, 1);
  const auto& root = *doc.document->Find(1);
  // 4, 7 and 14 are positions in the order the writer puts the members; a member added before them
  // shifts these numbers.
  EXPECT_EQ(root.members[4].reference, root.members[7].reference);
  EXPECT_EQ(root.members[4].reference, root.members[14].reference);
}

TEST(SaveCodecTest, ReaderTakesMembersInAnyOrderSkipsUnknownAndDefaultsMissing) {
  // A library with a bare name; root id 7; members reordered, three unknown ones (an Int32, an
  // Object holding a nested class with its own string, an object array of a null run, a second
  // object of that nested class through ClassWithId), and a
  // string referring to a text defined inside the unknown nested object.
  Stream s;
  s.Header(7).Library(5, "Kids.Game");
  s.Class(7, "Derazu_Rezidi.GameData",
          {kInt("language"), kInt("extra"), kObject("nested"), kText("dailyBonusTime"), kObject("list"),
           kObject("again"), kInt("coins"), kText("level_completed"), kBool("sound_state")},
          5);
  // Values follow in the order of the member list: language 6, then the unknown extra 123, which
  // must be read past to keep the rest aligned.
  s.I32(6).I32(123);
  // A system class record carries no library id, so the label's value follows straight after its
  // type byte.
  s.Record(RecordType::SystemClassWithMembersAndTypes).I32(8).Text("Other.Thing").I32(1).Text("label");
  s.U8(static_cast<std::uint8_t>(BinaryType::String));
  s.String(9, "shared");
  // dailyBonusTime points at string 9, which exists only inside the skipped nested object. The
  // reader must therefore record the objects it has no use for.
  s.Ref(9);
  s.Record(RecordType::ArraySingleObject).I32(10).I32(0x7FFFFFFF);
  s.Record(RecordType::ObjectNullMultiple).I32(0x7FFFFFFF);  // two billion nulls, no memory
  // ClassWithId borrows the member list of class 8, so just the new id, the id of that class and
  // the one value follow.
  s.Record(RecordType::ClassWithId).I32(12).I32(8).String(13, "second thing");
  s.I32(250);
  s.Ref(11);  // defined after the class
  s.U8(0);
  s.String(11, "{\"later\":true}").End();

  const auto result = Read(s);
  ASSERT_TRUE(result.data) << result.error;
  // Starts from the defaults and changes only what the stream holds, so the comparison also checks
  // that missing members keep their defaults.
  GameData expected;
  expected.language = 6;
  expected.dailyBonusTime = "shared";
  expected.coins = 250;
  expected.level_completed = "{\"later\":true}";
  expected.sound_state = false;
  EXPECT_EQ(*result.data, expected);
}

TEST(SaveCodecTest, ReaderTakesOtherValidShapesOfTheMembers) {
  // Members without type information (each value a record), the lock array as a BinaryArray,
  // a member of another type than ours (left at its default).
  Stream s;
  s.Header().Library(2, "Assembly-CSharp");
  // This record has no type table: the library id comes right after the names, and each value must
  // be a record that states its own type.
  s.Record(RecordType::ClassWithMembers).I32(1).Text("Derazu_Rezidi.GameData").I32(4);
  s.Text("coins").Text("music_state").Text("sceneBackGroundLocked").Text("difficulty").I32(2);
  s.Record(RecordType::MemberPrimitiveTyped).U8(static_cast<std::uint8_t>(PrimitiveType::Int32)).I32(42);
  s.Record(RecordType::MemberPrimitiveTyped).U8(static_cast<std::uint8_t>(PrimitiveType::Boolean)).U8(0);
  // Id 3, array kind 0 for a plain single array, one dimension, length 3; then the element type
  // and three bare bytes for true, false, true.
  s.Record(RecordType::BinaryArray).I32(3).U8(0).I32(1).I32(3);
  s.U8(static_cast<std::uint8_t>(BinaryType::Primitive)).U8(static_cast<std::uint8_t>(PrimitiveType::Boolean));
  s.U8(1).U8(0).U8(1);
  // difficulty gets a string here. It is read and dropped, and expected below leaves the field at
  // its default.
  s.String(4, "hard");
  s.End();

  const auto result = Read(s);
  ASSERT_TRUE(result.data) << result.error;
  GameData expected;
  expected.coins = 42;
  expected.music_state = false;
  expected.sceneBackGroundLocked = std::vector<bool>{true, false, true};
  EXPECT_EQ(*result.data, expected);
}

TEST(SaveCodecTest, ReaderRefusesDamagedOrHostileStreams) {
  // Writes a valid start up to the class record. Each case then appends the member values, and the
  // damage with them.
  const auto gameDataWith = [](const std::vector<M>& members) {
    Stream s;
    s.Header().Library(2, "L").Class(1, "Derazu_Rezidi.GameData", members);
    return s;
  };
  struct Case {
    const char* name;
    Stream stream;
    const char* error;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", Stream{}, "ends too early"});
  cases.push_back({"no MessageEnd", Stream().Header(), "ends too early"});
  // The third number is the major version, 2 instead of 1.
  cases.push_back(
      {"version 2", Stream().Record(RecordType::SerializedStreamHeader).I32(1).I32(-1).I32(2).I32(0).End(), "version"});
  cases.push_back({"root of another class",
                   Stream().Header().Library(2, "L").Class(1, "Other.Save", {kInt("coins")}).I32(3).End(),
                   "not a GameData"});
  cases.push_back({"root is a string", Stream().Header().String(1, "hi").End(), "not an object"});
  // The header names object 4 as the root, but the stream defines only object 1.
  cases.push_back({"root missing", Stream().Header(4).String(1, "hi").End(), "not an object"});
  cases.push_back({"unknown record", Stream().Header().U8(0x55).End(), "unexpected record"});
  cases.push_back({"method call", Stream().Header().Record(RecordType::MethodCall).End(), "unexpected record"});
  {
    Stream s = gameDataWith({kText("level_completed")});
    // FF FF FF 7F is a well-formed prefix of 28 set bits, 268435455 bytes, while only two bytes
    // follow.
    s.Record(RecordType::BinaryObjectString).I32(3).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).U8('x').End();
    cases.push_back({"string longer than the stream", s, "longer than the stream"});
  }
  {
    Stream s = gameDataWith({kText("level_completed")});
    s.Record(RecordType::BinaryObjectString).I32(3);
    // Five bytes of seven bits already cover a 32-bit length, so a fifth byte that announces a
    // sixth is an error whatever comes next.
    for (int i = 0; i < 5; ++i) s.U8(0xFF);
    s.U8(0x01).End();
    cases.push_back({"six-byte length", s, "bad string length"});
  }
  {
    Stream s = gameDataWith({kObject("data")});
    // Claims 2147483647 elements with hardly any bytes behind them. The count has to be held
    // against the remaining bytes before memory is set aside for it.
    s.Record(RecordType::ArraySinglePrimitive).I32(3).I32(0x7FFFFFFF).U8(8).I32(0).End();
    cases.push_back({"primitive array larger than the stream", s, "larger than the stream"});
  }
  {
    Stream s = gameDataWith({kObject("data")});
    // The array has two places and the null run fills three.
    s.Record(RecordType::ArraySingleString).I32(3).I32(2).Record(RecordType::ObjectNullMultiple256).U8(3).End();
    cases.push_back({"null run past the array", s, "past the end"});
  }
  {
    Stream s;
    s.Header().Library(2, "L").Record(RecordType::ClassWithMembersAndTypes).I32(1).Text("Derazu_Rezidi.GameData");
    // The same check for a member count: one name follows where 2147483647 are announced.
    s.I32(0x7FFFFFFF).Text("a").End();
    cases.push_back({"member count larger than the stream", s, "larger than the stream"});
  }
  {
    Stream s = gameDataWith({kText("level_completed"), kText("dailyBonusTime")});
    s.String(3, "a").String(3, "b").End();
    cases.push_back({"object id used twice", s, "used twice"});
  }
  {
    Stream s = gameDataWith({kText("level_completed")});
    s.Ref(40).End();
    cases.push_back({"reference to nothing", s, "missing object"});
  }
  {
    Stream s = gameDataWith({kObject("child")});
    // Class 99 was not defined earlier, so there is no member list to read the values by.
    s.Record(RecordType::ClassWithId).I32(2).I32(99).End();
    cases.push_back({"class id of no class", s, "refers to nothing"});
  }
  {
    // Each object holds the next one inline: far deeper than any real save.
    Stream s = gameDataWith({kObject("child")});
    // Each object borrows the layout of class 1, whose single member is the next record, so the
    // nesting grows by one level for every nine bytes. A reader that recurses without a limit
    // would run out of stack.
    for (int i = 0; i < 100000; ++i) s.Record(RecordType::ClassWithId).I32(i + 2).I32(1);
    cases.push_back({"deep nesting", s, "nested too deeply"});
  }
  {
    Stream s = gameDataWith({kObject("child")});
    // A null run fills several places of an array; a class member has one place and takes a single
    // ObjectNull.
    s.Record(RecordType::ObjectNullMultiple256).U8(1).End();
    cases.push_back({"null run outside an array", s, "outside an array"});
  }
  {
    Stream s;
    s.Header().Library(2, "L").Record(RecordType::ClassWithMembersAndTypes).I32(1).Text("Derazu_Rezidi.GameData");
    // 0 is the Primitive member type and 18 the primitive type String, which the format does not
    // permit for a member.
    s.I32(1).Text("coins").U8(0).U8(18).I32(2).End();
    cases.push_back({"string as a primitive member type", s, "not allowed"});
  }

  {
    // A million members of no name and no value: two bytes each in the file, far more to hold.
    Stream s;
    s.Header().Library(2, "L").Record(RecordType::ClassWithMembers).I32(1).Text("Derazu_Rezidi.GameData");
    // The bytes for a million members are really there, so the check of the count against the
    // stream passes and a limit on the total described has to stop it.
    s.I32(1000000);
    s.bytes.resize(s.bytes.size() + 1000000, 0);  // empty names
    s.I32(2);
    s.bytes.resize(s.bytes.size() + 1000000, static_cast<std::uint8_t>(RecordType::ObjectNull));
    s.End();
    cases.push_back({"more described than the stream holds", s, "describes more than it holds"});
  }

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = Read(c.stream);
    EXPECT_FALSE(result.data);
    // Looks for part of the message, so a stream refused for some other reason than the one its
    // case is about still fails the test.
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
  }
}

}  // namespace
