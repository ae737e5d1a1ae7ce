// The web build's HTTP client: the browser's fetch, behind the same interface as the desktop's.
//
// The browser does the transfers on its own threads; their answers reach this client only
// between frames (the page's event loop), where they are queued, and Poll() hands them on as on
// the desktop. The body is read as a stream, so one larger than its limit is refused as soon as
// its declared length or the bytes received pass it (the transfer is aborted; nothing of it is
// handed on). TLS is always verified by the browser. Redirects are followed by the browser;
// an answer that arrived through a redirect to anything but https or this device's plain http
// is refused, as the desktop refuses to follow one. Pictures are decoded on the main thread,
// at most one per Poll, so a burst of answers never stalls a frame for long.
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/net/Network.h"

namespace engine {

struct detail::HttpRequest {
  Http::Handle handle = 0;
  Http::Callback done;
  Http::PictureCallback pictureDone;
  bool decode = false;
  DecodeOptions options;
  std::size_t maxBody = 0;
  std::string url;
};

namespace {
using Request = detail::HttpRequest;

bool IsFetchable(const std::string& url) {
  return strncasecmp(url.c_str(), "https://", 8) == 0 || strncasecmp(url.c_str(), "http://", 7) == 0;
}

bool IsHttps(const std::string& url) { return strncasecmp(url.c_str(), "https://", 8) == 0; }

// Where a redirect may lead: https, or this device's plain http from a plain http request.
bool IsFollowableRedirect(const std::string& from, const std::string& to) {
  if (IsHttps(to)) return true;
  return !IsHttps(from) && strncasecmp(to.c_str(), "http://", 7) == 0 && Network::IsLoopbackHost(to);
}

Http::Handle nextHandle = 1;  // shared by every client: an answer names its request alone

}  // namespace

// [SECTION] The page's side

// Starts a fetch; its end calls pb_http_ended(id, status, body, length, finalUrl, error) once
// (finalUrl: where a redirect led, empty when none),
// unless pb_http_abort(id) came first. Body, finalUrl and error are allocated with
// pb_http_alloc and owned by the receiver.
// clang-format off
EM_JS(void, pb_http_start, (double id, const char* url, double maxBytes, double timeoutMs), {
  var key = String(id);
  var address = UTF8ToString(url);
  if (!Module.pbHttpRequests) Module.pbHttpRequests = {};
  var controller = new AbortController();
  var entry = { controller: controller, tooLarge: false, timedOut: false };
  Module.pbHttpRequests[key] = entry;
  var toHeap = function(bytes) {
    var ptr = _pb_http_alloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, ptr);
    return ptr;
  };
  var text = function(s) {
    var n = lengthBytesUTF8(s) + 1;
    var ptr = _pb_http_alloc(n);
    stringToUTF8(s, ptr, n);
    return ptr;
  };
  var finish = function(status, body, finalUrl, error) {
    clearTimeout(entry.timer);
    if (Module.pbHttpRequests[key] !== entry) return;
    delete Module.pbHttpRequests[key];
    var bodyPtr = body ? toHeap(body) : 0;
    _pb_http_ended(id, status, bodyPtr, body ? body.length : 0, text(finalUrl || ""), text(error || ""));
  };
  entry.timer = setTimeout(function() { entry.timedOut = true; controller.abort(); }, timeoutMs);
  var status = 0;
  var finalUrl = "";
  fetch(address, { signal: controller.signal, credentials: "omit", redirect: "follow" })
    .then(function(response) {
      status = response.status;
      finalUrl = response.redirected ? (response.url || "") : "";
      var declared = Number(response.headers.get("Content-Length"));
      if (declared > maxBytes) { entry.tooLarge = true; controller.abort(); throw new Error("too large"); }
      if (!response.body) return response.arrayBuffer().then(function(b) { return [new Uint8Array(b)]; });
      var reader = response.body.getReader();
      var chunks = [];
      var received = 0;
      var pump = function() {
        return reader.read().then(function(part) {
          if (part.done) return chunks;
          received += part.value.length;
          if (received > maxBytes) { entry.tooLarge = true; controller.abort(); throw new Error("too large"); }
          chunks.push(part.value);
          return pump();
        });
      };
      return pump();
    })
    .then(function(chunks) {
      var total = 0;
      for (var i = 0; i < chunks.length; ++i) total += chunks[i].length;
      var body = new Uint8Array(total);
      var at = 0;
      for (var j = 0; j < chunks.length; ++j) { body.set(chunks[j], at); at += chunks[j].length; }
      finish(status, body, finalUrl, "");
    })
    .catch(function(e) {
      var why = entry.tooLarge ? "too large" : entry.timedOut ? "timed out" : ("network error: " + (e && e.message ? e.message : e));
      finish(status, null, finalUrl, why);
    });
});
// clang-format on

// clang-format off
EM_JS(void, pb_http_abort, (double id), {
  var key = String(id);
  var entry = Module.pbHttpRequests && Module.pbHttpRequests[key];
  if (!entry) return;
  delete Module.pbHttpRequests[key];
  clearTimeout(entry.timer);
  entry.controller.abort();
});
// clang-format on

// [SECTION] The client

struct Http::Impl {
  struct Ended {
    std::unique_ptr<Request> request;
    HttpResponse response;
    std::shared_ptr<Texture> texture;
  };
  Settings settings;
  std::set<Handle> live;  // started, not yet called back nor cancelled
  std::vector<std::unique_ptr<Request>> inFlight;
  std::vector<Ended> done;     // answers waiting for Poll
  std::deque<Ended> toDecode;  // pictures waiting for their decode, oldest first

  std::unique_ptr<Request> Take(Handle handle) {
    auto it = std::find_if(inFlight.begin(), inFlight.end(), [&](auto& r) { return r->handle == handle; });
    if (it == inFlight.end()) return nullptr;
    std::unique_ptr<Request> request = std::move(*it);
    inFlight.erase(it);
    return request;
  }
};

namespace {

struct Answer {
  Http::Handle handle;
  int status;
  std::vector<std::uint8_t> body;
  std::string finalUrl;
  std::string error;
};
// The live clients, each taking the answers of its own requests (true when it took one).
std::vector<std::pair<const void*, std::function<bool(Answer&)>>>& Clients() {
  static std::vector<std::pair<const void*, std::function<bool(Answer&)>>> clients;
  return clients;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void* pb_http_alloc(int bytes) { return std::malloc(static_cast<std::size_t>(bytes)); }

EMSCRIPTEN_KEEPALIVE void pb_http_ended(double id, int status, std::uint8_t* body, int length, char* finalUrl,
                                        char* error) {
  Answer answer{static_cast<Http::Handle>(id), status, {}, finalUrl ? finalUrl : "", error ? error : ""};
  if (body && length > 0) answer.body.assign(body, body + length);
  std::free(body);
  std::free(finalUrl);
  std::free(error);
  for (auto& [owner, take] : Clients())
    if (take(answer)) return;
}

}  // extern "C"

// Turns the page's answer into the response the desktop client would give.
HttpResponse ResponseOf(const Request& request, Answer& answer) {
  HttpResponse response;
  response.status = answer.status;
  if (answer.error == "too large") {
    response.error = "response larger than " + std::to_string(request.maxBody) + " bytes";
  } else if (!answer.error.empty()) {
    response.error = answer.error;
  } else if (!answer.finalUrl.empty() && !IsFollowableRedirect(request.url, answer.finalUrl)) {
    response.error = "redirect not followed (https or this device only): " + answer.finalUrl.substr(0, 200);
  } else if (answer.status >= 400) {
    response.error = "HTTP " + std::to_string(answer.status);
  } else {
    response.ok = true;
    response.body = std::move(answer.body);
  }
  return response;
}

Http::Http() : Http(Settings{}) {}

Http::Http(Settings settings) : impl(std::make_unique<Impl>()) {
  Configure(settings);
  Impl* self = impl.get();
  Clients().emplace_back(self, [self](Answer& answer) {
    std::unique_ptr<Request> request = self->Take(answer.handle);
    if (!request) return false;
    HttpResponse response = ResponseOf(*request, answer);
    if (request->decode && response.ok)
      self->toDecode.push_back({std::move(request), std::move(response), nullptr});
    else
      self->done.push_back({std::move(request), std::move(response), nullptr});
    return true;
  });
}

Http::~Http() {
  for (auto& request : impl->inFlight) pb_http_abort(static_cast<double>(request->handle));
  std::erase_if(Clients(), [&](const auto& client) { return client.first == impl.get(); });
}

Http& Http::Shared() {
  static Http shared;
  return shared;
}

void Http::Configure(const Settings& settings) { impl->settings = settings; }

const Http::Settings& Http::GetSettings() const { return impl->settings; }

Http::Handle Http::Get(const std::string& url, Callback done) {
  auto request = std::make_unique<Request>();
  request->done = std::move(done);
  return Start(url, std::move(request));
}

Http::Handle Http::GetPicture(const std::string& url, PictureCallback done, DecodeOptions options) {
  auto request = std::make_unique<Request>();
  request->pictureDone = std::move(done);
  request->decode = true;
  request->options = options;
  return Start(url, std::move(request));
}

Http::Handle Http::Start(const std::string& url, std::unique_ptr<detail::HttpRequest> request) {
  const Settings& s = impl->settings;
  request->maxBody = request->decode ? std::min(s.maxPictureBytes, s.maxBodyBytes) : s.maxBodyBytes;
  request->url = url;
  // Handles pass to the page and back as numbers: exact below 2^53.
  const Handle handle = request->handle = nextHandle++;
  impl->live.insert(handle);
  if (!IsFetchable(url)) {
    HttpResponse response;
    response.error = "only http and https are fetched";
    impl->done.push_back({std::move(request), std::move(response), nullptr});
    return handle;
  }
  const double maxBytes = static_cast<double>(request->maxBody);
  impl->inFlight.push_back(std::move(request));
  pb_http_start(static_cast<double>(handle), url.c_str(), maxBytes, s.totalTimeoutSeconds * 1000.0);
  return handle;
}

bool Http::Cancel(Handle handle) {
  if (!impl->live.erase(handle)) return false;
  if (impl->Take(handle)) pb_http_abort(static_cast<double>(handle));
  std::erase_if(impl->toDecode, [&](const Impl::Ended& e) { return e.request->handle == handle; });
  return true;  // an ended one waiting in `done` is skipped by Poll
}

void Http::Poll() {
  // One picture decoded per call: a burst of answers is spread over frames.
  while (!impl->toDecode.empty()) {
    Impl::Ended next = std::move(impl->toDecode.front());
    impl->toDecode.pop_front();
    if (!impl->live.count(next.request->handle)) continue;
    next.texture = ImageCodec::Decode(next.response.body, next.request->options);
    impl->done.push_back(std::move(next));
    break;
  }
  std::vector<Impl::Ended> ended;
  ended.swap(impl->done);
  // A callback may start or cancel requests, including others of this batch.
  for (auto& [request, response, texture] : ended) {
    if (!impl->live.erase(request->handle)) continue;  // cancelled meanwhile
    if (request->done) request->done(response);
    if (request->pictureDone) request->pictureDone(response, std::move(texture));
  }
}

void Http::PollWait(int) { Poll(); }  // a page cannot block: the answers arrive between frames

std::size_t Http::PendingCount() const { return impl->live.size(); }

}  // namespace engine
#endif  // __EMSCRIPTEN__
