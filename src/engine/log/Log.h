#pragma once
// Plain log lines, message or error. Every line goes to standard error and, once a file is
// set, to the log file in the data folder. Tests capture lines with a LogCapture.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Message, Error };

namespace Log {
void Message(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// The log file: every line is appended (with its UTC time) and flushed at once. When the file
// would grow beyond maxBytes it is renamed to NAME.1 (older ones shift to NAME.2 ... NAME.keepOld,
// the oldest is dropped) and a new file is begun, so the log never grows without bound.
// Returns false when the file cannot be opened (lines then go to stderr only).
inline constexpr const char* kFileName = "puzzlebox.log";  // in the data folder
bool OpenFile(const std::filesystem::path& path, std::size_t maxBytes = 1u << 20, int keepOld = 2);
void CloseFile();

// Stderr echo can be turned off (tests that expect many error lines keep their output short).
void SetEchoToStderr(bool on);
bool EchoesToStderr();

// A sink sees every line; returns an id for RemoveSink. Sinks run on the thread that logs.
using Sink = std::function<void(LogLevel, std::string_view)>;
int AddSink(Sink sink);
void RemoveSink(int id);
}  // namespace Log

// Collects the lines logged during its lifetime (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines; }
  std::vector<std::string> Errors() const;
  bool Contains(std::string_view fragment) const;
  void Clear();

 private:
  int sinkId;
  std::vector<std::string> lines;
  std::vector<LogLevel> levels;
};

// Sets the stderr echo until the end of the scope, then puts back what was there (tests that
// expect error lines keep their output short; a failing assertion cannot leave it off).
class ScopedLogEcho {
 public:
  explicit ScopedLogEcho(bool on = false);
  ~ScopedLogEcho();
  ScopedLogEcho(const ScopedLogEcho&) = delete;
  ScopedLogEcho& operator=(const ScopedLogEcho&) = delete;

 private:
  bool previous;
};

}  // namespace engine
