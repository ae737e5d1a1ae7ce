// puzzlebox-tool fetch --server URL --data-dir DIR --folder N
// Loads one folder of the image store headless, the way a level grid does: disk first, then the
// content server at URL (its base: scheme and host; https, or http to this machine), storing
// what arrives under DIR. Prints one JSON line: {"count","filled","allFetched","missing"}, where
// "filled" lists the slots (0-based; slot k holds picture k + 1) that hold a picture and
// "missing" the picture numbers (from 1) that are not stored on disk.
// Exits 0 only when the folder has a count and every one of its pictures is stored on disk, 1
// otherwise (what is missing goes to standard error too), 2 on a usage error.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "content/DownloadManager.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: puzzlebox-tool fetch --server URL --data-dir DIR --folder N\n");
  return 2;
}

int RunFetch(const std::vector<std::string>& args) {
  std::string server, dataDir;
  int folder = -1;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i + 1 >= args.size()) return Usage();
    const std::string& value = args[i + 1];
    if (args[i] == "--server")
      server = value;
    else if (args[i] == "--data-dir")
      dataDir = value;
    else if (args[i] == "--folder") {
      try {
        std::size_t used = 0;
        folder = std::stoi(value, &used);
        if (used != value.size()) return Usage();
      } catch (...) {
        return Usage();
      }
    } else {
      return Usage();
    }
    ++i;
  }
  if (server.empty() || dataDir.empty() || folder < 0 || folder >= DownloadManager::kFolderCount) return Usage();

  engine::Files::SetDataFolder(dataDir);
  engine::Http http;
  DownloadManager manager;
  manager.SetHttp(&http);
  if (!manager.SetServerBaseUrl(server)) {
    std::fprintf(stderr, "fetch: refused server %s (https, or http to this machine only)\n", server.c_str());
    return 2;
  }
  manager.DownloadImagesOfFolder(folder);
  // Every request ends: the client's own connect and low-speed limits bound each one.
  while (!manager.allFetched && http.PendingCount() > 0) http.PollWait(100);

  nlohmann::json filled = nlohmann::json::array();
  for (int k = 0; k < DownloadManager::kTextureSlots; ++k)
    if (manager.texArray[k]) filled.push_back(k);
  // A picture counts once it is on disk: in memory only (the store could not write it) it is
  // fetched again at the next start.
  nlohmann::json missing = nlohmann::json::array();
  const std::string folderPath = DownloadManager::ModeFolder(folder);
  auto stored = [](const std::string& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
  };
  for (int n = 1; n <= manager.texArrayLength; ++n)
    if (!manager.texArray[n - 1] || !stored(folderPath + DownloadManager::PictureName(n, -1))) missing.push_back(n);
  const bool counted = manager.texArrayLength > 0 && stored(folderPath + "0.txt");
  nlohmann::json out = {
      {"count", manager.texArrayLength}, {"filled", filled}, {"allFetched", manager.allFetched}, {"missing", missing}};
  std::printf("%s\n", out.dump().c_str());
  if (!counted) std::fprintf(stderr, "fetch: folder %d has no picture count on disk\n", folder);
  if (!missing.empty()) std::fprintf(stderr, "fetch: pictures not stored: %s\n", missing.dump().c_str());
  return manager.allFetched && counted && missing.empty() ? 0 : 1;
}

const tool::Registration reg{"fetch", "--server URL --data-dir DIR --folder N", &RunFetch};

}  // namespace
