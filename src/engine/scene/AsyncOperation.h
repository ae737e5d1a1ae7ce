#pragma once
// A pending operation (a scene load, a web request) that completes on the frame loop. Routines
// can co_await one; other code can register a completion callback. Whoever runs the operation
// calls Complete() or Fail() exactly once, on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AsyncOperation {
 public:
  AsyncOperation() = default;
  virtual ~AsyncOperation() = default;
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;

  bool IsDone() const { return done; }
  // Done and without an error.
  bool Succeeded() const { return done && error.empty(); }
  const std::string& Error() const { return error; }

  // Runs `callback` when the operation completes, or at once when it already has.
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

  void Complete();
  void Fail(std::string message);  // an empty message becomes "failed"

 private:
  void Finish();

  bool done = false;
  std::string error;
  std::vector<std::function<void(AsyncOperation&)>> callbacks;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
