// The operation forms of Http's requests, for routines to await: the same on every platform,
// built on the callback forms each platform's client implements.
#include <memory>
#include <string>
#include <utility>

#include "engine/net/Http.h"

namespace engine {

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

HttpOperationPtr Http::GetPicture(const std::string& url, DecodeOptions options) {
  auto operation = std::make_shared<HttpOperation>();
  operation->handle = GetPicture(
      url,
      [operation](const HttpResponse& response, std::shared_ptr<Texture> texture) {
        operation->response = response;
        operation->texture = std::move(texture);
        if (!response.ok)
          operation->Fail(response.error);
        else if (!operation->texture)
          operation->Fail("not a picture");
        else
          operation->Complete();
      },
      options);
  return operation;
}

}  // namespace engine
