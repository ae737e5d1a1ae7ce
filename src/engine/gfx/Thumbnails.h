// Thumbnails: small copies of pictures for screens that show many at once (a grid of levels),
// made on worker threads so that no frame waits for a decode.
//
// Request() queues a copy; copies are made in the order asked, a few at a time. Poll(), called
// on the main thread once a frame, hands each finished copy to its callback there: no callback
// ever runs on another thread, nor after Cancel() or the loader's end.
//
// A copy of a deferred texture (ImageCodec::LoadFileDeferred) is decoded from its own file at
// twice the copy's size and averaged down, without the full picture ever being made; a copy of
// any other texture is averaged down from its pixels, which must not change until the copy is
// handed on. A picture that cannot be read gives a null copy (the decoder logs why).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/gfx/Texture.h"

namespace engine {

class Thumbnails {
 public:
  using Done = std::function<void(std::shared_ptr<Texture> thumbnail)>;

  // `workers` threads (0: one per core but one, at most four; none in a web page), started with
  // the first request. With kSameThread the copies are made by Poll() itself on the calling
  // thread, one per call, so a frame never makes more than one (builds without threads).
  static constexpr int kSameThread = -1;
  explicit Thumbnails(int workers = 0);
  // Drops what is queued and waits for the copies being made.
  ~Thumbnails();
  Thumbnails(const Thumbnails&) = delete;
  Thumbnails& operator=(const Thumbnails&) = delete;

  // Queues a width × height copy of `picture` (sizes below 1 become 1); returns its ticket.
  std::uint64_t Request(std::shared_ptr<Texture> picture, int width, int height, Done done);
  // `done` of that ticket never runs (a copy being made is thrown away when it ends).
  void Cancel(std::uint64_t ticket);
  void CancelAll();
  // Runs the callbacks of the finished copies, in the order they finished; returns how many.
  int Poll();
  // Copies asked for and neither handed on nor cancelled.
  int Pending() const;
  // Blocks until no copy is queued or being made (tests and tools; Poll hands them on). On the
  // same thread: makes every queued copy now.
  void WaitForWorkers();

  // The copy itself, made on the calling thread.
  static std::shared_ptr<Texture> Make(const std::shared_ptr<Texture>& picture, int width, int height);
  // Each pixel the average of the block of `source` it covers (width, height at most the source's).
  static std::shared_ptr<Texture> Shrink(const Texture& source, int width, int height);

 private:
  struct Job {
    std::uint64_t ticket;
    std::shared_ptr<Texture> picture;
    int width, height;
  };
  struct Finished {
    std::uint64_t ticket;  // 0: cancelled
    std::shared_ptr<Texture> thumbnail;
    std::shared_ptr<Texture> picture;  // released on the main thread
  };
  void Work();
  void MakeNext();  // the same-thread path: one queued copy, made here

  const int workerCount;
  mutable std::mutex mutex;
  std::condition_variable wake;     // a job was queued, or the loader ends
  std::condition_variable settled;  // a job ended
  std::deque<Job> queue;
  std::vector<Finished> finished;
  std::unordered_set<std::uint64_t> running;
  std::unordered_set<std::uint64_t> dropped;          // cancelled while being made
  std::unordered_map<std::uint64_t, Done> callbacks;  // main thread only
  std::vector<std::thread> workers;
  std::uint64_t nextTicket = 1;
  bool stopping = false;
};

}  // namespace engine
