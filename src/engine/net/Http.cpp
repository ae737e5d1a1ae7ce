/*
 * Runs HTTP GETs on a libcurl multi handle driven by one worker thread. Start() prepares an easy
 * handle and queues the request; Run() takes it over, performs the transfer and has Finish() turn
 * the outcome into an HttpResponse. Successful picture requests pass through the decoder threads,
 * the others go straight to the done list, and Poll() runs the callbacks from there. The live set
 * ties the stages together: Cancel() erases a handle from it, and later stages drop a request
 * whose handle is gone.
 */
#include "engine/net/Http.h"

// The desktop client on libcurl; the web build has its own (HttpFetch.cpp).
#if !defined(__EMSCRIPTEN__)
#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/log/Log.h"
#include "engine/net/Network.h"

namespace engine {
namespace {

void GlobalInit() {
  static std::once_flag once;
  // Runs once per process, however many clients are made and from whichever threads.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// One request with what its transfer touches. libcurl keeps raw pointers to this object and to
// errorBuffer, so it is held by unique_ptr: its address stays the same while ownership moves from
// queue to queue.
struct detail::HttpRequest {
  Http::Handle handle = 0;
  CURL* easy = nullptr;
  Http::Callback done;
  Http::PictureCallback pictureDone;
  bool decode = false;
  DecodeOptions options;
  std::shared_ptr<Texture> texture;
  std::size_t maxBody = 0;
  bool tooLarge = false;
  std::string refusedRedirect;  // where a redirect wanted to go, when it was not followed
  std::vector<std::uint8_t> body;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {
using Request = detail::HttpRequest;

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<Request*>(user);
  size_t n = size * count;
  // Tested before the bytes are stored, so the body stays within maxBody even when the server
  // declares no length. With a limit of 100 and 90 bytes held, a piece of 20 is refused whole.
  if (request->body.size() + n > request->maxBody) {
    request->tooLarge = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  if (request->body.empty()) {  // one allocation for the body when its length is known ...
    curl_off_t length = -1;
    curl_easy_getinfo(request->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // ... but only as much as has a chance to arrive: a declared length costs nothing until sent.
    constexpr size_t kMaxReserve = 1u << 20;
    // A declared 300 KB is reserved in full and a declared 5 MB gets 1 MB at first, growing as
    // data comes. An unknown length is -1 and reserves nothing.
    if (length > 0 && static_cast<size_t>(length) <= request->maxBody)
      request->body.reserve(std::min(static_cast<size_t>(length), std::max(kMaxReserve, n)));
  }
  request->body.insert(request->body.end(), data, data + n);
  return n;
}

// Schemes are compared without regard to case, as URLs allow. Any other scheme, such as file, is
// refused.
bool IsFollowableRedirect(const char* url) {
  if (strncasecmp(url, "https://", 8) == 0) return true;
  return strncasecmp(url, "http://", 7) == 0 && Network::IsLoopbackHost(url);
}

// The absolute address of a Location header's value, resolved against the address that
// answered it; empty when it does not parse.
std::string ResolveLocation(CURL* easy, const std::string& location) {
  char* current = nullptr;
  // This string belongs to the easy handle and must not be freed here, unlike text below.
  curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &current);
  CURLU* url = curl_url();
  std::string resolved;
  char* text = nullptr;
  if (url && current && curl_url_set(url, CURLUPART_URL, current, 0) == CURLUE_OK &&
      curl_url_set(url, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK) {
    resolved = text;
  }
  curl_free(text);
  curl_url_cleanup(url);
  return resolved;
}

// Each header line of each answer: the Location of a redirect that leads anywhere but https or
// this device's plain http ends the request before it is followed.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<Request*>(user);
  const size_t n = size * count;
  constexpr std::string_view name = "location:";
  // Header data has no terminating zero, so the length is checked before comparing. Returning n
  // tells libcurl that the line was accepted.
  if (n <= name.size() || strncasecmp(data, name.data(), name.size()) != 0) return n;
  long status = 0;
  curl_easy_getinfo(request->easy, CURLINFO_RESPONSE_CODE, &status);
  // A Location may also come with a status such as 201, where it redirects nothing.
  if (status < 300 || status > 399) return n;
  std::string location(data + name.size(), n - name.size());
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!location.empty() && blank(location.front())) location.erase(location.begin());
  while (!location.empty() && blank(location.back())) location.pop_back();
  const std::string target = ResolveLocation(request->easy, location);
  if (!target.empty() && IsFollowableRedirect(target.c_str())) return n;
  request->refusedRedirect = target.empty() ? location : target;
  // Finish() recognises a refusal by this text not being empty, so an empty address still needs
  // some words.
  if (request->refusedRedirect.empty()) request->refusedRedirect = "(empty)";
  return 0;  // ends the transfer
}

HttpResponse Finish(Request& request, CURLcode code) {
  HttpResponse response;
  curl_easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &response.status);
  // The specific reasons come first: a refused redirect or an oversized body also makes libcurl
  // report an error code, and the general branch would hide the cause behind its text.
  if (!request.refusedRedirect.empty()) {
    response.error = "redirect not followed (https or this device only): " + request.refusedRedirect.substr(0, 200);
  } else if (request.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    response.error = "response larger than " + std::to_string(request.maxBody) + " bytes";
  } else if (code != CURLE_OK) {
    // libcurl does not fill the buffer for every error, so the code's general text is the
    // fallback.
    response.error = request.errorBuffer[0] ? request.errorBuffer : curl_easy_strerror(code);
  } else if (response.status >= 400) {
    response.error = "HTTP " + std::to_string(response.status);
  } else {
    response.ok = true;
    response.body = std::move(request.body);
  }
  return response;
}

}  // namespace

// The transfers run on a worker thread that owns the multi handle; the main thread only hands
// requests over and, in Poll(), takes the ended ones back and runs their callbacks. So receiving
// bodies costs the frame loop nothing.
struct Http::Impl {
  Settings settings;  // main thread only

  std::mutex mutex;  // guards everything below
  std::condition_variable ended;
  CURLM* multi = nullptr;
  Handle nextHandle = 1;
  std::set<Handle> live;  // started, not yet called back nor cancelled
  std::vector<std::unique_ptr<Request>> toAdd;
  // Handles rather than pointers, since a request may have ended before the worker reads this
  // list; an unknown handle is then ignored.
  std::vector<Handle> toCancel;
  std::vector<std::pair<std::unique_ptr<Request>, HttpResponse>> done;
  long maxConnections = 6;
  bool connectionsChanged = true;
  bool stopping = false;
  std::thread worker;
  // Pictures are decoded by a few threads of their own, so transfers never wait on decoding.
  std::deque<std::pair<std::unique_ptr<Request>, HttpResponse>> toDecode;  // oldest first
  std::condition_variable decodeWanted;
  std::vector<std::thread> decoders;

  void Deliver(std::unique_ptr<Request> request, HttpResponse response) {  // mutex held
    if (!live.count(request->handle)) return;                              // cancelled meanwhile
    done.emplace_back(std::move(request), std::move(response));
    // Wakes a PollWait() that is blocked on this condition.
    ended.notify_all();
  }

  void Decode() {
    std::unique_lock lock(mutex);
    for (;;) {
      // The predicate covers spurious wakeups and work queued while this thread was not waiting.
      decodeWanted.wait(lock, [&] { return stopping || !toDecode.empty(); });
      if (stopping) return;
      auto [request, response] = std::move(toDecode.front());
      toDecode.pop_front();
      if (!live.count(request->handle)) continue;
      // Decoding can be slow, so it runs unlocked and the other threads carry on. The request may
      // be cancelled in that time, which is why Deliver() looks at live again.
      lock.unlock();
      request->texture = ImageCodec::Decode(response.body, request->options);
      lock.lock();
      Deliver(std::move(request), std::move(response));
    }
  }

  void Run() {
    std::map<Handle, std::unique_ptr<Request>> active;  // worker thread only
    for (;;) {
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        if (connectionsChanged) {
          // Set here because a multi handle must not be used by two threads at once; Configure()
          // only records the number.
          curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, maxConnections);
          connectionsChanged = false;
        }
        for (auto& request : toAdd) {
          curl_multi_add_handle(multi, request->easy);
          active.emplace(request->handle, std::move(request));
        }
        toAdd.clear();
        for (Handle handle : toCancel)
          if (auto it = active.find(handle); it != active.end()) {
            Release(*it->second);
            active.erase(it);
          }
        toCancel.clear();
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Request* raw = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
        auto it = active.find(raw->handle);
        // Must precede Release(): Finish() asks the easy handle for the status, and the message is
        // no longer valid once that handle leaves the multi handle.
        HttpResponse response = Finish(*raw, message->data.result);
        Release(*raw);
        // Ownership is taken out of the map first, because erasing the entry would otherwise
        // destroy the request.
        std::unique_ptr<Request> request = std::move(it->second);
        active.erase(it);
        std::lock_guard lock(mutex);
        if (request->decode && response.ok) {
          toDecode.emplace_back(std::move(request), std::move(response));
          decodeWanted.notify_one();
        } else {
          Deliver(std::move(request), std::move(response));
        }
      }
      // Sleeps until a socket has something to do or curl_multi_wakeup() is called; one second is
      // only the upper bound. A wakeup sent before the sleep begins is not lost, it makes this
      // call return at once.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers still under way at shutdown leave the multi handle here, before the destructor
    // cleans it up.
    for (auto& [handle, request] : active) Release(*request);
  }

  void Release(Request& request) {
    // libcurl requires an easy handle to be removed from its multi handle before it is cleaned up.
    curl_multi_remove_handle(multi, request.easy);
    curl_easy_cleanup(request.easy);
    request.easy = nullptr;
  }
};

Http::Http() : Http(Settings{}) {}

Http::Http(Settings settings) : impl(std::make_unique<Impl>()) {
  GlobalInit();
  impl->multi = curl_multi_init();
  Configure(settings);
  // The threads start last, since Run() uses the multi handle and the connection limit straight
  // away.
  impl->worker = std::thread([this] { impl->Run(); });
  // Half the hardware threads, kept between 1 and 4: 6 give 3, 16 give 4, and an unknown count,
  // reported as 0, gives 1.
  unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
  for (unsigned i = 0; i < count; ++i) impl->decoders.emplace_back([this] { impl->Decode(); });
}

Http::~Http() {
  {
    std::lock_guard lock(impl->mutex);
    // Set under the lock so that a decoder cannot test the flag, miss the change and then sleep
    // through the notification.
    impl->stopping = true;
  }
  curl_multi_wakeup(impl->multi);
  impl->decodeWanted.notify_all();
  impl->worker.join();
  for (auto& decoder : impl->decoders) decoder.join();
  // Requests the worker had not picked up yet are not in the multi handle, so cleaning up the easy
  // handle is enough. The joins above make these lists free to touch without the lock.
  for (auto& request : impl->toAdd) curl_easy_cleanup(request->easy);
  curl_multi_cleanup(impl->multi);
}

Http& Http::Shared() {
  static Http shared;
  return shared;
}

void Http::Configure(const Settings& settings) {
  impl->settings = settings;
  // Only the connection limit crosses to the worker, so only that part needs the lock.
  std::lock_guard lock(impl->mutex);
  impl->maxConnections = settings.maxConnectionsPerHost;
  impl->connectionsChanged = true;
}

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
  // Pictures get the smaller limit: with the defaults that is 8 MB against 32 MB, and a
  // maxBodyBytes set below 8 MB holds for pictures too.
  request->maxBody = request->decode ? std::min(s.maxPictureBytes, s.maxBodyBytes) : s.maxBodyBytes;
  CURL* easy = request->easy = curl_easy_init();
  // libcurl copies string options, so url may go away after this call.
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A request that started on TLS never follows a redirect to plain http.
  const bool secure = url.size() >= 8 && strncasecmp(url.c_str(), "https://", 8) == 0;
  // For a request that starts on plain http this list is wider than the rule; OnHeader() narrows
  // it to loopback hosts.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for its timeouts, which does not suit a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!s.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, s.caFile.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, s.connectTimeoutSeconds);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, s.lowSpeedBytesPerSecond);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, s.lowSpeedSeconds);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, s.totalTimeoutSeconds);
  // Refuses a declared length over the limit before the body arrives; OnBody() covers lengths that
  // are not declared.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->maxBody));
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, request.get());
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "PuzzleBox/" PB_VERSION);
  curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 256L * 1024);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer);
  // Lets Run() find the request again from the easy handle of a finished transfer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  Handle handle;
  {
    std::lock_guard lock(impl->mutex);
    // The handle is also kept in a local, because the request is moved away below and may belong
    // to the worker once the lock is released. Joining live and toAdd under one lock means the
    // worker cannot meet a request that is not yet live.
    handle = request->handle = impl->nextHandle++;
    impl->live.insert(handle);
    impl->toAdd.push_back(std::move(request));
  }
  curl_multi_wakeup(impl->multi);
  return handle;
}

bool Http::Cancel(Handle handle) {
  {
    std::lock_guard lock(impl->mutex);
    // This erase is the cancellation itself: both Deliver() and Poll() require the handle to be in
    // live. A second call finds nothing and returns false.
    if (!impl->live.erase(handle)) return false;
    auto waiting = std::find_if(impl->toAdd.begin(), impl->toAdd.end(), [&](auto& r) { return r->handle == handle; });
    if (waiting != impl->toAdd.end()) {
      // Still queued, so the worker has not touched this easy handle and it can be freed on this
      // thread.
      curl_easy_cleanup((*waiting)->easy);
      impl->toAdd.erase(waiting);
      return true;
    }
    impl->toCancel.push_back(handle);  // ended ones in `done` are skipped by Poll
  }
  curl_multi_wakeup(impl->multi);
  return true;
}

void Http::Poll() {
  std::vector<std::pair<std::unique_ptr<Request>, HttpResponse>> ended;
  {
    std::lock_guard lock(impl->mutex);
    // Taking the whole list lets the callbacks run unlocked, so they can call Get() or Cancel()
    // without deadlock. Requests that end meanwhile wait for the next Poll().
    ended.swap(impl->done);
  }
  // A callback may start or cancel requests, including others of this batch.
  for (auto& [request, response] : ended) {
    {
      std::lock_guard lock(impl->mutex);
      // Erased before the callback runs, so inside it the request no longer counts as pending and
      // cancelling it returns false.
      if (!impl->live.erase(request->handle)) continue;  // cancelled meanwhile
    }
    if (request->done) request->done(response);
    if (request->pictureDone) request->pictureDone(response, std::move(request->texture));
  }
}

void Http::PollWait(int timeoutMs) {
  {
    std::unique_lock lock(impl->mutex);
    // Also stops when no request is live; otherwise a call with nothing pending would sit out the
    // full timeout.
    impl->ended.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [&] { return !impl->done.empty() || impl->live.empty(); });
  }
  Poll();
}

std::size_t Http::PendingCount() const {
  std::lock_guard lock(impl->mutex);
  // Counts queued, transferring and decoding requests as well as ended ones whose callback has not
  // started.
  return impl->live.size();
}

}  // namespace engine

#endif  // !__EMSCRIPTEN__
