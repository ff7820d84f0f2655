// The sample ads of the stand-in ad network, drawn with the engine's UI
// widgets on a canvas of their own above every other canvas:
//   banner        a strip at the bottom (or top) saying it is a sample banner
//   interstitial  a full-screen panel with a countdown, then a close button
//   rewarded      a full-screen panel with a progress bar, the seconds left
//                 and a close button from the start; a line that the reward
//                 was earned once it has played to its end
// Every text says plainly that it is a sample ad (localization terms
// "ad_sample_banner", "ad_sample_interstitial", "ad_sample_rewarded",
// "ad_close_in" with {PARAM} the seconds left, "ad_reward_granted").
//
// Ownership: the canvas object lives in the scene that survives scene changes
// and belongs to it; the view refers to it weakly and builds it again when it
// is gone. The close buttons call the function given at construction.
#pragma once

#include <functional>

#include "engine/ads/ad_network.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace engine {

class SampleAdView {
 public:
  static constexpr int kSortingOrder = 32000;  // above every game canvas

  explicit SampleAdView(std::function<void()> onClose);

  void ShowBanner(bool shown, BannerPosition position);
  // Hides the full-screen ads.
  void HideFullScreen();
  // The close button shows once no seconds are left.
  void ShowInterstitial(int secondsLeft);
  void ShowRewardedVideo(int secondsLeft, float progress, bool rewardEarned);

  // For tests and tools; nullptr until built.
  Canvas* canvas() const { return canvas_.get(); }
  GameObject* banner() const { return banner_.get(); }
  GameObject* interstitial() const { return interstitial_.get(); }
  GameObject* rewardedVideo() const { return rewarded_.get(); }
  // The close button of the full-screen ad that shows, when it can be pressed.
  Button* closeButton() const;
  Text* interstitialCountdown() const { return interstitialCountdown_.get(); }
  Text* rewardedCountdown() const { return rewardedCountdown_.get(); }
  GameObject* rewardLine() const { return rewardLine_.get(); }

 private:
  // Builds the canvas and its ads when there is none (first use, or the
  // scene lost it).
  void Ensure();
  void BuildBanner();
  void BuildInterstitial();
  void BuildRewardedVideo();

  std::function<void()> onClose_;
  Ref<Canvas> canvas_;
  Ref<GameObject> banner_;
  Ref<GameObject> interstitial_;
  Ref<GameObject> rewarded_;
  Ref<Text> interstitialCountdown_;
  Ref<GameObject> interstitialClose_;
  Ref<Text> rewardedCountdown_;
  Ref<GameObject> rewardedClose_;
  Ref<UiImage> progressFill_;
  Ref<GameObject> rewardLine_;
  int interstitialSeconds_ = -1;  // last seconds written, so unchanged frames write nothing
  int rewardedSeconds_ = -1;
  // The close buttons' clicks, ended with the view: the canvas may outlive it.
  Connection interstitialCloseClick_;
  Connection rewardedCloseClick_;
};

}  // namespace engine
