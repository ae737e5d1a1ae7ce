#pragma once
// A mono 16-bit WAV of silence, for tests that need real clips on real channels.
#include <cstdint>
#include <cstring>
#include <vector>

namespace testaudio {

inline std::vector<std::uint8_t> SilentWav(double seconds) {
  const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(rate * seconds);
  const std::uint32_t dataBytes = samples * 2;
  std::vector<std::uint8_t> wav(44 + dataBytes, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&wav[at], &v, 4); };
  auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&wav[at], &v, 2); };
  std::memcpy(&wav[0], "RIFF", 4);
  put32(4, 36 + dataBytes);
  std::memcpy(&wav[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);  // PCM
  put16(22, 1);  // mono
  put32(24, rate);
  put32(28, rate * 2);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(&wav[36], "data", 4);
  put32(40, dataBytes);
  return wav;
}

}  // namespace testaudio
