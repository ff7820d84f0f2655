// The gift box panel shown after a won level that is a multiple of 6 (the
// game controller decides; the overlay manager makes it from its template).
//
//   filling   the boxes under gridContent pop up one every 0.2 s, each hiding
//             a value drawn from GIFT_DATA; taps are ignored until all are up
//   ready     up to three boxes open: each plays its opening, turns into a
//             marker with its value, and bursts into eight coins that fly to
//             the HUD's counter; the value reaches the balance when they land
//   after the second opening: the again button (first filling only, pulsing)
//             and, 3.0 s later (2.0 s after a refill), the close button
//   again     a rewarded ad refills the panel once (back to filling)
//   close     the panel destroys itself and the HUD shows the new balance
//
// Owns its boxes' markers (under clampedContent); the flying coins belong to
// the HUD's popup canvas and their burst, which pays and removes them even if
// the panel is closed before they land. The again and close buttons' clicks
// are wired when the panel wakes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/resource/template_ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/sprite_animation.h"
#include "game/ui/ui_gift_item.h"

class UIGiftPanel : public engine::Component {
 public:
  static constexpr int kBoxCount = 9;
  static constexpr std::array<int32_t, 4> GIFT_DATA = {50, 65, 75, 100};
  // Seconds and rates of the panel's motion.
  static constexpr float kPopTime = 0.25f;      // a box growing from nothing
  static constexpr float kPopInterval = 0.2f;   // between two boxes
  static constexpr float kIdleFrameRate = 24.0f;
  static constexpr float kOpenFrameRate = 30.0f;
  static constexpr int kBurstCoins = 8;
  static constexpr float kBurstRadius = 150.0f;
  static constexpr float kScatterTime = 0.5f;
  static constexpr float kCoinGap = 0.1f;       // between two coins' flights
  static constexpr float kCoinFlightTime = 1.0f;
  static constexpr float kCloseDelay = 3.0f;
  static constexpr float kCloseDelayAfterRefill = 2.0f;
  static constexpr float kPulseLarge = 1.1f;
  static constexpr float kPulseSmall = 0.9f;
  static constexpr float kPulseTime = 1.5f;     // each way
  static constexpr int kOpeningsPerFilling = 3;

  // Set in the template.
  engine::TemplateRef giftClampedPrefab;  // the marker; a text label among its children
  engine::Ref<engine::Text> coinText;     // the balance on the panel
  engine::Ref<engine::RectTransform> gridContent;     // its children are the boxes
  engine::Ref<engine::RectTransform> clampedContent;  // parent of the markers
  engine::Ref<engine::RectTransform> againButton;
  engine::Ref<engine::RectTransform> closeButton;

  void Awake() override;
  void Start() override;
  // Tells the HUD to show the balance the boxes paid.
  void OnDestroy() override;

  // Loads the box frames every panel of the run shares, so that a panel
  // opened in play loads nothing (the overlay manager, at its start).
  static void LoadBoxFrames();

  // Click of the again button: a refill after a rewarded ad.
  void AgainButtonClick();
  // Click of the close button.
  void Close();

  // For tests and the screens' table.
  int OpenNumber() const { return openNumber; }
  bool IsLoading() const { return isLoading; }
  bool OpenAgain() const { return openAgain; }
  int32_t GiftValue(int box) const { return giftValue[static_cast<size_t>(box)]; }
  const engine::Sequence& AgainPulse() const { return mSequenceBtn; }

 private:
  void Init();
  engine::Routine ShowGiftBox();
  void GiftBoxOpen(int index);
  void OpeningComplete(int index);
  // The again button's reward: a refill (the reward's name and amount do not matter).
  void AgainRewarded(const std::string& rewardName, int32_t rewardAmount);
  void ShowCloseButton();
  // Where a box's centre lies on the popup canvas.
  glm::vec2 BoxOnPopupCanvas(const engine::RectTransform& box) const;

  engine::Ref<engine::Transform> popupCanvas;  // the HUD's, taken at start
  std::array<int32_t, kBoxCount> giftValue{};
  int openNumber = 0;
  SpriteFrames _idleSprite;
  SpriteFrames _openSprite;
  engine::Sequence mSequenceBtn;
  std::array<engine::Ref<UIGiftItem>, kBoxCount> uiGiftBoxList;
  std::array<bool, kBoxCount> giftOpened{};
  bool openAgain = false;
  bool isLoading = false;
  std::array<engine::Connection, 2> buttonClicks_;  // again, close
  std::array<engine::Connection, kBoxCount> boxClicks_;
};
