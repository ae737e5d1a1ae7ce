#pragma once
// A content server on loopback for the tests of the image store's client: serves a temporary
// folder tree below the server path, records every request, and can hold chosen requests back
// until released (to make a load slow without depending on time).
#include <httplib.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "../engine/net_loopback_server.h"
#include "content/DownloadManager.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"

namespace testcontent {

// A small picture whose every pixel is `tag` in red (tells pictures apart after a round trip).
inline std::vector<std::uint8_t> TaggedPng(int tag, int width = 3, int height = 2) {
  engine::Texture picture(width, height);
  picture.Fill({static_cast<std::uint8_t>(tag), 40, 90, 255});
  return engine::ImageCodec::EncodePng(picture);
}
inline int TagOf(const std::shared_ptr<engine::Texture>& texture) { return texture ? texture->GetPixel(0, 0).r : -1; }

class ContentServer {
 public:
  ContentServer() : root(engine::Files::DataFolder() / "served") {
    engine::Files::Delete(root);
    std::filesystem::create_directories(root);
    server.Routes().Get(
        ".*", [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); });
    server.Start();
  }
  ~ContentServer() {
    Release();
    server.Stop();
    engine::Files::Delete(root);
  }

  std::string BaseUrl() const { return server.Url(""); }

  // A folder of `count` tagged pictures (tags first, first + 1, ...) with its count file.
  void Folder(const std::string& name, int count, int firstTag = 1) {
    Text(name + "/0.txt", std::to_string(count));
    for (int n = 1; n <= count; ++n) File(name + "/" + std::to_string(n) + ".png", TaggedPng(firstTag + n - 1));
  }
  void File(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    engine::Files::WriteBytes(root / relative, bytes);
  }
  void Text(const std::string& relative, const std::string& text) { engine::Files::WriteText(root / relative, text); }
  void Remove(const std::string& relative) { engine::Files::Delete(root / relative); }
  // Answers requests for `relative` with this status and body instead of the file.
  void Answer(const std::string& relative, int status, std::string body) {
    std::lock_guard lock(mutex);
    answers[relative] = {status, std::move(body)};
  }
  // Requests for paths under `prefix` wait until Release().
  void Hold(const std::string& prefix) {
    std::lock_guard lock(mutex);
    held.insert(prefix);
  }
  void Release() {
    std::lock_guard lock(mutex);
    held.clear();
    changed.notify_all();
  }

  // Paths requested so far, relative to the server path, in order of arrival.
  std::vector<std::string> Requests() const {
    std::lock_guard lock(mutex);
    return requests;
  }
  std::multiset<std::string> RequestSet() const {
    auto list = Requests();
    return {list.begin(), list.end()};
  }
  void ClearRequests() {
    std::lock_guard lock(mutex);
    requests.clear();
  }

 private:
  void Serve(const httplib::Request& request, httplib::Response& response) {
    const std::string prefix = DownloadManager::kServerPath;
    if (request.path.rfind(prefix, 0) != 0) {
      response.status = 404;
      return;
    }
    std::string relative = request.path.substr(prefix.size());
    std::unique_lock lock(mutex);
    requests.push_back(relative);
    changed.wait(lock, [&] {
      if (server.stopping) return true;
      for (const std::string& p : held)
        if (relative.rfind(p, 0) == 0) return false;
      return true;
    });
    if (auto it = answers.find(relative); it != answers.end()) {
      response.status = it->second.first;
      response.set_content(it->second.second, "application/octet-stream");
      return;
    }
    lock.unlock();
    auto bytes = engine::Files::ReadBytes(root / relative);
    if (!bytes || std::filesystem::is_directory(root / relative)) {
      response.status = 404;
      return;
    }
    response.set_content(std::string(bytes->begin(), bytes->end()), "image/png");
  }

  std::filesystem::path root;
  testing_net::LoopbackServer server;
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> requests;
  std::map<std::string, std::pair<int, std::string>> answers;
  std::set<std::string> held;
};

}  // namespace testcontent
