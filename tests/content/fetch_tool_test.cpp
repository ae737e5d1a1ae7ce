// puzzlebox-tool fetch, run as the real program against a content server on loopback: it
// succeeds only when every picture of the folder is stored on disk.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "content/content_server.h"
#include "engine/io/Files.h"

namespace {

namespace fs = std::filesystem;
using testcontent::ContentServer;

// Runs the command-line tool as a child process once per table row and compares its exit status
// and printed JSON with that row. Fetch builds the shell command, reads the tool's standard output
// to the end and packs both results into an Output, whose status stays -1 when there is no exit
// code. The loop empties the store, sets up the server folder, lets the row's prepare step damage
// the server or the disk, and only then starts the tool, so that order matters.
struct Output {
  int status = -1;
  nlohmann::json line;
};

Output Fetch(const std::string& server, const fs::path& dataDir, int folder) {
  // Looked up beside the running test binary, so the working directory of the test run does not
  // matter.
  const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "puzzlebox-tool";
  const std::string command = "'" + tool.string() + "' fetch --server '" + server + "' --data-dir '" +
                              dataDir.string() + "' --folder " + std::to_string(folder) + " 2>/dev/null";
  Output result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::string out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // With exceptions off, output that is not JSON becomes a discarded value, which the is_object
  // check in the test then reports.
  result.line = nlohmann::json::parse(out, nullptr, false);
  return result;
}

TEST(FetchToolTest, ExitsZeroOnlyWhenEveryPictureIsStored) {
  ContentServer server;
  const fs::path store = engine::Files::DataFolder() / "fetched";
  const fs::path kids = store / "JigsawImages" / "kids";
  struct Case {
    const char* name;
    void (*prepare)(ContentServer&, const fs::path& kids);
    int status;
    nlohmann::json missing;
  };
  const Case cases[] = {
      {"all there", [](ContentServer&, const fs::path&) {}, 0, nlohmann::json::array()},
      {"picture 2 missing on the server", [](ContentServer& s, const fs::path&) { s.Remove("kids/2.png"); }, 1, {2}},
      {"picture 3 not a picture", [](ContentServer& s, const fs::path&) { s.Text("kids/3.png", "<html>"); }, 1, {3}},
      {"picture 1 cannot be written",
       [](ContentServer&, const fs::path& k) { fs::create_directories(k / "1.png" / "in-the-way"); },
       1,
       {1}},
      {"count 0", [](ContentServer& s, const fs::path&) { s.Text("kids/0.txt", "0"); }, 1, nlohmann::json::array()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pictures stored by the row before could hide one that is now missing.
    fs::remove_all(store);
    server.Folder("kids", 3);
    c.prepare(server, kids);
    const Output out = Fetch(server.BaseUrl(), store, 2);
    EXPECT_EQ(out.status, c.status) << out.line.dump();
    ASSERT_TRUE(out.line.is_object());
    EXPECT_EQ(out.line["missing"], c.missing);
    if (c.status == 0) {
      for (const char* name : {"0.txt", "1.png", "2.png", "3.png"})
        EXPECT_TRUE(fs::is_regular_file(kids / name)) << name;
    }
  }
  fs::remove_all(store);
}

}  // namespace
