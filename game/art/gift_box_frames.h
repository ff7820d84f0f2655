// Frame animations of the gift box panel's boxes: a closed box bouncing
// gently (looped) and a box whose lid flies off (played once). Frames are
// square, the box standing on the bottom edge.
#pragma once

#include <string_view>
#include <vector>

#include "engine/image/image.h"

namespace halvick::art {

inline constexpr int kGiftBoxFrameSize = 128;
inline constexpr int kGiftBoxIdleFrameCount = 12;
inline constexpr int kGiftBoxOpenFrameCount = 10;
// The sprite-set resource paths the gift panel loads its frames from.
inline constexpr std::string_view kGiftBoxIdlePath = "Animation/idle_giftbox";
inline constexpr std::string_view kGiftBoxOpenPath = "Animation/open_giftbox";

// One bounce cycle; the last frame leads back into the first.
std::vector<engine::Image> MakeGiftBoxIdleFrames();
// Squash, pop, lid away; the last frame shows the open box glowing.
std::vector<engine::Image> MakeGiftBoxOpenFrames();
// The frames stored under a sprite-set path: the idle or the opening frames
// for the two paths above, empty for any other.
std::vector<engine::Image> MakeSpriteSetFrames(std::string_view resourcePath);

}  // namespace halvick::art
