#pragma once
// Records that exercise the save format: sharing of texts, null and empty values, non-ASCII
// text, the byte lengths where a string's length prefix grows, a large progress text.
#include <string>
#include <vector>

#include "core/GameData.h"
#include "save_fixture.h"

namespace save_test {

struct Vector {
  std::string name;
  GameData data;
};

inline std::string Repeat(std::string_view unit, std::size_t bytes) {
  std::string text;
  while (text.size() + unit.size() <= bytes) text += unit;
  text.append(bytes - text.size(), 'x');
  return text;
}

// A completion-progress text of about `bytes` bytes, shaped like the real one.
inline std::string ProgressText(std::size_t bytes) {
  std::string text = R"({"modes":[)";
  while (text.size() + 40 < bytes) text += R"({"levels":[true,false,true,true,false]},)";
  text.back() = ']';
  text += '}';
  return text;
}

inline std::vector<Vector> SaveVectors() {
  std::vector<Vector> vectors;
  auto add = [&](std::string name, auto change) {
    GameData data;
    change(data);
    vectors.push_back({std::move(name), std::move(data)});
  };
  add("defaults", [](GameData&) {});
  add("every_member", [](GameData& d) { d = SampleRecord(); });
  add("shared_text", [](GameData& d) {
    d.level_completed = "same";
    d.dailyBonusTime = "other";
    d.inHouseFileId = "same";
    d.inHouseAdURL = "other";
  });
  add("empty_texts", [](GameData& d) {
    d.level_completed = "";
    d.dailyBonusTime = "";
    d.inHouseAdURL = "";
    d.sceneBackGroundLocked = std::vector<bool>{};
  });
  add("null_array", [](GameData& d) {
    d.level_completed = "x";
    d.sceneBackGroundLocked = std::nullopt;
  });
  add("fresh_locks", [](GameData& d) {
    std::vector<bool> locks(20, true);
    locks[0] = false;
    d.sceneBackGroundLocked = locks;
  });
  add("non_ascii", [](GameData& d) {
    d.level_completed = "Écran – Привет – Tiếng Việt – 拼图 – 🧩";
    d.inHouseAdURL = "https://example.org/ñandú?q=ü";
    d.dailyBonusTime = std::string("nul\0inside", 10);
  });
  for (std::size_t length : {127u, 128u, 16383u, 16384u}) {
    add("length_" + std::to_string(length), [length](GameData& d) {
      d.level_completed = Repeat("ab", length);
      d.dailyBonusTime = Repeat("é", length);  // two bytes a character: the byte count counts
    });
  }
  add("progress_30k", [](GameData& d) {
    d.level_completed = ProgressText(30 * 1024);
    d.timesPlayed = 120;
    d.coins = 375;
  });
  return vectors;
}

}  // namespace save_test
