/*
 * Runs an ad network on timers alone: a request marks a load, the frame step counts down its wait,
 * and a ready load can become the one ad that shows. Init has to accept a key first, since
 * requests are ignored until then. Closings and earned rewards go into a queue that the input
 * phase empties after the timers have moved. UpdateView copies the banner and the showing ad into
 * the sample widgets, both after the calls that change them and from the frame step.
 */
#include "engine/ads/ad_network.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <utility>

#include "engine/ads/sample_ad_view.h"
#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/resource/resources.h"

namespace engine {

AdNetwork* AdNetwork::current_ = nullptr;

namespace {

// A setting of the run (the command line's --no-ad-fill), kept apart from the
// network system so that it may be set before the network is first used.
struct NoFillSetting {
  bool noFill = false;
};

// Returns a reference into the context's state, so the setter and the getter work on the same
// flag.
bool& NoFillFlag() { return EngineContext::CurrentState<NoFillSetting>().noFill; }

}  // namespace

AdNetwork::AdNetwork() {
  assert(current_ == nullptr && "one ad network per engine; reach it with AdNetwork::Current()");
  current_ = this;
  // Delivery swaps the two buffers and clears one, which keeps their capacity, so up to eight
  // queued events need no growth of either vector.
  pending_.reserve(8);
  delivering_.reserve(8);
}

AdNetwork::~AdNetwork() {
  // Where asserts are compiled out a second network could have taken over the pointer; only the
  // one it names clears it.
  if (current_ == this) current_ = nullptr;
}

AdNetwork& AdNetwork::Current() {
  if (current_ != nullptr) return *current_;
  // Input is the one phase OnPhase acts on. The constructor sets current_, so later calls return
  // above.
  return EngineSystems::Current().Add<AdNetwork>({FramePhase::Input});
}

void AdNetwork::SetNoFill(bool noFill) { NoFillFlag() = noFill; }

bool AdNetwork::NoFill() { return NoFillFlag(); }

// The ranges are spelled out because uppercase digits are refused: "0a1b2c3d" passes, "0A1B2C3D"
// and "0a1b2c3" do not.
bool AdNetwork::IsValidAppKey(std::string_view key) {
  return key.size() == 8 &&
         std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// [SECTION] Start-up and settings

void AdNetwork::Init(std::string_view appKey) {
  if (!IsValidAppKey(appKey)) {
    Log::Error("AdNetwork: the application key '" + std::string(appKey) +
               "' is not 8 lowercase hexadecimal digits; set the build's ad key. No ads will show.");
    return;
  }
  // A repeated Init with a valid key ends here, so it neither reads the settings again nor
  // restarts the video's load.
  if (initialized_) return;
  if (!settingsGiven_) {
    std::string error;
    settings_ = LoadAdSettings(Resources::contentDirectory(), error);
    if (!error.empty()) Log::Error("AdNetwork: " + error + "; using the default ad settings");
  }
  // Set before the request below, which does nothing on a network that is not initialized.
  initialized_ = true;
  Request(rewardedVideo_);
}

// After Init this affects later requests and shows. A load already waiting keeps the wait it was
// given, and counts down only while the fill is still Delayed.
void AdNetwork::SetSettings(AdSettings settings) {
  settings_ = std::move(settings);
  settingsGiven_ = true;
}

std::optional<AdPlacement> AdNetwork::GetPlacementInfo(std::string_view placement) const {
  if (const AdPlacement* p = settings_.Find(placement)) return *p;
  return std::nullopt;
}

void AdNetwork::SetPause(bool paused) { paused_ = paused; }

// [SECTION] Loading

void AdNetwork::Request(Load& load) {
  if (!initialized_) return;
  load.requested = true;
  // Overwrites whatever the load had reached, so asking again starts over. With a Delayed fill of
  // 2.0 it waits two seconds, with a delay of 0 it is ready at once; with Never it stays requested
  // and unready.
  load.ready = settings_.fill == AdFill::Always;
  load.wait = settings_.fill == AdFill::Delayed ? settings_.fillDelay : 0.0f;
  if (settings_.fill == AdFill::Delayed && load.wait <= 0.0f) load.ready = true;
}

void AdNetwork::Advance(Load& load, float seconds) {
  if (!load.requested || load.ready || settings_.fill != AdFill::Delayed) return;
  load.wait -= seconds;
  if (load.wait <= 0.0f) load.ready = true;
}

// The no-fill switch is asked here and not stored in the load, so loads keep advancing while it is
// on and count as ready again once it is off.
bool AdNetwork::Ready(const Load& load) const { return initialized_ && load.ready && !NoFill(); }

void AdNetwork::LoadBanner(BannerPosition position) {
  if (!initialized_) return;
  bannerPosition_ = position;
  // Under a delayed fill this makes a banner that is already up unready, so UpdateView hides it
  // until the new wait has run out.
  Request(banner_);
  UpdateView();
}

void AdNetwork::DestroyBanner() {
  banner_ = {};
  UpdateView();
}

bool AdNetwork::IsBannerShown() const { return Ready(banner_); }

void AdNetwork::LoadInterstitial() {
  if (!initialized_) return;
  ++interstitialLoads_;
  Request(interstitial_);
}

bool AdNetwork::IsInterstitialReady() const { return Ready(interstitial_); }

bool AdNetwork::IsRewardedVideoAvailable() const { return Ready(rewardedVideo_); }

// [SECTION] Showing

void AdNetwork::ShowInterstitial() {
  if (!IsInterstitialReady() || showing_.kind != AdShowing::None) return;
  interstitial_ = {};  // used up; the next one loads when asked
  ++interstitialsShown_;
  Show(AdShowing::Interstitial, settings_.interstitialCloseDelay, {});
}

void AdNetwork::ShowRewardedVideo() {
  if (!IsRewardedVideoAvailable() || showing_.kind != AdShowing::None) return;
  Show(AdShowing::RewardedVideo, settings_.rewardedVideoLength, settings_.Default());
}

void AdNetwork::ShowRewardedVideo(std::string_view placement) {
  if (placement.empty()) {
    ShowRewardedVideo();
    return;
  }
  if (!IsRewardedVideoAvailable() || showing_.kind != AdShowing::None) return;
  std::optional<AdPlacement> record = GetPlacementInfo(placement);
  // An unknown name still plays the video. Its reward event then carries that name, an empty
  // reward name and an amount of 0.
  Show(AdShowing::RewardedVideo, settings_.rewardedVideoLength,
       record ? std::move(*record) : AdPlacement{std::string(placement), {}, 0});
}

void AdNetwork::Show(AdShowing kind, float length, AdPlacement placement) {
  if (kind == AdShowing::RewardedVideo) {
    // The video's load is used up here for both ShowRewardedVideo overloads; ShowInterstitial
    // clears its own before calling.
    rewardedVideo_ = {};
    ++rewardedShown_;
  }
  showing_ = Showing{kind, 0.0f, length, false, std::move(placement)};
  // A video without length has ended as it starts. This has to follow the assignment to showing_,
  // which EarnReward checks and marks.
  if (kind == AdShowing::RewardedVideo && length <= 0.0f) EarnReward();
  UpdateView();
}

void AdNetwork::EarnReward() {
  // The frame step calls this on every frame after the end, and for interstitials too; the check
  // leaves one reward per video shown.
  if (showing_.kind != AdShowing::RewardedVideo || showing_.rewardEarned) return;
  showing_.rewardEarned = true;
  // The placement is copied because CloseAd may clear showing_ before the event is delivered.
  pending_.push_back({EventKind::Rewarded, showing_.placement});
}

void AdNetwork::CloseAd() {
  // Kept aside because showing_ is reset before the last use of the kind. A reward that is already
  // queued stays queued. The countdown is not checked here; the view hides the interstitial's
  // close button until it is over.
  const AdShowing kind = showing_.kind;
  if (kind == AdShowing::None) return;
  if (kind == AdShowing::Interstitial) pending_.push_back({EventKind::InterstitialClosed, {}});
  showing_ = {};
  if (kind == AdShowing::RewardedVideo) Request(rewardedVideo_);  // the network loads the next video itself
  UpdateView();
}

void AdNetwork::WatchRewardedVideoToEnd() {
  if (showing_.kind != AdShowing::RewardedVideo) return;
  showing_.elapsed = showing_.length;
  // The reward comes first: CloseAd resets showing_, and EarnReward would then find no video.
  EarnReward();
  CloseAd();
}

int AdNetwork::SecondsLeft() const {
  if (showing_.kind == AdShowing::None) return 0;
  // Rounds up, so 1.2 seconds left reads 2 and 0 appears only at the end. The small subtraction
  // absorbs float error: 2.00005 left gives 2, not 3.
  return std::max(0, static_cast<int>(std::ceil(showing_.length - showing_.elapsed - 1e-4f)));
}

// [SECTION] Frame

void AdNetwork::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  if (!paused_) {
    const float seconds = Time::UnscaledDeltaTime();
    Advance(banner_, seconds);
    Advance(interstitial_, seconds);
    Advance(rewardedVideo_, seconds);
    if (showing_.kind != AdShowing::None) {
      // Capped at the length, so the progress handed to the view does not pass 1; the inner max
      // keeps a negative length from pulling the time below 0.
      showing_.elapsed = std::min(showing_.elapsed + seconds, std::max(showing_.length, 0.0f));
      if (showing_.elapsed >= showing_.length) EarnReward();
    }
  }
  // Without a view, a requested banner is the only ad that can appear through time alone; the
  // other kinds create the view in Show.
  if (view_ != nullptr || banner_.requested) UpdateView();
  // Outside the pause check, so events already queued are still raised while paused. A reward
  // earned above goes out in this same call.
  DeliverEvents();
}

void AdNetwork::DeliverEvents() {
  if (pending_.empty()) return;
  // Raised in a batch of their own: events that listeners cause wait for the
  // next frame.
  std::swap(pending_, delivering_);
  for (const PendingEvent& event : delivering_) {
    if (event.kind == EventKind::Rewarded) {
      rewarded_.Invoke(event.placement);
    } else {
      interstitialClosed_.Invoke();
    }
  }
  // Cleared only after the loop, since listeners receive a reference to the placement inside the
  // batch.
  delivering_.clear();
}

// [SECTION] View

SampleAdView& AdNetwork::View() {
  if (view_ == nullptr) view_ = std::make_unique<SampleAdView>([this] { CloseAd(); });
  return *view_;
}

void AdNetwork::UpdateView() {
  const bool banner = IsBannerShown();
  // No widgets are made until there is something to show; once the view exists, hiding has to go
  // through it as well.
  if (view_ == nullptr && !banner && showing_.kind == AdShowing::None) return;
  SampleAdView& view = View();
  view.ShowBanner(banner, bannerPosition_);
  switch (showing_.kind) {
    case AdShowing::None:
      view.HideFullScreen();
      break;
    case AdShowing::Interstitial:
      view.ShowInterstitial(SecondsLeft());
      break;
    case AdShowing::RewardedVideo: {
      // A video without length counts as fully played, which also avoids dividing by zero.
      const float progress = showing_.length > 0.0f ? showing_.elapsed / showing_.length : 1.0f;
      view.ShowRewardedVideo(SecondsLeft(), progress, showing_.rewardEarned);
      break;
    }
  }
}

}  // namespace engine
