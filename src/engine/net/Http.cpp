#include "engine/net/Http.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Request {
  Http::Handle handle = 0;
  CURL* easy = nullptr;
  Http::Callback done;
  std::size_t maxBody = 0;
  bool tooLarge = false;
  std::vector<std::uint8_t> body;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<Request*>(user);
  size_t n = size * count;
  if (request->body.size() + n > request->maxBody) {
    request->tooLarge = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  request->body.insert(request->body.end(), data, data + n);
  return n;
}

}  // namespace

struct Http::Impl {
  Settings settings;
  CURLM* multi = nullptr;
  Handle nextHandle = 1;
  std::map<Handle, std::unique_ptr<Request>> pending;
  std::vector<Request*> ending;  // ended in the current Poll, callbacks not yet run

  void Release(Request& request) {
    curl_multi_remove_handle(multi, request.easy);
    curl_easy_cleanup(request.easy);
    request.easy = nullptr;
  }

  HttpResponse Finish(Request& request, CURLcode code) {
    HttpResponse response;
    curl_easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (request.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      response.error = "response larger than " + std::to_string(request.maxBody) + " bytes";
    } else if (code != CURLE_OK) {
      response.error = request.errorBuffer[0] ? request.errorBuffer : curl_easy_strerror(code);
    } else if (response.status >= 400) {
      response.error = "HTTP " + std::to_string(response.status);
    } else {
      response.ok = true;
      response.body = std::move(request.body);
    }
    return response;
  }
};

Http::Http() : Http(Settings{}) {}

Http::Http(Settings settings) : impl(std::make_unique<Impl>()) {
  GlobalInit();
  impl->multi = curl_multi_init();
  Configure(settings);
}

Http::~Http() {
  for (auto& [handle, request] : impl->pending) impl->Release(*request);
  curl_multi_cleanup(impl->multi);
}

Http& Http::Shared() {
  static Http shared;
  return shared;
}

void Http::Configure(const Settings& settings) {
  impl->settings = settings;
  curl_multi_setopt(impl->multi, CURLMOPT_MAX_HOST_CONNECTIONS, settings.maxConnectionsPerHost);
}

const Http::Settings& Http::GetSettings() const { return impl->settings; }

Http::Handle Http::Get(const std::string& url, Callback done) {
  const Settings& s = impl->settings;
  auto request = std::make_unique<Request>();
  request->handle = impl->nextHandle++;
  request->done = std::move(done);
  request->maxBody = s.maxBodyBytes;
  CURL* easy = request->easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!s.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, s.caFile.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, s.connectTimeoutSeconds);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, s.lowSpeedBytesPerSecond);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, s.lowSpeedSeconds);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "PuzzleBox/" PB_VERSION);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  curl_multi_add_handle(impl->multi, easy);
  Handle handle = request->handle;
  impl->pending.emplace(handle, std::move(request));
  return handle;
}

HttpOperationPtr Http::Get(const std::string& url) {
  auto operation = std::make_shared<HttpOperation>();
  operation->handle = Get(url, [operation](const HttpResponse& response) {
    operation->response = response;
    if (response.ok)
      operation->Complete();
    else
      operation->Fail(response.error);
  });
  return operation;
}

bool Http::Cancel(Handle handle) {
  for (Request* request : impl->ending)
    if (request->handle == handle && request->done) {
      request->done = nullptr;
      return true;
    }
  auto it = impl->pending.find(handle);
  if (it == impl->pending.end()) return false;
  impl->Release(*it->second);
  impl->pending.erase(it);
  return true;
}

void Http::Poll() {
  int running = 0;
  curl_multi_perform(impl->multi, &running);
  // Collect first, call back afterwards: a callback may start or cancel requests.
  std::vector<std::pair<std::unique_ptr<Request>, HttpResponse>> ended;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(impl->multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Request* raw = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
    auto it = impl->pending.find(raw->handle);
    HttpResponse response = impl->Finish(*raw, message->data.result);
    impl->Release(*raw);
    ended.emplace_back(std::move(it->second), std::move(response));
    impl->pending.erase(it);
  }
  for (auto& entry : ended) impl->ending.push_back(entry.first.get());
  for (auto& [request, response] : ended) {
    if (!request->done) continue;
    Callback done = std::move(request->done);
    request->done = nullptr;
    done(response);
  }
  impl->ending.clear();
}

void Http::PollWait(int timeoutMs) {
  curl_multi_poll(impl->multi, nullptr, 0, timeoutMs, nullptr);
  Poll();
}

std::size_t Http::PendingCount() const { return impl->pending.size(); }

}  // namespace engine
