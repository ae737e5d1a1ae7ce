/*
 * Sends log lines to standard error, to an optional size-limited file and to registered sinks. One
 * LogState, guarded by its mutex, holds the settings, the open file and the sinks. Write() does
 * the echo and the file output under the lock, then calls the sinks after releasing it. LogCapture
 * registers such a sink for as long as it exists, and ScopedLogEcho saves and restores the echo
 * flag over its own lifetime.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  bool echo = true;
  int nextId = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;
  // The log file
  std::FILE* file = nullptr;
  std::filesystem::path path;
  std::size_t size = 0;
  std::size_t maxBytes = 0;
  int keepOld = 0;
};

std::filesystem::path Numbered(const std::filesystem::path& path, int n) {
  std::filesystem::path numbered = path;
  numbered += "." + std::to_string(n);
  return numbered;
}

// Called with the mutex held.
void Rotate(LogState& s) {
  std::fclose(s.file);
  s.file = nullptr;
  std::error_code ec;
  if (s.keepOld <= 0) {
    std::filesystem::remove(s.path, ec);
  } else {
    std::filesystem::remove(Numbered(s.path, s.keepOld), ec);
    // Counts down so that each rename goes to a name already vacated. With keepOld 3, ".3" is
    // removed, ".2" becomes ".3", ".1" becomes ".2", and the current file then becomes ".1".
    // Errors land in ec, so a number that does not exist yet is passed over.
    for (int n = s.keepOld - 1; n >= 1; --n) std::filesystem::rename(Numbered(s.path, n), Numbered(s.path, n + 1), ec);
    std::filesystem::rename(s.path, Numbered(s.path, 1), ec);
  }
  s.file = std::fopen(s.path.c_str(), "w");
  s.size = 0;
}

// Called with the mutex held.
void WriteToFile(LogState& s, LogLevel level, std::string_view text) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  size_t stampLength = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &utc);
  const char* prefix = level == LogLevel::Error ? "ERROR: " : "";
  size_t lineLength = stampLength + std::char_traits<char>::length(prefix) + text.size() + 1;
  // With maxBytes 100, a size of 80 and a line of 30 rotate first, as 110 is over the limit. An
  // empty file is not rotated, so a line longer than the limit is still written.
  if (s.size > 0 && s.size + lineLength > s.maxBytes) Rotate(s);
  // Rotate() leaves the file null when the new one cannot be opened.
  if (!s.file) return;
  // The explicit lengths are needed because a string_view need not end in a zero byte.
  std::fprintf(s.file, "%.*s%s%.*s\n", static_cast<int>(stampLength), stamp, prefix, static_cast<int>(text.size()),
               text.data());
  std::fflush(s.file);
  s.size += lineLength;
}

LogState& State() {
  // Built on first use, so static objects in other files can log from their constructors.
  static LogState state;
  return state;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::vector<std::pair<int, Sink>> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (s.echo) {
      std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "ERROR: " : "", static_cast<int>(text.size()),
                   text.data());
    }
    if (s.file) WriteToFile(s, level, text);
    // The copy lets the sinks run unlocked. The mutex is not recursive, so a sink that logs, or
    // adds or removes a sink, would otherwise deadlock.
    sinks = s.sinks;
  }
  for (auto& [id, sink] : sinks) sink(level, text);
}

void Message(std::string_view text) { Write(LogLevel::Message, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

bool OpenFile(const std::filesystem::path& path, std::size_t maxBytes, int keepOld) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "a");
  s.path = path;
  s.maxBytes = maxBytes;
  s.keepOld = keepOld;
  s.size = 0;
  if (!s.file) return false;
  std::error_code ec;
  auto existing = std::filesystem::file_size(path, ec);
  // Append mode keeps earlier lines, so counting starts from the size on disk; from zero, the file
  // could outgrow its limit.
  s.size = ec ? 0 : static_cast<std::size_t>(existing);
  return true;
}

void CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void SetEchoToStderr(bool on) {
  std::lock_guard lock(State().mutex);
  State().echo = on;
}

bool EchoesToStderr() {
  std::lock_guard lock(State().mutex);
  return State().echo;
}

int AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace Log

LogCapture::LogCapture() {
  // Both vectors grow together, so index i in one belongs to index i in the other. Errors()
  // depends on that, and Clear() empties both.
  sinkId = Log::AddSink([this](LogLevel level, std::string_view text) {
    lines.emplace_back(text);
    levels.push_back(level);
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

std::vector<std::string> LogCapture::Errors() const {
  std::vector<std::string> errors;
  for (size_t i = 0; i < lines.size(); ++i)
    if (levels[i] == LogLevel::Error) errors.push_back(lines[i]);
  return errors;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

void LogCapture::Clear() {
  lines.clear();
  levels.clear();
}

// The old setting is read in the initializer list, before the body changes it.
ScopedLogEcho::ScopedLogEcho(bool on) : previous(Log::EchoesToStderr()) { Log::SetEchoToStderr(on); }

ScopedLogEcho::~ScopedLogEcho() { Log::SetEchoToStderr(previous); }

}  // namespace engine
