// puzzlebox-tool fetch --server URL --data-dir DIR --folder N
// Loads one folder of the image store headless, the way a level grid does: disk first, then the
// content server at URL (its base: scheme and host; https, or http to this machine), storing
// what arrives under DIR. Prints one JSON line: {"count","filled","allFetched"}, where
// "filled" lists the slots (0-based; slot k holds picture k + 1) that hold a picture.
// Exits 0 when the whole folder loaded, 1 when it did not, 2 on a usage error.
#include <cstdio>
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
    if (args[i] == "--server") server = value;
    else if (args[i] == "--data-dir") dataDir = value;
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
  nlohmann::json out = {{"count", manager.texArrayLength}, {"filled", filled}, {"allFetched", manager.allFetched}};
  std::printf("%s\n", out.dump().c_str());
  return manager.allFetched ? 0 : 1;
}

const tool::Registration reg{"fetch", "--server URL --data-dir DIR --folder N", &RunFetch};

}  // namespace
