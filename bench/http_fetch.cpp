// 80 pictures of 650 x 600 from a loopback server:
//  - MultiInterface: all requests at once through engine::Http (curl multi), polled like a frame loop
//  - EasyOneAfterAnother: the same transfers with curl's easy interface, one after another
//  (each also with a server that answers 20 ms late, as across a real network)
//  - FrameLoopPollCost/0: the time one Poll() takes per frame while the pictures arrive
//  - FrameLoopPollCost/1: the same with the pictures decoded into textures
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Http.h"

namespace {

constexpr int kPictures = 80;

// A 650 x 600 PNG with gradients and some noise, so it compresses like a drawn picture.
std::string MakePicture() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 650, 600, 32, SDL_PIXELFORMAT_RGBA32);
  std::mt19937 random(7);
  auto* pixels = static_cast<Uint8*>(s->pixels);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 650; ++x) {
      Uint8* p = pixels + y * s->pitch + x * 4;
      int noise = static_cast<int>(random() % 24);
      p[0] = static_cast<Uint8>((x * 255 / 650 + noise) & 255);
      p[1] = static_cast<Uint8>((y * 255 / 600 + noise) & 255);
      p[2] = static_cast<Uint8>(((x + y) / 5) & 255);
      p[3] = 255;
    }
  std::string png;
  // Encoded through a temporary file, then read back whole.
  std::string file = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/pb-bench-" +
                     std::to_string(getpid()) + ".png";
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  if (FILE* f = std::fopen(file.c_str(), "rb")) {
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) png.append(buffer, n);
    std::fclose(f);
  }
  std::remove(file.c_str());
  return png;
}

struct Server {
  httplib::Server http;
  std::thread thread;
  int port = 0;
  std::string picture = MakePicture();
  Server() {
    http.Get(R"(/pictures/(\d+)\.png)",
             [this](const httplib::Request&, httplib::Response& res) { res.set_content(picture, "image/png"); });
    // The same with 20 ms before the answer, like a server across a real network.
    http.Get(R"(/far/pictures/(\d+)\.png)", [this](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      res.set_content(picture, "image/png");
    });
    http.set_tcp_nodelay(true);  // no Nagle waits between the header and the body
    port = http.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Server() {
    http.stop();
    thread.join();
  }
  std::string Url(int n, bool far = false) const {
    return "http://127.0.0.1:" + std::to_string(port) + (far ? "/far" : "") + "/pictures/" + std::to_string(n) + ".png";
  }
};

Server& TheServer() {
  static Server server;
  return server;
}

void MultiInterface(benchmark::State& state) {
  Server& server = TheServer();
  engine::Http http;
  size_t bytes = 0;
  for (auto _ : state) {
    int done = 0;
    for (int i = 1; i <= kPictures; ++i)
      http.Get(server.Url(i, state.range(0)), [&](const engine::HttpResponse& r) {
        done += r.ok;
        bytes += r.body.size();
      });
    while (http.PendingCount() > 0) http.PollWait(5);
    if (done != kPictures) state.SkipWithError("a picture failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["picture_bytes"] = static_cast<double>(server.picture.size());
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

void EasyOneAfterAnother(benchmark::State& state) {
  Server& server = TheServer();
  CURL* easy = curl_easy_init();  // one handle: the connection is reused, as multi reuses its own
  size_t bytes = 0;
  for (auto _ : state) {
    for (int i = 1; i <= kPictures; ++i) {
      std::string body;
      curl_easy_setopt(easy, CURLOPT_URL, server.Url(i, state.range(0)).c_str());
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
      if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("a picture failed");
      bytes += body.size();
    }
  }
  curl_easy_cleanup(easy);
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// Frames of about 4 ms of other work; only the Poll() calls are timed. With range(0) = 1 the
// pictures are decoded into textures too (off the main thread, like the game's requests).
void FrameLoopPollCost(benchmark::State& state) {
  Server& server = TheServer();
  engine::Http http;
  std::vector<double> costs;
  int textures = 0;
  for (auto _ : state) {
    for (int i = 1; i <= kPictures; ++i) {
      if (state.range(0))
        http.GetPicture(server.Url(i), [&](const engine::HttpResponse&, std::shared_ptr<engine::Texture> t) {
          textures += t != nullptr;
        });
      else
        http.Get(server.Url(i), [](const engine::HttpResponse&) {});
    }
    while (http.PendingCount() > 0) {
      auto start = std::chrono::steady_clock::now();
      http.Poll();
      costs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
  }
  std::sort(costs.begin(), costs.end());
  double sum = 0;
  for (double c : costs) sum += c;
  state.counters["frames"] = static_cast<double>(costs.size()) / state.iterations();
  state.counters["poll_us_mean"] = costs.empty() ? 0 : sum / costs.size();
  state.counters["poll_us_p95"] = costs.empty() ? 0 : costs[costs.size() * 95 / 100];
  state.counters["poll_us_max"] = costs.empty() ? 0 : costs.back();
  if (state.range(0) && textures != kPictures * static_cast<int>(state.iterations()))
    state.SkipWithError("a picture did not decode");
}

}  // namespace

// Arg 0: straight from loopback; arg 1: each answer 20 ms late.
BENCHMARK(MultiInterface)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EasyOneAfterAnother)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FrameLoopPollCost)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
