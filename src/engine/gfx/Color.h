// Colours: float RGBA in 0..1 (tints, effects) and byte RGBA (pixel buffers).
#pragma once

#include <cstdint>

namespace engine {

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Color32&, const Color32&) = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  // Byte value = round(v × 255), clamped; a byte read back converts as byte ÷ 255.
  Color32 ToColor32() const;
  static Color FromColor32(Color32 c);
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
