// A stand-in ad-mediation network: the calls a mediation SDK offers (start-up
// with an application key, a banner, interstitials, rewarded videos with
// placement records, two events, pause), served by local sample ads that say
// plainly that they are samples. It opens no address and sends nothing.
//
// Life of the ads:
//   Init(key)              checks the key (8 lowercase hex digits), reads the
//                          settings (ad_settings.h) and starts loading a
//                          rewarded video; a malformed key is logged and the
//                          network stays off (nothing is ever ready)
//   banner                 LoadBanner shows a strip at the bottom once filled,
//                          until DestroyBanner
//   interstitial           LoadInterstitial -> ready (by the fill) -> Show ->
//                          the player closes it after a countdown -> "closed"
//                          event; the next one loads only when asked again
//   rewarded video         loaded by the network itself (after Init and after
//                          each one closes) -> Show -> watched to its end:
//                          "rewarded" event with the placement's record;
//                          closed earlier: no reward
//
// Events are delivered from the frame loop (at the input phase), never from
// inside the call that caused them. Timers run in real time and stop while the
// network is paused.
//
// The sample ads are UI widgets on a canvas of their own, drawn above every
// other canvas and kept across scene changes; the scene owns that canvas, the
// network only refers to it and makes it again when it is gone.
//
// One network per engine, made on first use; every call is made on the main
// thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ad_settings.h"
#include "engine/core/event.h"
#include "engine/loop/engine.h"

namespace engine {

class SampleAdView;

enum class BannerPosition { Top, Bottom };
enum class AdShowing { None, Interstitial, RewardedVideo };

class AdNetwork final : public EngineSystem {
 public:
  AdNetwork();
  ~AdNetwork() override;
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  // The running engine's network, added on first use.
  static AdNetwork& Current();
  // The running engine's network, or nullptr when none was made.
  static AdNetwork* Find() { return current_; }

  // No fill at all, for trying the paths without ads: while on, nothing is
  // ready and no banner shows. Process-wide; outlives engines.
  static void SetNoFill(bool noFill);
  static bool NoFill();
  // 8 lowercase hexadecimal digits.
  static bool IsValidAppKey(std::string_view key);

  void OnPhase(FramePhase phase) override;

  // --- The SDK's calls ---------------------------------------------------------
  void Init(std::string_view appKey);
  bool IsInitialized() const { return initialized_; }
  void LoadBanner(BannerPosition position);
  void DestroyBanner();
  void LoadInterstitial();
  bool IsInterstitialReady() const;
  // Shows the ready interstitial; nothing when none is ready or an ad shows.
  void ShowInterstitial();
  bool IsRewardedVideoAvailable() const;
  // Shows the ready video for the default placement, or for a named one;
  // nothing when none is ready or an ad shows.
  void ShowRewardedVideo();
  void ShowRewardedVideo(std::string_view placement);
  // The record of a placement name; none when the network knows no such name.
  std::optional<AdPlacement> GetPlacementInfo(std::string_view placement) const;
  void SetPause(bool paused);
  bool IsPaused() const { return paused_; }

  // Earned video rewards, with the record of the placement that was shown.
  [[nodiscard]] Connection OnRewarded(std::function<void(const AdPlacement&)> listener) {
    return rewarded_.Connect(std::move(listener));
  }
  [[nodiscard]] Connection OnInterstitialClosed(std::function<void()> listener) {
    return interstitialClosed_.Connect(std::move(listener));
  }

  // --- Settings ------------------------------------------------------------------
  // Replaces what Init would read from the content folder (tests, tools);
  // given before Init, Init keeps them.
  void SetSettings(AdSettings settings);
  const AdSettings& settings() const { return settings_; }

  // --- What the player does (the sample ads' close button; tests) ---------------
  // Closes the ad that shows; a rewarded video closed before its end pays nothing.
  void CloseAd();
  // Plays the rewarded video that shows to its end (its reward follows), and
  // closes it.
  void WatchRewardedVideoToEnd();

  // --- What shows ----------------------------------------------------------------
  AdShowing showing() const { return showing_.kind; }
  bool IsBannerShown() const;
  // Whole seconds until the showing interstitial may be closed, or the showing
  // video has played to its end; 0 when nothing shows.
  int SecondsLeft() const;
  // The showing video has played to its end.
  bool RewardEarned() const { return showing_.rewardEarned; }
  // Counts since the network was made.
  int interstitialLoadRequests() const { return interstitialLoads_; }
  int interstitialsShown() const { return interstitialsShown_; }
  int rewardedVideosShown() const { return rewardedShown_; }
  // The view of the sample ads (nullptr until the first one shows).
  SampleAdView* view() const { return view_.get(); }

 private:
  // One kind of ad being loaded: asked for, and ready once the fill allows.
  struct Load {
    bool requested = false;
    bool ready = false;
    float wait = 0.0f;  // seconds until ready, for a delayed fill
  };
  struct Showing {
    AdShowing kind = AdShowing::None;
    float elapsed = 0.0f;
    float length = 0.0f;  // close delay of an interstitial, length of a video
    bool rewardEarned = false;
    AdPlacement placement;
  };
  enum class EventKind { Rewarded, InterstitialClosed };
  struct PendingEvent {
    EventKind kind;
    AdPlacement placement;
  };

  void Request(Load& load);
  void Advance(Load& load, float seconds);
  bool Ready(const Load& load) const;
  void Show(AdShowing kind, float length, AdPlacement placement);
  void EarnReward();
  void DeliverEvents();
  void UpdateView();
  SampleAdView& View();

  static AdNetwork* current_;

  AdSettings settings_;
  bool settingsGiven_ = false;
  bool initialized_ = false;
  bool paused_ = false;

  Load banner_;
  BannerPosition bannerPosition_ = BannerPosition::Bottom;
  Load interstitial_;
  Load rewardedVideo_;
  Showing showing_;
  int interstitialLoads_ = 0;
  int interstitialsShown_ = 0;
  int rewardedShown_ = 0;

  Event<AdNetwork, const AdPlacement&> rewarded_;
  Event<AdNetwork> interstitialClosed_;
  std::vector<PendingEvent> pending_;     // raised at the next delivery
  std::vector<PendingEvent> delivering_;  // the batch being raised

  std::unique_ptr<SampleAdView> view_;
};

}  // namespace engine
