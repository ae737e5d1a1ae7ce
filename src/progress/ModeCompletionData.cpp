/*
 * Writes the completion progress as compact JSON text and reads it back. Writing builds the string
 * by hand in slot order; reading parses with nlohmann::json and fills a local object, so a caller
 * gets either the whole progress or nothing. Neither direction checks the number of modes or
 * flags.
 */
#include "progress/ModeCompletionData.h"

#include <nlohmann/json.hpp>

namespace {

void AppendFlags(std::string& out, const std::vector<bool>& flags) {
  out += '[';
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (i) out += ',';
    out += flags[i] ? "true" : "false";
  }
  out += ']';
}

bool ReadFlags(const nlohmann::json& value, std::vector<bool>& flags) {
  if (!value.is_array()) return false;
  flags.clear();
  flags.reserve(value.size());
  for (const auto& entry : value) {
    // A number such as 0 or 1 is refused too. The flags may be half filled by then, so the caller
    // must drop them on false.
    if (!entry.is_boolean()) return false;
    flags.push_back(entry.get<bool>());
  }
  return true;
}

}  // namespace

std::string GameCompletionProgress::ToJson() const {
  std::string out = "{\"modesCompletion\":[";
  for (std::size_t i = 0; i < modesCompletion.size(); ++i) {
    if (i) out += ',';
    out += "{\"levelCompleted\":";
    AppendFlags(out, modesCompletion[i].levelCompleted);
    out += ",\"isLocked\":";
    AppendFlags(out, modesCompletion[i].isLocked);
    out += '}';
  }
  out += "]}";
  return out;
}

std::optional<GameCompletionProgress> GameCompletionProgress::FromJson(std::string_view text) {
  // With exceptions turned off, malformed text comes back as a discarded value.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  auto modes = root.find("modesCompletion");
  if (modes == root.end() || !modes->is_array()) return std::nullopt;
  GameCompletionProgress progress;
  // A new object already holds 28 default modes; without this the first parsed mode would land at
  // index 28 instead of 0.
  progress.modesCompletion.clear();
  for (const auto& mode : *modes) {
    if (!mode.is_object()) return std::nullopt;
    ModeCompletionData data;
    auto completed = mode.find("levelCompleted");
    auto locked = mode.find("isLocked");
    if (completed == mode.end() || locked == mode.end()) return std::nullopt;
    if (!ReadFlags(*completed, data.levelCompleted) || !ReadFlags(*locked, data.isLocked)) return std::nullopt;
    progress.modesCompletion.push_back(std::move(data));
  }
  return progress;
}
