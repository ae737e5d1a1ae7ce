/*
 * Settles an operation once: the first Complete or Fail wins, and error is stored before Finish so
 * callbacks can read it.
 */
#include "engine/scene/AsyncOperation.h"

#include <exception>

#include "engine/log/Log.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (!callback) return;
  if (done) {
    callback(*this);
    return;
  }
  callbacks.push_back(std::move(callback));
}

void AsyncOperation::Complete() { Finish(); }

void AsyncOperation::Fail(std::string message) {
  if (done) return;
  error = message.empty() ? "failed" : std::move(message);
  Finish();
}

void AsyncOperation::Finish() {
  if (done) return;
  done = true;
  // Callbacks run from a local list; one that calls OnCompleted runs its new callback at once,
  // because done is already true.
  auto pending = std::move(callbacks);
  callbacks.clear();
  for (auto& callback : pending) {
    try {
      callback(*this);
    } catch (const std::exception& e) {
      Log::Error(std::string("Operation completion callback failed: ") + e.what());
    }
  }
}

}  // namespace engine
