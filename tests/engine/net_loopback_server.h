#pragma once
// A real HTTP or HTTPS server on 127.0.0.1 for the tests of the HTTP client, running in a thread
// of its own for the lifetime of the object.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace testing_net {

class LoopbackServer {
 public:
  LoopbackServer() : server(std::make_unique<httplib::Server>()) {}
  // HTTPS with the given PEM certificate and key.
  LoopbackServer(const std::string& certFile, const std::string& keyFile)
      : server(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())) {}
  ~LoopbackServer() { Stop(); }

  httplib::Server& Routes() { return *server; }

  void Start() {
    port = server->bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server->listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so wait for it.
    while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    stopping = true;
    if (thread.joinable()) {
      server->stop();
      thread.join();
    }
  }
  std::string Url(const std::string& path, const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + path;
  }

  std::atomic<bool> stopping{false};  // long handlers return when it turns true

 private:
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  int port = 0;
};

}  // namespace testing_net
