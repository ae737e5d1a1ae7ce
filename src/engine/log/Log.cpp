#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  bool echo = true;
  int nextId = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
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
      std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "ERROR: " : "",
                   static_cast<int>(text.size()), text.data());
    }
    sinks = s.sinks;
  }
  for (auto& [id, sink] : sinks) sink(level, text);
}

void Message(std::string_view text) { Write(LogLevel::Message, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

void SetEchoToStderr(bool on) {
  std::lock_guard lock(State().mutex);
  State().echo = on;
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

}  // namespace engine
