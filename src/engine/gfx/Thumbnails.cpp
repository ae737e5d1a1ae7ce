/*
 * Makes small copies of pictures on worker threads, or inside Poll when there are none, and hands
 * them to callbacks. A job moves from the queue to running to finished, and Poll takes it from
 * there. The mutex guards those containers between threads, while the callbacks map is used
 * without it, so requests, cancels and polls belong on one thread. Ticket 0 marks a cancelled
 * result, whose picture still has to travel back to that thread.
 */
#include "engine/gfx/Thumbnails.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

int DefaultWorkers() {
#if defined(__EMSCRIPTEN__)
  return Thumbnails::kSameThread;  // a page without cross-origin isolation has no threads
#else
  // The core count may be reported as 0, which the clamp turns into one worker; 2 cores give 1 and
  // 8 give 4.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 4);
#endif
}

}  // namespace

Thumbnails::Thumbnails(int workers) : workerCount(workers != 0 ? workers : DefaultWorkers()) {}

Thumbnails::~Thumbnails() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
    // Waiting jobs are dropped, but a job already being made is finished before its thread can be
    // joined.
    queue.clear();
  }
  wake.notify_all();
  for (std::thread& worker : workers) worker.join();
}

std::uint64_t Thumbnails::Request(std::shared_ptr<Texture> picture, int width, int height, Done done) {
  std::uint64_t ticket;
  {
    std::lock_guard<std::mutex> lock(mutex);
    ticket = nextTicket++;
    queue.push_back({ticket, std::move(picture), std::max(1, width), std::max(1, height)});
    // Threads start with the first request, so an object that is never used costs none.
    if (workers.empty() && workerCount != kSameThread)
      for (int i = 0; i < workerCount; ++i) workers.emplace_back([this] { Work(); });
  }
  // A worker may finish before this entry exists. That does no harm, because only Poll looks it
  // up, on this same thread.
  callbacks.emplace(ticket, std::move(done));
  wake.notify_one();
  return ticket;
}

void Thumbnails::Cancel(std::uint64_t ticket) {
  // Erasing the callback is what guarantees it will not be called; the rest saves work and tidies
  // up. An unknown or already delivered ticket ends here.
  if (callbacks.erase(ticket) == 0) return;
  std::lock_guard<std::mutex> lock(mutex);
  auto queued = std::find_if(queue.begin(), queue.end(), [&](const Job& job) { return job.ticket == ticket; });
  if (queued != queue.end()) {
    queue.erase(queued);
    return;
  }
  // A running job cannot be interrupted, so Work clears its ticket when it is done.
  if (running.count(ticket)) {
    dropped.insert(ticket);
    return;
  }
  // The entry stays in the list so that its picture is released by Poll and not here.
  for (Finished& f : finished)
    if (f.ticket == ticket) f.ticket = 0;
}

void Thumbnails::CancelAll() {
  callbacks.clear();
  std::lock_guard<std::mutex> lock(mutex);
  queue.clear();
  for (Finished& f : finished) f.ticket = 0;
  dropped.insert(running.begin(), running.end());
}

int Thumbnails::Poll() {
  // Without threads, each Poll makes at most one thumbnail, which bounds the time it takes.
  if (workerCount == kSameThread) MakeNext();
  std::vector<Finished> ready;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Taking the whole list lets the callbacks run with the mutex free, so they may call Request
    // or Cancel.
    ready.swap(finished);
  }
  int handed = 0;
  for (Finished& f : ready) {
    f.picture.reset();
    // Looked up anew for each result, since an earlier callback may have cancelled this one.
    auto entry = callbacks.find(f.ticket);
    if (entry == callbacks.end()) continue;
    // The callback is moved out and its entry erased before the call, as the callback may itself
    // change the map.
    Done done = std::move(entry->second);
    callbacks.erase(entry);
    ++handed;
    if (done) done(std::move(f.thumbnail));
  }
  return handed;
}

int Thumbnails::Pending() const { return static_cast<int>(callbacks.size()); }

// Only waits until the thumbnails are made; their callbacks still need a Poll.
void Thumbnails::WaitForWorkers() {
  if (workerCount == kSameThread) {
    while (!queue.empty()) MakeNext();
    return;
  }
  std::unique_lock<std::mutex> lock(mutex);
  settled.wait(lock, [this] { return queue.empty() && running.empty(); });
}

void Thumbnails::Work() {
  // The decoder may leave SDL's per-thread error text behind, which SDL frees only for threads
  // of its own: free it when this worker ends.
  struct SdlThreadState {
    ~SdlThreadState() { SDL_TLSCleanup(); }
  } tidy;
  std::unique_lock<std::mutex> lock(mutex);
  while (true) {
    // The condition is checked under the lock, so a notification sent before the wait began is not
    // lost.
    wake.wait(lock, [this] { return stopping || !queue.empty(); });
    if (stopping) return;
    Job job = std::move(queue.front());
    queue.pop_front();
    // Leaves the queue and enters running under one hold of the lock, so Cancel can always find
    // the job and WaitForWorkers never sees both empty too early.
    running.insert(job.ticket);
    // Decoding runs unlocked so that requests and other workers are not held up.
    lock.unlock();
    std::shared_ptr<Texture> thumbnail = Make(job.picture, job.width, job.height);
    lock.lock();
    running.erase(job.ticket);
    // The picture goes back to the main thread with the copy: a texture with a GPU copy must
    // not be destroyed here.
    if (dropped.erase(job.ticket) != 0) job.ticket = 0;
    finished.push_back({job.ticket, std::move(thumbnail), std::move(job.picture)});
    settled.notify_all();
  }
}

void Thumbnails::MakeNext() {
  if (queue.empty()) return;
  Job job = std::move(queue.front());
  queue.pop_front();
  std::shared_ptr<Texture> thumbnail = Make(job.picture, job.width, job.height);
  finished.push_back({job.ticket, std::move(thumbnail), std::move(job.picture)});
}

std::shared_ptr<Texture> Thumbnails::Make(const std::shared_ptr<Texture>& picture, int width, int height) {
  if (!picture) return nullptr;
  width = std::max(1, width);
  height = std::max(1, height);
  // A picture with a source is decoded afresh at a small size, leaving its own pixels unmade and
  // untouched.
  if (std::shared_ptr<const Texture::PixelSource> source = picture->Source()) {
    // Twice the copy's size by nearest neighbour as it decodes, then each 2 × 2 block averaged.
    const int decodedWidth = std::min(2 * width, std::max(width, picture->Width()));
    // For a copy 100 high, a picture 500 high is decoded at 200, one of 150 at 150, and one of 60
    // at 100.
    const int decodedHeight = std::min(2 * height, std::max(height, picture->Height()));
    std::shared_ptr<Texture> decoded = *source ? (*source)(decodedWidth, decodedHeight) : nullptr;
    if (!decoded) return nullptr;
    return Shrink(*decoded, width, height);
  }
  return Shrink(*picture, std::min(width, picture->Width()), std::min(height, picture->Height()));
}

// Averages a block of source pixels for each result pixel, every channel by itself. The size is
// clamped to the source, so it never enlarges.
std::shared_ptr<Texture> Thumbnails::Shrink(const Texture& source, int width, int height) {
  const int w = source.Width(), h = source.Height();
  width = std::clamp(width, 1, w);
  height = std::clamp(height, 1, h);
  auto result = Texture::CreateUninitialized(width, height);
  const std::uint8_t* in = source.Data();
  std::uint8_t* out = result->Data();
  std::vector<int> columnStart(static_cast<std::size_t>(width) + 1);
  // The 64-bit product cannot overflow. Ten columns shrunk to four start at 0, 2, 5 and 7 and end
  // at 10, so blocks meet without gaps or overlap.
  for (int x = 0; x <= width; ++x) columnStart[x] = static_cast<int>(static_cast<std::int64_t>(x) * w / width);
  for (int y = 0; y < height; ++y) {
    const int y0 = static_cast<int>(static_cast<std::int64_t>(y) * h / height);
    // At least one row per block keeps the pixel count above zero for the division.
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<std::int64_t>(y + 1) * h / height));
    for (int x = 0; x < width; ++x) {
      const int x0 = columnStart[x], x1 = std::max(x0 + 1, columnStart[x + 1]);
      std::uint32_t sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        const std::uint8_t* p = in + (static_cast<std::size_t>(sy) * w + x0) * 4;
        for (int sx = x0; sx < x1; ++sx, p += 4)
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
      }
      const std::uint32_t count = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
      std::uint8_t* q = out + (static_cast<std::size_t>(y) * width + x) * 4;
      // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3.
      for (int c = 0; c < 4; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
  result->Apply();
  return result;
}

}  // namespace engine
