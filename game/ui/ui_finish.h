// The level finish panel, shown over the HUD when a level ends:
//   won     a random praise title, the coins earned (coins x multiplier), the
//           multiplier label ("PARAM" of its term) and a next button
//   failed  a failure title, a skip button (skips the level after a rewarded
//           video) and, 2.75 s later, a retry button
// Buttons grow from zero scale with out-bounce and the title drops in from
// above; the panel stays until the game controller hides it when the next
// level is built.
//
// The buttons' clicks are wired to NextButtonClick, SkipButtonClick and
// RetryButtonClick when the panel first wakes. Every field is set in the scene
// and may be missing; what is missing is skipped.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class UIFinish : public engine::Component {
 public:
  // Seconds of the animations.
  static constexpr float kButtonGrowTime = 0.75f;
  static constexpr float kRetryWait = 2.0f;  // after the skip button has grown
  static constexpr float kTitleDropTime = 1.0f;
  static constexpr float kTitleDropStartY = 200.0f;

  // Set in the scene.
  engine::Ref<engine::RectTransform> winGroup;   // shown only for a won level
  engine::Ref<engine::RectTransform> failGroup;  // shown only for a failed level
  engine::Ref<engine::Text> coinText;            // coins earned
  engine::Ref<engine::Text> multiplierText;      // its term carries "PARAM"
  engine::Ref<engine::Text> winText;             // the praise title; term chosen on each win
  engine::Ref<engine::RectTransform> failText;   // the failure title
  engine::Ref<engine::RectTransform> nextButton;
  engine::Ref<engine::RectTransform> skipButton;
  engine::Ref<engine::RectTransform> retryButton;
  std::vector<std::string> winMessageKey;  // praise terms; at least one

  void Awake() override;
  // The buttons start from zero scale each time the panel is shown.
  void OnEnable() override;

  // Called by the overlay manager two seconds after the level ended.
  void Show(bool isWin, int coinEarned, int multiplier);

  void NextButtonClick();
  void RetryButtonClick();
  // Skips the level once a rewarded video has been watched to its end; does
  // nothing when none is ready.
  void SkipButtonClick();

 private:
  void WireButtons();
  // Ends the animations of an earlier Show.
  void KillAnimations();

  engine::Sequence buttonSequence_;
  engine::Tween titleDrop_;
  std::array<engine::Connection, 3> clicks_;  // next, skip, retry
};
