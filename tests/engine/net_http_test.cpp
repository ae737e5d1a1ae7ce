/*
 * Exercises the HTTP client against servers on this device, so no outside network is needed.
 * Routes answer well, badly, slowly, too largely or with redirects; a test starts requests, and
 * their callbacks run while it polls, as the frame loop would. Most tests go through Fetch, which
 * starts one request and polls until nothing is pending. The fixture sets a small body limit and a
 * short stall time, while the TLS and picture-limit tests build their own clients and servers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/scene/World.h"
#include "net_loopback_server.h"
#include "scene_test_helpers.h"

using engine::Http;
using engine::HttpResponse;
using testing_net::LoopbackServer;

namespace {

// The body limit the fixture gives its client. The failure cases spell it out as 65536 in the
// expected message, so the two must change together.
constexpr std::size_t kLimit = 64 * 1024;

void AddRoutes(LoopbackServer& server) {
  auto& r = server.Routes();
  r.Get("/0.txt", [](const httplib::Request&, httplib::Response& res) { res.set_content("12", "text/plain"); });
  r.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
    // The length is given because the first byte is zero: built from the bare literal, the string
    // would be empty.
    res.set_content(std::string("\0\x01\xff", 3), "application/octet-stream");
  });
  r.Get("/error/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
    // The digits captured from the path become the status, so "/error/404" answers 404. The page
    // sent with it lets the tests check that a failure hands out no body.
    res.status = std::stoi(req.matches[1]);
    res.set_content("an error page", "text/html");
  });
  r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    // One byte over the limit, while "/exact" sits right on it; together they pin down the
    // boundary.
    res.set_content(std::string(kLimit + 1, 'x'), "application/octet-stream");
  });
  r.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(kLimit, 'x'), "application/octet-stream");
  });
  // No Content-Length: the limit must hold while receiving.
  r.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
    // The provider is called again and again with the number of bytes sent so far. It stops only
    // past four times the limit, so the client has to break off long before the end.
    res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
      std::string chunk(4096, 'y');
      sink.write(chunk.data(), chunk.size());
      if (offset > 4 * kLimit) sink.done();
      return true;
    });
  });
  // Sends a little, then nothing until the server stops.
  r.Get("/stall", [&server](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [&server](size_t offset, httplib::DataSink& sink) {
      // The first call sends one byte, so the response has begun when the silence starts. The next
      // waits up to 500 * 10 ms = 5 s, in short steps so that a stopping server is not held up,
      // and then returns false to abort the response.
      if (offset == 0) return sink.write("a", 1);
      for (int i = 0; i < 500 && !server.stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return false;
    });
  });
  r.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
    auto texture = engine::Texture::Create(65, 60);
    texture->Fill(engine::Color32{10, 20, 30, 255});
    // A single odd pixel in one corner shows whether rows come back in the right order after
    // encoding and decoding.
    texture->SetPixel(0, 0, engine::Color32{255, 0, 0, 255});  // bottom-left
    auto png = engine::ImageCodec::EncodePng(*texture);
    res.set_content(std::string(png.begin(), png.end()), "image/png");
  });
  r.Get("/redirect-file",
        [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
  // A redirect to wherever the query says (http://127.0.0.1:.../0.txt, http://10.0.0.1/, ...).
  r.Get("/redirect",
        [](const httplib::Request& req, httplib::Response& res) { res.set_redirect(req.get_param_value("to")); });
  // One byte every 100 ms for 10 s: fast enough for the low-speed limit, never done in time.
  r.Get("/trickle", [&server](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [&server](size_t offset, httplib::DataSink& sink) {
      // The offset counts bytes sent, one per call, so 100 of them at 100 ms each make the 10 s.
      // Checking for a stop on each call keeps the server's shutdown short.
      if (offset >= 100 || server.stopping) {
        sink.done();
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      return sink.write("t", 1);
    });
  });
}

// Bytes a route of the server has sent, for the routes that count them.
std::atomic<std::size_t> sentBytes{0};

void AddEndlessRoutes(LoopbackServer& server) {
  auto& r = server.Routes();
  // A picture that never ends, and one that declares a terabyte.
  r.Get("/endless.png", [&server](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("image/png", [&server](size_t, httplib::DataSink& sink) {
      static const std::string chunk(64 * 1024, 'z');
      // Past 256 MiB the route gives up by itself, so a client that fails to stop reading makes
      // the test fail instead of run on. The counter is atomic because the server's threads add to
      // it while the test's thread reads it.
      if (server.stopping || sentBytes > (256u << 20)) return false;
      sentBytes += chunk.size();
      return sink.write(chunk.data(), chunk.size());
    });
  });
  r.Get("/huge.png", [&server](const httplib::Request&, httplib::Response& res) {
    // The declared length is 2^40 bytes, so a client can refuse from the header alone; one that
    // reads on gets the same filler as from the endless route.
    res.set_content_provider(std::size_t{1} << 40, "image/png", [&server](size_t, size_t, httplib::DataSink& sink) {
      static const std::string chunk(64 * 1024, 'z');
      if (server.stopping || sentBytes > (256u << 20)) return false;
      sentBytes += chunk.size();
      return sink.write(chunk.data(), chunk.size());
    });
  });
}

// Polls like the frame loop until every request has ended (with a generous guard).
void PollUntilIdle(Http& http) {
  // The steady clock does not jump when the system time is changed, so the guard is 20 s of real
  // waiting.
  auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (http.PendingCount() > 0 && std::chrono::steady_clock::now() < guard) http.PollWait(20);
  // A failed ASSERT only leaves this function: the caller carries on, with the failure recorded.
  ASSERT_EQ(http.PendingCount(), 0u) << "requests did not end";
}

// Runs one request to its end. It waits until nothing at all is pending on this client, so other
// requests started earlier are finished too. If the callback never came, the test is marked failed
// and the caller gets an empty response to go on with.
HttpResponse Fetch(Http& http, const std::string& url) {
  std::optional<HttpResponse> result;
  http.Get(url, [&](const HttpResponse& r) { result = r; });
  PollUntilIdle(http);
  EXPECT_TRUE(result) << "callback not called for " << url;
  return result.value_or(HttpResponse{});
}

class HttpTest : public ::testing::Test {
 protected:
  // Routes are added before the server starts, so no request can meet a half-filled table. The
  // one-second stall time keeps the stalled-server test short.
  void SetUp() override {
    AddRoutes(server);
    server.Start();
    Http::Settings settings;
    settings.maxBodyBytes = kLimit;
    settings.lowSpeedSeconds = 1;
    http.Configure(settings);
  }
  LoopbackServer server;
  // Declared after the server and therefore destroyed before it, so the client never outlives the
  // server it talks to.
  Http http;
};

}  // namespace

TEST_F(HttpTest, SuccessGivesTheBody) {
  HttpResponse text = Fetch(http, server.Url("/0.txt"));
  EXPECT_TRUE(text.ok) << text.error;
  EXPECT_EQ(text.status, 200);
  EXPECT_EQ(text.Text(), "12");
  EXPECT_EQ(Fetch(http, server.Url("/bytes")).body, (std::vector<std::uint8_t>{0, 1, 255}));
  EXPECT_TRUE(Fetch(http, server.Url("/exact")).ok);  // the limit itself is allowed
}

TEST_F(HttpTest, FailuresCarryTheirReason) {
  struct Case {
    const char* path;
    long status;
    const char* errorPart;
  };
  // The oversized cases keep status 200: the server's answer was fine, and the failure comes from
  // the client's limit. Callers must therefore look at ok and not at the status alone.
  for (const Case& c :
       {Case{"/error/404", 404, "HTTP 404"}, Case{"/error/500", 500, "HTTP 500"}, Case{"/missing", 404, "HTTP 404"},
        Case{"/big", 200, "larger than 65536"}, Case{"/big-chunked", 200, "larger than 65536"}}) {
    SCOPED_TRACE(c.path);
    HttpResponse r = Fetch(http, server.Url(c.path));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty()) << "a failure never hands out a body";
  }
}

TEST_F(HttpTest, NoServerAndForeignSchemesFail) {
  LoopbackServer closed;
  // Starting and stopping a server yields a well-formed address where nothing listens any more.
  // With no response at all, the status stays 0.
  closed.Start();
  std::string url = closed.Url("/0.txt");
  closed.Stop();
  HttpResponse refused = Fetch(http, url);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.status, 0);
  EXPECT_FALSE(refused.error.empty());

  // The file really exists, so a failed request shows that the scheme was refused and not that the
  // file was missing.
  engine::Files::WriteText("secret.txt", "secret");
  std::string fileUrl = "file://" + (engine::Files::DataFolder() / "secret.txt").string();
  for (const std::string& u : {fileUrl, server.Url("/redirect-file")}) {
    HttpResponse r = Fetch(http, u);
    EXPECT_FALSE(r.ok) << u;
    EXPECT_TRUE(r.body.empty());
  }
}

TEST_F(HttpTest, StalledServerTimesOut) {
  auto start = std::chrono::steady_clock::now();
  HttpResponse r = Fetch(http, server.Url("/stall"));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  // The route itself gives up only after 5 s, so ending within 4 s shows that the client's own
  // stall limit ended the request.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

TEST_F(HttpTest, ManyRequestsCallBackOnlyInsidePollOnTheMainThread) {
  constexpr int count = 40;
  int calls = 0;
  bool insidePoll = false;
  bool outside = false, otherThread = false;
  const auto mainThread = std::this_thread::get_id();
  // Every fourth request fails (i = 3, 7, 11 and so on, 10 of the 40), so the rule is checked for
  // failures as well as successes.
  for (int i = 0; i < count; ++i)
    http.Get(server.Url(i % 4 == 3 ? "/error/404" : "/0.txt"), [&](const HttpResponse&) {
      ++calls;
      // The flags are only ever switched on, so one wrong call among the forty is enough to be
      // noticed at the end.
      outside |= !insidePoll;
      otherThread |= std::this_thread::get_id() != mainThread;
    });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // time to answer, no poll yet
  EXPECT_EQ(calls, 0);
  // A request counts as pending until a poll has delivered it, even if the server answered long
  // ago.
  EXPECT_EQ(http.PendingCount(), static_cast<size_t>(count));
  auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (http.PendingCount() > 0 && std::chrono::steady_clock::now() < guard) {
    insidePoll = true;
    http.PollWait(10);
    insidePoll = false;
  }
  EXPECT_EQ(calls, count);
  EXPECT_FALSE(outside);
  EXPECT_FALSE(otherThread);
}

TEST_F(HttpTest, CancelledRequestsNeverCallBack) {
  int calls = 0;
  Http::Handle a = http.Get(server.Url("/0.txt"), [&](const HttpResponse&) { ++calls; });
  EXPECT_TRUE(http.Cancel(a));
  // The first call used up the handle, so cancelling again reports that there was nothing to
  // cancel.
  EXPECT_FALSE(http.Cancel(a));
  // Each callback cancels the other request, also when both end in the same poll: one runs.
  Http::Handle first = 0, second = 0;
  bool firstRan = false, secondRan = false;
  // The callbacks capture the handles by reference, because the second handle is not yet known
  // when the first request is made. They read the values only during a poll, when both are set.
  first = http.Get(server.Url("/0.txt"), [&](const HttpResponse&) {
    firstRan = true;
    http.Cancel(second);
  });
  second = http.Get(server.Url("/0.txt"), [&](const HttpResponse&) {
    secondRan = true;
    http.Cancel(first);
  });
  // Gives both answers time to arrive before the first poll, which makes it likely that the two
  // requests end together.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  PollUntilIdle(http);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(firstRan || secondRan);
  EXPECT_FALSE(firstRan && secondRan);
}

TEST_F(HttpTest, PicturesAreDecodedAndNonPicturesGiveNoTexture) {
  struct Result {
    HttpResponse response;
    std::shared_ptr<engine::Texture> texture;
    bool called = false;
  };
  Result picture, small, text, missing;
  // Makes a callback that fills the given result. It keeps a reference, so the results have to
  // outlive the polling below.
  auto into = [](Result& r) {
    return [&r](const HttpResponse& response, std::shared_ptr<engine::Texture> texture) {
      r = {response, std::move(texture), true};
    };
  };
  {
    engine::ScopedLogEcho quietLog;
    http.GetPicture(server.Url("/picture.png"), into(picture));
    // Asks for at most 13 pixels, a fifth of the picture's width of 65.
    http.GetPicture(server.Url("/picture.png"), into(small), engine::DecodeOptions{13});
    http.GetPicture(server.Url("/0.txt"), into(text));
    http.GetPicture(server.Url("/error/404"), into(missing));
    PollUntilIdle(http);
  }

  ASSERT_TRUE(picture.called && picture.texture);
  EXPECT_EQ(picture.texture->Width(), 65);
  EXPECT_EQ(picture.texture->Height(), 60);
  // The red corner comes back at (0, 0), so row 0 is still the bottom row after the round trip.
  EXPECT_EQ(picture.texture->GetPixel(0, 0).r, 255);
  EXPECT_EQ(picture.texture->GetPixel(5, 5).b, 30);
  ASSERT_TRUE(small.texture);
  EXPECT_EQ(small.texture->Width(), 13);  // decoded no larger than asked

  EXPECT_TRUE(text.called && text.response.ok);  // the request worked ...
  EXPECT_EQ(text.texture, nullptr);              // ... but gave no picture
  EXPECT_TRUE(missing.called && !missing.response.ok);
  EXPECT_EQ(missing.texture, nullptr);
}

// A coroutine, so its parameters must outlast each suspension. The base address is taken by value
// because the caller passes a temporary; the client and the list are references to objects that
// live on in the test. Each step adds one entry, success or not, so four entries mean that the
// routine has run to its end.
engine::Routine FetchCountThenPicture(Http& http, std::string base, std::vector<std::string>& seen) {
  engine::HttpOperationPtr count = http.Get(base + "/0.txt");
  co_await count;
  seen.push_back(count->response.Text());
  engine::HttpOperationPtr missing = http.Get(base + "/error/404");
  co_await missing;
  // A failed request resumes the routine like a finished one. Nothing is thrown, so success has to
  // be asked for.
  seen.push_back(missing->Succeeded() ? "ok" : missing->Error());
  engine::HttpOperationPtr picture = http.GetPicture(base + "/picture.png");
  co_await picture;
  seen.push_back(picture->texture ? std::to_string(picture->texture->Width()) : "none");
  engine::HttpOperationPtr notPicture = http.GetPicture(base + "/0.txt");
  co_await notPicture;
  seen.push_back(notPicture->Error());
}

TEST_F(HttpTest, RoutinesAwaitRequests) {
  engine::World world;
  auto* host = world.CreateScene("Interface").Root().CreateChild("loader")->AddComponent<enginetest::Host>();
  std::vector<std::string> seen;
  host->StartRoutine(FetchCountThenPicture(http, server.Url(""), seen));
  auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  {
    engine::ScopedLogEcho quietLog;
    // Leaves as soon as the fourth entry is there. The time guard ends the loop if the routine
    // gets stuck, and the comparison below then shows how far it came.
    while (seen.size() < 4 && std::chrono::steady_clock::now() < guard) {
      http.PollWait(10);  // the frame loop polls, then steps the world
      world.Step(0.016f);
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"12", "HTTP 404", "65", "not a picture"}));
}

// HTTPS with a certificate made here: trusted with its CA file, refused without it.
TEST(HttpTls, SelfSignedCertificateNeedsItsCa) {
  namespace fs = std::filesystem;
  fs::path dir = engine::Files::DataFolder() / "tls";
  fs::create_directories(dir);
  std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
  // Clients compare the host in the address with the certificate, and the host here is an IP
  // address, so it is listed as a subject alternative name. The key is left without a passphrase,
  // since nobody could type one in.
  std::string command =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
      key + "' -out '" + cert + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "openssl CLI missing (scripts/setup test)";

  LoopbackServer plain;
  plain.Routes().Get(
      "/0.txt", [](const httplib::Request&, httplib::Response& res) { res.set_content("downgraded", "text/plain"); });
  plain.Start();
  LoopbackServer server(cert, key);
  server.Routes().Get("/0.txt",
                      [](const httplib::Request&, httplib::Response& res) { res.set_content("7", "text/plain"); });
  // Copied into the route's lambda by value, so the handler does not depend on this local
  // variable.
  const std::string plainUrl = plain.Url("/0.txt");
  server.Routes().Get("/to-plain",
                      [plainUrl](const httplib::Request&, httplib::Response& res) { res.set_redirect(plainUrl); });
  server.Start();

  // Default settings know nothing of the new certificate, so the handshake has to fail before any
  // body arrives.
  Http untrusting;
  HttpResponse refused = Fetch(untrusting, server.Url("/0.txt", "https"));
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.body.empty());
  EXPECT_FALSE(refused.error.empty());

  Http::Settings settings;
  // The certificate is self-signed and so is its own issuer: the same file serves as the CA.
  settings.caFile = cert;
  Http trusting(settings);
  HttpResponse accepted = Fetch(trusting, server.Url("/0.txt", "https"));
  EXPECT_TRUE(accepted.ok) << accepted.error;
  EXPECT_EQ(accepted.Text(), "7");

  // A TLS request is not carried on over plain http by a redirect.
  HttpResponse downgraded = Fetch(trusting, server.Url("/to-plain", "https"));
  EXPECT_FALSE(downgraded.ok);
  // The plain server answers with a text of its own, so a followed redirect would be recognisable
  // in the body.
  EXPECT_NE(downgraded.Text(), "downgraded");
}

namespace {

// Percent-encodes an address so that it fits into a query value: "/0.txt" becomes "%2F0.txt".
// Without this, characters such as "&" or "#" in the target would end the value early.
std::string UrlParam(const std::string& url) {
  std::string out;
  for (char c : url) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')
      out += c;
    else {
      char hex[4];
      // The cast keeps bytes above 127 from turning into negative numbers, which would print as
      // more than two digits. Four characters hold the percent sign, two digits and the
      // terminator.
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      out += hex;
    }
  }
  return out;
}

}  // namespace

TEST_F(HttpTest, RedirectsFollowOnlyToHttpsOrThisDevice) {
  // To this device's plain http: followed.
  HttpResponse local = Fetch(http, server.Url("/redirect?to=" + UrlParam(server.Url("/0.txt"))));
  EXPECT_TRUE(local.ok) << local.error;
  EXPECT_EQ(local.Text(), "12");
  // A target without scheme or host stays on the server that sent it, so it counts as this device
  // as well.
  HttpResponse relative = Fetch(http, server.Url("/redirect?to=" + UrlParam("/0.txt")));
  EXPECT_TRUE(relative.ok) << relative.error;

  // Plain http anywhere else, written whole or without its scheme: not followed, not even tried.
  for (const std::string to : {"http://10.255.255.1/0.txt", "//10.255.255.1/0.txt", "HTTP://example.org/x"}) {
    SCOPED_TRACE(to);
    HttpResponse r = Fetch(http, server.Url("/redirect?to=" + UrlParam(to)));
    EXPECT_FALSE(r.ok);
    // The message is checked too, because an attempt to connect could also end in failure, only
    // for another reason.
    EXPECT_NE(r.error.find("redirect not followed"), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty());
  }
}

TEST_F(HttpTest, ARequestHasAnOverallDeadline) {
  // Starts from the fixture's settings and changes one value, so the body limit and stall time
  // stay in force.
  Http::Settings settings = http.GetSettings();
  settings.totalTimeoutSeconds = 1;
  http.Configure(settings);
  // One byte every 100 ms keeps the stall limit from firing, so only the total of 1 s can end this
  // request, well before the route's 10 s.
  HttpResponse r = Fetch(http, server.Url("/trickle"));
  EXPECT_FALSE(r.ok);
  // Without its first letter the text matches both "Timed out" and "timed out".
  EXPECT_NE(r.error.find("imed out"), std::string::npos) << r.error;
  EXPECT_TRUE(r.body.empty());
}

TEST(HttpPictureLimit, EndlessAndHugePicturesAreRefusedEarly) {
  LoopbackServer server;
  AddEndlessRoutes(server);
  server.Start();
  Http http;  // the game's own limits
  for (const char* path : {"/endless.png", "/huge.png"}) {
    SCOPED_TRACE(path);
    // Both routes add to the same counter, so it starts from zero for each path.
    sentBytes = 0;
    std::optional<HttpResponse> result;
    // Starts as true, so the check below passes only if the callback really ran without a texture.
    bool texture = true;
    http.GetPicture(server.Url(path), [&](const HttpResponse& r, std::shared_ptr<engine::Texture> t) {
      result = r;
      texture = t != nullptr;
    });
    PollUntilIdle(http);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_FALSE(texture);
    EXPECT_TRUE(result->body.empty());
    EXPECT_NE(result->error.find("larger than"), std::string::npos) << result->error;
    // The picture limit, not the general one, stopped it (what the socket buffers add aside).
    EXPECT_LT(sentBytes.load(), http.GetSettings().maxPictureBytes + (16u << 20));
    // The check above can tell the two limits apart only while the general one is larger than the
    // picture limit plus the 16 MiB allowance for buffers. This line fails if the settings ever
    // move too close together.
    EXPECT_LT(http.GetSettings().maxPictureBytes + (16u << 20), http.GetSettings().maxBodyBytes);
  }
}
