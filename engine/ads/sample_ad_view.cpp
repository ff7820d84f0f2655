/*
 * Builds the sample ads out of UI widgets and switches them on and off as the network asks. Ensure
 * makes the canvas with its three panels, all inactive, and the Show calls run it first, so a
 * canvas that has gone is built anew. The network repeats these calls every frame, so text and
 * active flags are touched only when they change. A click on a close button goes back through the
 * callback given to the constructor.
 */
#include "engine/ads/sample_ad_view.h"

#include <string>
#include <string_view>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/scene/game_object.h"
#include "engine/text/localization.h"
#include "engine/scene/scene_queries.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_objects.h"

namespace engine {

namespace {

constexpr Color kBannerBack{0.13f, 0.15f, 0.2f, 0.95f};
constexpr Color kScreenBack{0.06f, 0.07f, 0.1f, 0.97f};
constexpr Color kAccent{1.0f, 0.78f, 0.25f, 1.0f};
constexpr Color kCloseBack{0.35f, 0.37f, 0.42f, 1.0f};
constexpr Color kBarBack{0.25f, 0.27f, 0.32f, 1.0f};
// In canvas units, like the other sizes and positions here.
constexpr float kBannerHeight = 160.0f;

RectTransform* Widget(std::string name, RectTransform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                      glm::vec2 position, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
  RectTransform* rt = CreateUiObject(std::move(name), parent);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return rt;
}

// Covers its parent.
RectTransform* Fill(std::string name, RectTransform* parent) {
  // Anchors on opposite corners with no extra size make the widget follow its parent's rectangle,
  // whatever size that has.
  return Widget(std::move(name), parent, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
}

// `catchesTouches` decides whether the image stops touches or lets them through to what lies
// beneath; the backs of panels and buttons need it on.
UiImage* Back(RectTransform* rt, Color color, bool catchesTouches) {
  UiImage* image = rt->gameObject()->AddComponent<UiImage>();
  image->SetColor(color);
  image->SetRaycastTarget(catchesTouches);
  return image;
}

Text* Label(RectTransform* rt, float fontSize, Color color = Color::White()) {
  Text* text = rt->gameObject()->AddComponent<Text>();
  text->SetFontSize(fontSize);
  text->SetColor(color);
  return text;
}

Text* TermLabel(RectTransform* rt, std::string_view term, float fontSize, Color color = Color::White()) {
  Text* text = Label(rt, fontSize, color);
  text->SetTerm(term);
  return text;
}

// A square close button at the top right of a full-screen panel; its click
// listens for as long as `click` lives.
GameObject* CloseButton(RectTransform* panel, const std::function<void()>& onClose, Connection& click) {
  // Anchor and pivot are both the top right corner, so the offset is a margin: the button starts
  // 40 units in from the right and top edges and ends at 160.
  RectTransform* rt = Widget("Close", panel, {1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -40.0f}, {120.0f, 120.0f},
                             {1.0f, 1.0f});
  Back(rt, kCloseBack, true);
  Button* button = rt->gameObject()->AddComponent<Button>();
  // Assigning drops the connection made for an earlier canvas, if there was one.
  click = button->onClick.Connect(onClose);
  Label(Fill("X", rt), 64.0f)->SetText("X");
  return rt->gameObject();
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  // An object that has gone is skipped, and one already in the wanted state is left alone, since
  // this runs for every frame an ad is up.
  if (GameObject* o = object.get(); o != nullptr && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

SampleAdView::SampleAdView(std::function<void()> onClose) : onClose_(std::move(onClose)) {}

void SampleAdView::Ensure() {
  // The panels live under this canvas, so they are made together and exactly when it is missing.
  if (canvas_ != nullptr) return;
  Canvas* canvas = CreateCanvas("Sample Ads");
  canvas->SetSortingOrder(kSortingOrder);
  // Keeps the ads through a scene change.
  DontDestroyOnLoad(canvas->gameObject());
  canvas_ = canvas;
  // The seconds shown are 0 or more, so -1 matches none of them and the first Show call on new
  // widgets writes its text.
  interstitialSeconds_ = -1;
  rewardedSeconds_ = -1;
  BuildBanner();
  BuildInterstitial();
  BuildRewardedVideo();
}

void SampleAdView::BuildBanner() {
  RectTransform* root = canvas_->GetComponent<RectTransform>();
  // Stretched over the full width with no extra size, and standing on the bottom edge by its
  // pivot. ShowBanner moves it when the top is asked for.
  RectTransform* strip = Widget("Sample Banner", root, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f},
                                {0.0f, kBannerHeight}, {0.5f, 0.0f});
  Back(strip, kBannerBack, true);
  TermLabel(Fill("Text", strip), "ad_sample_banner", 48.0f, kAccent);
  banner_ = strip->gameObject();
  banner_->SetActive(false);
}

void SampleAdView::BuildInterstitial() {
  RectTransform* root = canvas_->GetComponent<RectTransform>();
  RectTransform* panel = Fill("Sample Interstitial", root);
  Back(panel, kScreenBack, true);  // keeps touches from the game below
  TermLabel(Widget("Title", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 120.0f}, {1000.0f, 200.0f}),
            "ad_sample_interstitial", 64.0f, kAccent);
  Text* countdown = TermLabel(Widget("Countdown", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -80.0f},
                                     {960.0f, 120.0f}),
                              "ad_close_in", 56.0f);
  // Its text is built once now, with a count as long as any shown: the first
  // ad of a run, shown in play, then fills it in without allocating.
  countdown->SetParam("PARAM", "00");
  if (Localization::Has("ad_close_in")) (void)countdown->text();
  interstitialCountdown_ = countdown;
  // Left active for now; the first ShowInterstitial sets it, because the remembered seconds start
  // at -1.
  interstitialClose_ = CloseButton(panel, onClose_, interstitialCloseClick_);
  interstitial_ = panel->gameObject();
  interstitial_->SetActive(false);
}

void SampleAdView::BuildRewardedVideo() {
  RectTransform* root = canvas_->GetComponent<RectTransform>();
  RectTransform* panel = Fill("Sample Rewarded Video", root);
  Back(panel, kScreenBack, true);
  TermLabel(Widget("Title", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 200.0f}, {1000.0f, 200.0f}),
            "ad_sample_rewarded", 64.0f, kAccent);
  RectTransform* bar = Widget("Progress", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 48.0f});
  // The bar and its fill let touches pass, as the panel behind them already catches those.
  Back(bar, kBarBack, false);
  UiImage* fill = Back(Fill("Fill", bar), kAccent, false);
  // The fill covers the whole bar and is cut off by its amount: 0.25 shows the first quarter of
  // the 800 units.
  fill->SetFillMethod(FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);
  progressFill_ = fill;
  rewardedCountdown_ =
      Label(Widget("Seconds", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -110.0f}, {400.0f, 120.0f}), 64.0f);
  RectTransform* line = Widget("Reward", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -260.0f}, {960.0f, 120.0f});
  TermLabel(line, "ad_reward_granted", 64.0f, kAccent);
  rewardLine_ = line->gameObject();
  rewardLine_->SetActive(false);
  // Unlike the interstitial's, this button stays active all the time: a video may be closed early,
  // and whether it pays is decided by the network.
  rewardedClose_ = CloseButton(panel, onClose_, rewardedCloseClick_);
  rewarded_ = panel->gameObject();
  rewarded_->SetActive(false);
}

void SampleAdView::ShowBanner(bool shown, BannerPosition position) {
  // Asked before Ensure, so that hiding a banner that was never built does not create the canvas.
  if (!shown && banner_ == nullptr) return;  // nothing to hide
  Ensure();
  if (shown) {
    auto* strip = banner_->GetComponent<RectTransform>();
    // One number serves as anchor and pivot height: at 1 the strip hangs from the top edge, at 0
    // it stands on the bottom. Only these two values are ever set, so the exact comparison holds,
    // and an unchanged position sets nothing.
    const float edge = position == BannerPosition::Top ? 1.0f : 0.0f;
    if (strip->anchorMin().y != edge) {
      strip->SetAnchors({0.0f, edge}, {1.0f, edge});
      strip->SetPivot({0.5f, edge});
    }
  }
  SetShown(banner_, shown);
}

// Does not call Ensure: without widgets there is nothing to hide, and SetShown ignores empty
// references.
void SampleAdView::HideFullScreen() {
  SetShown(interstitial_, false);
  SetShown(rewarded_, false);
}

void SampleAdView::ShowInterstitial(int secondsLeft) {
  Ensure();
  SetShown(rewarded_, false);
  SetShown(interstitial_, true);
  // The number changes about once a second while the call comes every frame, so the string is
  // built only on a change. Going from 1 to 0 swaps the countdown for the close button.
  if (secondsLeft != interstitialSeconds_) {
    interstitialSeconds_ = secondsLeft;
    interstitialCountdown_->SetParam("PARAM", std::to_string(secondsLeft));
    SetShown(interstitialCountdown_->gameObject(), secondsLeft > 0);
    SetShown(interstitialClose_, secondsLeft <= 0);
  }
}

void SampleAdView::ShowRewardedVideo(int secondsLeft, float progress, bool rewardEarned) {
  Ensure();
  SetShown(interstitial_, false);
  SetShown(rewarded_, true);
  // Set on every call, since the bar moves between two whole seconds.
  progressFill_->SetFillAmount(progress);
  if (secondsLeft != rewardedSeconds_) {
    rewardedSeconds_ = secondsLeft;
    rewardedCountdown_->SetText(std::to_string(secondsLeft));
  }
  // Kept out of the check above because the two can change in different frames: the seconds reach
  // 0 when less than 0.0001 is left, the reward only once the full length has played.
  SetShown(rewardedCountdown_->gameObject(), !rewardEarned);
  SetShown(rewardLine_, rewardEarned);
}

// Finds the button the player could press now. The video's button keeps its own active flag while
// its panel is hidden, hence the test of the whole hierarchy. Null while an interstitial still
// counts down or no full-screen ad is up.
Button* SampleAdView::closeButton() const {
  for (const Ref<GameObject>& close : {interstitialClose_, rewardedClose_}) {
    GameObject* o = close.get();
    if (o != nullptr && o->activeInHierarchy()) return o->GetComponent<Button>();
  }
  return nullptr;
}

}  // namespace engine
