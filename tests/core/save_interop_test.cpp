// The save format against the .NET serializer itself: Mono's BinaryFormatter writes files for
// our reader and reads the files we write. The peer program is compiled from nrbf_peer/ during
// the test run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/nrbf/GameDataFormat.h"
#include "save_vectors.h"

namespace {

namespace fs = std::filesystem;
using nrbf::GameDataField;

// Two lowercase digits per byte. The loop variable is unsigned because a byte such as 0xE9 could
// be negative as a plain char and index outside the digits.
std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The peer's "member=value" form of a record.
std::string Fields(const GameData& data) {
  std::ostringstream out;
  // The lines follow the order of the format's field table. Whole texts are compared with the
  // peer's output, so order and spelling have to match there.
  for (const auto& field : nrbf::GameDataFields()) {
    out << field.name << '=';
    switch (field.kind) {
      case GameDataField::Kind::Bool: out << (data.*field.boolField ? "true" : "false"); break;
      case GameDataField::Kind::Int32: out << data.*field.intField; break;
      case GameDataField::Kind::String:
        // Null and "" must stay distinct: an empty string gives "s:", a missing one "null". Hex
        // keeps line breaks inside a text from splitting the line; "hi" becomes s:6869.
        if (const auto& text = data.*field.stringField)
          out << "s:" << Hex(*text);
        else
          out << "null";
        break;
      case GameDataField::Kind::BoolArray:
        // An empty list gives a bare "a:", again distinct from null.
        if (const auto& flags = data.*field.boolArrayField) {
          out << "a:";
          for (bool flag : *flags) out << (flag ? '1' : '0');
        } else {
          out << "null";
        }
        break;
    }
    out << '\n';
  }
  return out.str();
}

// A file that can't be opened reads as an empty string, so a missing peer output shows up as a
// failed comparison or emptiness check.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream closes at the end of the statement, so the file is complete before the peer
// is started.
void WriteAll(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string AsString(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The library record of `stream` with only a bare name in it.
std::string WithBareLibraryName(std::string stream, std::string_view name) {
  const std::string full = nrbf::LibraryFullName(name);
  const auto at = stream.find(full);
  // The name is preceded by its length in one byte, which holds for lengths up to 127. The
  // replacement therefore starts at at - 1 and covers that byte too; for "Assembly-CSharp" the new
  // length is 15.
  std::string record(1, static_cast<char>(name.size()));
  record += name;
  stream.replace(at - 1, full.size() + 1, record);
  return stream;
}

class SavePeerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0) return;
    // The process id keeps test runs going on at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("puzzlebox-save-peer-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path source = fs::path(PB_TEST_SOURCE_DIR) / "tests/core/nrbf_peer/SavePeer.cs";
    // The compiler names the assembly after the output file, and BinaryFormatter stores that name
    // with the class, so it must match the library name our writer is given.
    compiled = Run("mcs -nologo -out:'" + (folder / "Assembly-CSharp.exe").string() + "' '" + source.string() + "'");
    // Set even when compiling failed: missing tools skip the tests, but a peer that does not
    // compile makes SetUp fail them.
    available = true;
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    if (!folder.empty()) fs::remove_all(folder, ignored);
  }

  void SetUp() override {
    if (!available)
      GTEST_SKIP() << "mcs/mono not installed (Debian mono-mcs, mono-runtime; scripts/setup test): "
                      "the checks against the .NET serializer did not run";
    ASSERT_TRUE(compiled) << "the C# peer did not compile";
    // Each test gets a folder under its own name, so files of one are not picked up by the other.
    cases = folder / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(cases);
  }

  static bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }
  bool Peer(const char* mode) {
    return Run("mono '" + (folder / "Assembly-CSharp.exe").string() + "' " + mode + " '" + cases.string() + "'");
  }

  // Static because the peer is compiled once for the whole suite, while each test has its own
  // fixture object.
  static inline fs::path folder;
  static inline bool available = false;
  static inline bool compiled = false;
  fs::path cases;
};

TEST_F(SavePeerTest, FilesWrittenByDotNetLoadWithEveryMember) {
  const auto vectors = save_test::SaveVectors();
  // The peer gets the expected members as text, builds the records from them and leaves a .dat for
  // each name.
  for (const auto& v : vectors) WriteAll(cases / (v.name + ".fields"), Fields(v.data));
  ASSERT_TRUE(Peer("write"));

  for (const auto& v : vectors) {
    SCOPED_TRACE(v.name);
    const std::string bytes = ReadAll(cases / (v.name + ".dat"));
    ASSERT_FALSE(bytes.empty());
    const auto result = nrbf::ReadGameData({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(result.data) << result.error;
    EXPECT_EQ(Fields(*result.data), Fields(v.data));
    // Our writer produces the very same records, byte for byte.
    EXPECT_EQ(Hex(AsString(nrbf::WriteGameData(v.data, "Assembly-CSharp"))), Hex(bytes));
  }
}

TEST_F(SavePeerTest, FilesWeWriteLoadInDotNetWithEveryMember) {
  const auto vectors = save_test::SaveVectors();
  for (const auto& v : vectors)
    WriteAll(cases / (v.name + ".dat"), AsString(nrbf::WriteGameData(v.data, "Assembly-CSharp")));
  const GameData sample = save_test::SampleRecord();
  // One more case beyond the shared vectors: .NET must also accept a stream whose library record
  // holds just the short name.
  WriteAll(cases / "bare_library_name.dat",
           WithBareLibraryName(AsString(nrbf::WriteGameData(sample, "Assembly-CSharp")), "Assembly-CSharp"));
  ASSERT_TRUE(Peer("read"));

  for (const auto& v : vectors) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(ReadAll(cases / (v.name + ".out")), Fields(v.data));
  }
  // The short library name must change nothing in the members read.
  EXPECT_EQ(ReadAll(cases / "bare_library_name.out"), Fields(sample));
}

}  // namespace
