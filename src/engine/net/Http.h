#pragma once
// Asynchronous HTTP GET on libcurl's multi interface.
//
// Contract:
//  - Get() only queues the request. Transfers run on a worker thread of the client (so bodies
//    arriving cost the frame loop nothing); callbacks run only inside Poll(), which the frame
//    loop calls once per frame on the main thread. No callback ever runs on another thread or
//    from inside Get()/Cancel().
//  - A response is a success only with an HTTP status below 400 and a body within the size
//    limit. An error status is a failure whose error text holds the status ("HTTP 404").
//  - TLS peers are always verified (the system's trust store, plus Settings::caFile).
//  - Only http and https URLs are fetched. A redirect is followed only to https, or to plain
//    http on a loopback host (this device); any other ends the request before it is followed.
//  - Every request has an overall deadline besides the connect and low-speed limits, so a
//    server that trickles its answer cannot hold one for ever.
//  - A body larger than its limit (a smaller one for pictures) is refused as soon as its
//    declared length or the bytes received pass it; nothing of it is handed on.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/ImageCodec.h"
#include "engine/scene/AsyncOperation.h"

namespace engine {

namespace detail {
struct HttpRequest;
}

struct HttpResponse {
  bool ok = false;
  long status = 0;                 // 0 when no HTTP answer arrived
  std::string error;               // why it failed; empty on success
  std::vector<std::uint8_t> body;  // the body as received (empty on failure)

  std::string Text() const { return std::string(body.begin(), body.end()); }
};

// A request that a routine can co_await; `response` is filled before it completes. It
// completes with Fail(response.error) when the request failed.
// For pictures `texture` is set too; a body that is not a picture fails with "not a picture".
class HttpOperation : public AsyncOperation {
 public:
  HttpResponse response;
  std::shared_ptr<Texture> texture;
  std::uint64_t handle = 0;
};
using HttpOperationPtr = std::shared_ptr<HttpOperation>;

class Http {
 public:
  using Handle = std::uint64_t;  // 0 is never a request
  using Callback = std::function<void(const HttpResponse&)>;
  // `texture` is null when the request failed or the body is not a PNG/JPEG picture within
  // the decoder's size limit (then response.ok may still be true).
  using PictureCallback = std::function<void(const HttpResponse&, std::shared_ptr<Texture> texture)>;

  struct Settings {
    long connectTimeoutSeconds = 10;
    long lowSpeedBytesPerSecond = 1;  // slower than this ...
    long lowSpeedSeconds = 20;        // ... for this long: the request fails
    long totalTimeoutSeconds = 90;    // the whole request, redirects included
    std::size_t maxBodyBytes = 32u << 20;
    std::size_t maxPictureBytes = 8u << 20;  // GetPicture: a picture larger on the wire is refused
    std::string caFile;                      // extra certificate authority (PEM), e.g. for tests
    long maxConnectionsPerHost = 6;
  };

  Http();
  explicit Http(Settings settings);
  ~Http();  // pending requests end without their callbacks
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // The game's client, polled by the application's frame loop.
  static Http& Shared();

  // Applies to requests started afterwards.
  void Configure(const Settings& settings);
  const Settings& GetSettings() const;

  Handle Get(const std::string& url, Callback done);
  // The same request as an awaitable operation.
  HttpOperationPtr Get(const std::string& url);
  // GET and decode the body as a picture; decoding runs off the main thread too.
  Handle GetPicture(const std::string& url, PictureCallback done, DecodeOptions options = {});
  HttpOperationPtr GetPicture(const std::string& url, DecodeOptions options = {});
  // Ends a pending request; its callback is never called. False when it already ended.
  bool Cancel(Handle handle);

  // Runs the callbacks of the requests that ended since the last Poll; never blocks.
  void Poll();
  // Blocks up to `timeoutMs` until a request has ended (tools and tests), then polls.
  void PollWait(int timeoutMs);

  std::size_t PendingCount() const;

 private:
  Handle Start(const std::string& url, std::unique_ptr<detail::HttpRequest> request);

  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace engine
