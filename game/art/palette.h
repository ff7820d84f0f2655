// The colours of Halvick's look: bright, saturated, friendly. Every generator
// takes its colours from here so that the game reads as one style.
#pragma once

#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec4.hpp>

namespace halvick::art {

// 0xRRGGBB to a straight RGBA colour.
constexpr glm::vec4 Hex(uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
          static_cast<float>(rgb & 0xFFu) / 255.0f, alpha};
}

// Lighter toward white for amount > 0, darker toward black for amount < 0;
// alpha is kept.
inline glm::vec4 Shade(glm::vec4 color, float amount) {
  const glm::vec4 toward = amount >= 0.0f ? glm::vec4(1.0f) : glm::vec4(0.0f);
  glm::vec4 out = glm::mix(color, toward, glm::abs(amount));
  out.w = color.w;
  return out;
}

inline glm::vec4 WithAlpha(glm::vec4 color, float alpha) { return {color.x, color.y, color.z, alpha}; }

namespace palette {
constexpr glm::vec4 kWhite = Hex(0xFFFFFF);
constexpr glm::vec4 kCream = Hex(0xFFF4DC);
constexpr glm::vec4 kInk = Hex(0x2E2A4A);  // outlines and dark details
constexpr glm::vec4 kShadow = Hex(0x2E2A4A, 0.25f);
constexpr glm::vec4 kRed = Hex(0xFF4D5E);
constexpr glm::vec4 kCoral = Hex(0xFF7A6B);
constexpr glm::vec4 kOrange = Hex(0xFF9A2E);
constexpr glm::vec4 kYellow = Hex(0xFFD43B);
constexpr glm::vec4 kGold = Hex(0xFFC22E);
constexpr glm::vec4 kGoldDark = Hex(0xD98A0B);
constexpr glm::vec4 kLime = Hex(0xA4E34B);
constexpr glm::vec4 kGreen = Hex(0x48C75A);
constexpr glm::vec4 kMint = Hex(0x3FD8B0);
constexpr glm::vec4 kTeal = Hex(0x17B8C8);
constexpr glm::vec4 kSky = Hex(0x4EC3F5);
constexpr glm::vec4 kBlue = Hex(0x3C7BF0);
constexpr glm::vec4 kIndigo = Hex(0x5B5CE2);
constexpr glm::vec4 kPurple = Hex(0x9A5AE8);
constexpr glm::vec4 kPink = Hex(0xFF6FB5);
constexpr glm::vec4 kBrown = Hex(0xA8683A);
constexpr glm::vec4 kGrey = Hex(0x9AA3B5);
constexpr glm::vec4 kSilver = Hex(0xD9E1EC);
}  // namespace palette

}  // namespace halvick::art
