/*
 * Paints the interface sprites, particles and gift box animation in memory and inspects their
 * pixels. A table drives the common checks of size, clear corners and a solid body. The other
 * tests probe chosen pixels or compare whole images: the stretchable middle of sliced sprites, the
 * gear's hole, the level icon states and the movement of the gift box. Probe positions are fixed
 * pixel coordinates, so a change of layout or default size has to be matched here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/art/gift_box_frames.h"
#include "game/art/palette.h"
#include "game/art/particle_sprites.h"
#include "game/art/ui_sprites.h"
#include "tests/game/art/art_test_helpers.h"

namespace halvick::art {
namespace {

using test_helpers::ChannelDifference;
using test_helpers::CountAtLeast;

struct SpriteCase {
  std::string name;
  std::function<engine::Image()> make;
  int width;
  int height;
  // Entries that leave this out get 200; the sunburst, soft dot and streak ask only for 60 because
  // they are judged as fainter shapes.
  int solidAlpha = 200;  // the body is at least this opaque
};

// Sprites stand on a transparent ground: the corners are clear and there is
// a solid body.
TEST(UiSprites, EverySpriteHasItsSizeAClearCornerAndASolidBody) {
  // The lambdas supply arguments and, for sliced sprites, take the image out of the UiSprite, so
  // that the different factories fit one signature.
  const std::vector<SpriteCase> cases = {
      {"button", [] { return MakeButtonSprite(palette::kGreen).image; }, 128, 96},
      {"circle", [] { return MakeCircleSprite(); }, 64, 64},
      {"star", [] { return MakeStarSprite(true); }, 96, 96},
      {"empty star", [] { return MakeStarSprite(false, 48); }, 48, 48},
      {"progress back", [] { return MakeProgressBarBack().image; }, 256, 40},
      {"progress fill", [] { return MakeProgressBarFill().image; }, 256, 40},
      {"level normal", [] { return MakeLevelIcon(LevelIconState::Normal); }, 96, 96},
      {"level active", [] { return MakeLevelIcon(LevelIconState::Active); }, 96, 96},
      {"level current", [] { return MakeLevelIcon(LevelIconState::Current); }, 96, 96},
      {"hand", MakePointingHand, 128, 128},
      {"sunburst", MakeSunburst, 256, 256, 60},
      {"coin", [] { return MakeCoinIcon(); }, 64, 64},
      {"lock", [] { return MakeLockIcon(); }, 64, 64},
      {"close", [] { return MakeCloseIcon(128); }, 128, 128},
      {"gear", [] { return MakeGearIcon(); }, 64, 64},
      {"shop", [] { return MakeShopIcon(); }, 64, 64},
      {"soft dot", [] { return MakeParticleSprite(ParticleShape::SoftDot); }, 32, 32, 60},
      {"sparkle", [] { return MakeParticleSprite(ParticleShape::Sparkle, 64); }, 64, 64},
      {"droplet", [] { return MakeParticleSprite(ParticleShape::Droplet); }, 32, 32},
      {"confetti", [] { return MakeParticleSprite(ParticleShape::Confetti); }, 32, 32},
      {"streak", [] { return MakeParticleSprite(ParticleShape::Streak); }, 32, 32, 60},
  };
  for (const SpriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Image image = c.make();
    ASSERT_EQ(image.Width(), c.width);
    ASSERT_EQ(image.Height(), c.height);
    // Two opposite corners stand for all four.
    EXPECT_EQ(image.At(0, c.height - 1).a, 0);
    EXPECT_EQ(image.At(c.width - 1, 0).a, 0);
    // More than a twentieth of the area must be solid: for a 64 by 64 sprite 4096 / 20 is 204, so
    // at least 205 pixels.
    EXPECT_GT(CountAtLeast(image, c.solidAlpha), c.width * c.height / 20);
  }
}

TEST(UiSprites, SlicedSpritesKeepTheirCornersInsideTheBorder) {
  for (const UiSprite& sprite : {MakeButtonSprite(palette::kBlue), MakeProgressBarBack(), MakeProgressBarFill()}) {
    const SliceBorder& b = sprite.border;
    // Strictly less, so at least one column and one row remain between the borders to be
    // stretched.
    ASSERT_LT(b.left + b.right, sprite.image.Width());
    ASSERT_LT(b.top + b.bottom, sprite.image.Height());
    // The middle band repeats: every column between the borders is the same.
    const int y = sprite.image.Height() / 2;
    for (int x = b.left; x < sprite.image.Width() - b.right; ++x) {
      // Each column is compared with the first one of the band, not with its neighbour, so a slow
      // gradient cannot slip through in small steps.
      ASSERT_LE(ChannelDifference(sprite.image.At(x, y), sprite.image.At(b.left, y)), 4) << "column " << x;
    }
  }
}

TEST(UiSprites, GearHasAHoleAndLevelStatesDiffer) {
  const engine::Image gear = MakeGearIcon();
  // The default icon is 64 pixels wide, so (32, 32) is in the hole at its centre, and 12 pixels
  // above that the probe meets the opaque body.
  EXPECT_EQ(gear.At(32, 32).a, 0);
  EXPECT_EQ(gear.At(32, 20).a, 255);
  EXPECT_NE(MakeLevelIcon(LevelIconState::Normal).Bytes(), MakeLevelIcon(LevelIconState::Active).Bytes());
  EXPECT_NE(MakeLevelIcon(LevelIconState::Active).Bytes(), MakeLevelIcon(LevelIconState::Current).Bytes());
}

TEST(GiftBoxFrames, IdleLoopsGentlyAndOpeningEndsWithoutItsLid) {
  const auto idle = MakeGiftBoxIdleFrames();
  const auto open = MakeGiftBoxOpenFrames();
  ASSERT_EQ(idle.size(), static_cast<size_t>(kGiftBoxIdleFrameCount));
  ASSERT_EQ(open.size(), static_cast<size_t>(kGiftBoxOpenFrameCount));
  for (const auto& frames : {idle, open}) {
    for (size_t i = 0; i < frames.size(); ++i) {
      ASSERT_EQ(frames[i].Width(), kGiftBoxFrameSize);
      ASSERT_EQ(frames[i].Height(), kGiftBoxFrameSize);
      // Frame 0 has no predecessor. Two equal frames in a row would show as a pause in the
      // animation.
      if (i > 0) {
        EXPECT_NE(frames[i].Bytes(), frames[i - 1].Bytes()) << "frame " << i << " does not move";
      }
    }
  }
  // The lid's bow sits above the box at (64, 38) while closed; it has flown
  // off by the last opening frame.
  auto ribbonAt = [](const engine::Image& frame) {
    // The probe lies 12 pixels to the left of x = 64. Strong red and green with little blue means
    // yellow or orange, and the alpha test rules out the clear background.
    const engine::Rgba8 p = frame.At(52, 38);
    return p.a > 200 && p.r > 200 && p.g > 150 && p.b < 120;
  };
  EXPECT_TRUE(ribbonAt(idle.front()));
  // Both animations must start with the bow in place, so going from idle to opening does not make
  // the lid jump.
  EXPECT_TRUE(ribbonAt(open.front()));
  EXPECT_FALSE(ribbonAt(open.back()));
}

TEST(GiftBoxFrames, SpriteSetPathsGiveTheirFrames) {
  EXPECT_EQ(MakeSpriteSetFrames("Animation/idle_giftbox").size(), static_cast<size_t>(kGiftBoxIdleFrameCount));
  EXPECT_EQ(MakeSpriteSetFrames("Animation/open_giftbox").size(), static_cast<size_t>(kGiftBoxOpenFrameCount));
  // An unknown path gives an empty list, which callers can test for, and not some default
  // animation.
  EXPECT_TRUE(MakeSpriteSetFrames("Animation/other").empty());
}

}  // namespace
}  // namespace halvick::art
