// The save file: Save and Load of a record with a 30 KB completion-progress text, and the
// parts they are made of. SaveWithoutFsync writes and renames the same way without flushing to
// the disk, so Save minus SaveWithoutFsync is what the flush costs on this disk.
// It works in a temporary folder; PUZZLEBOX_DATA_DIR=DIR measures another disk instead.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/DataManager.h"
#include "core/nrbf/GameDataFormat.h"
#include "engine/io/Files.h"

namespace {

GameData Record() {
  GameData data;
  std::string progress = R"({"modes":[)";
  while (progress.size() < 30 * 1024) progress += R"({"levels":[true,false,true,true,false]},)";
  progress.back() = ']';
  progress += '}';
  data.level_completed = std::move(progress);
  data.dailyBonusTime = "12/23/2026 09:15:00";
  data.timesPlayed = 120;
  data.coins = 375;
  data.sceneBackGroundLocked = std::vector<bool>(20, true);
  return data;
}

void Encode(benchmark::State& state) {
  const GameData data = Record();
  for (auto _ : state) benchmark::DoNotOptimize(nrbf::WriteGameData(data, "Assembly-CSharp"));
}
BENCHMARK(Encode)->Unit(benchmark::kMicrosecond);

void Decode(benchmark::State& state) {
  const auto bytes = nrbf::WriteGameData(Record(), "Assembly-CSharp");
  for (auto _ : state) benchmark::DoNotOptimize(nrbf::ReadGameData(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(Decode)->Unit(benchmark::kMicrosecond);

void Save(benchmark::State& state) {
  DataManager manager;
  manager.gameData = Record();
  for (auto _ : state)
    if (!manager.Save()) state.SkipWithError("save failed");
}
BENCHMARK(Save)->Unit(benchmark::kMicrosecond);

void SaveWithoutFsync(benchmark::State& state) {
  DataManager manager;
  manager.gameData = Record();
  const auto path = DataManager::SaveFilePath();
  const auto temp = std::filesystem::path(path.string() + ".bench");
  for (auto _ : state) {
    const auto bytes = nrbf::WriteGameData(manager.gameData, manager.saveLibraryName);
    if (!engine::Files::WriteBytes(temp, bytes) || ::rename(temp.c_str(), path.c_str()) != 0)
      state.SkipWithError("write failed");
  }
}
BENCHMARK(SaveWithoutFsync)->Unit(benchmark::kMicrosecond);

void Load(benchmark::State& state) {
  DataManager writer;
  writer.gameData = Record();
  writer.Save();
  for (auto _ : state) {
    DataManager manager;
    manager.Load();
    benchmark::DoNotOptimize(manager.gameData.coins);
  }
}
BENCHMARK(Load)->Unit(benchmark::kMicrosecond);

}  // namespace

// Never the player's own folder: a temporary one unless PUZZLEBOX_DATA_DIR names another.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::filesystem::path temporary;
  if (!std::getenv("PUZZLEBOX_DATA_DIR")) {
    temporary = std::filesystem::temp_directory_path() / ("puzzlebox-bench-save-" + std::to_string(getpid()));
    engine::Files::SetDataFolder(temporary);
  }
  benchmark::AddCustomContext("data folder", engine::Files::DataFolder().string());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!temporary.empty()) std::filesystem::remove_all(temporary);
  return 0;
}
