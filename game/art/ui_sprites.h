// The HUD's and menus' sprites: buttons, bars, level icons, the guide hand,
// the sunburst and small icons. Straight-alpha RGBA on a transparent ground,
// drawn for a 1080-pixel-wide screen.
#pragma once

#include <glm/vec4.hpp>

#include "engine/image/image.h"

namespace halvick::art {

// Pixels at each edge that keep their size when a sprite is stretched
// (9-slice); all zero for a sprite that is only scaled.
struct SliceBorder {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct UiSprite {
  engine::Image image;
  SliceBorder border;
};

enum class LevelIconState {
  Normal,   // a level still ahead
  Active,   // a level already won
  Current,  // the level about to be played
};

// Rounded button face of `color` with a darker lip below and a gloss on top,
// 128 x 96, sliced so that any size keeps its corners.
UiSprite MakeButtonSprite(glm::vec4 color);
// White disc, to be tinted; `size` square.
engine::Image MakeCircleSprite(int size = 64);
// Gold star with an outline; `filled` false gives the grey empty star.
engine::Image MakeStarSprite(bool filled = true, int size = 96);
// The progress bar's groove and its fill, 256 x 40 pills sliced left and right.
UiSprite MakeProgressBarBack();
UiSprite MakeProgressBarFill();
// A level of the level row, 96 x 96; the number is drawn over it as text.
engine::Image MakeLevelIcon(LevelIconState state);
// The guide's white hand pointing up, 128 x 128; the fingertip is at (0.32,
// 0.10) of the picture.
engine::Image MakePointingHand();
// Soft rays around a centre, 256 x 256, to spin behind rewards.
engine::Image MakeSunburst();
// Icons, `size` square.
engine::Image MakeCoinIcon(int size = 64);
engine::Image MakeLockIcon(int size = 64);
engine::Image MakeCloseIcon(int size = 64);
engine::Image MakeGearIcon(int size = 64);
engine::Image MakeShopIcon(int size = 64);

// A cell of the shop's item grid, 128 x 128 sliced so that any size keeps its
// corners: a light card, or with `selected` a golden frame around it.
UiSprite MakeShopCellSprite(bool selected);
// What a locked shop item shows in place of its icon: a padlock on a dim
// disc, `size` square.
engine::Image MakeLockedItemPicture(int size = 128);

}  // namespace halvick::art
