// The settings dialog from its shipped template over the shipped play scene:
// the stored settings shown, switches, slider and quality row changing them at
// once, the privacy page, and a change surviving a quit and a restart.
#include "game/ui/ui_setting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/platform/application.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_settings.h"
#include "engine/resource/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_queries.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "game/data/database_loader.h"
#include "game/data/game_setting.h"
#include "game/game_bootstrap.h"
#include "game/ui/ui_overlay_manager.h"
#include "tests/support/shipped_play_scene_fixture.h"

namespace {

// Runs the dialog against the real stored settings: a test stores values, calls Open, works the
// widgets and then reads both the widgets and Setting(). Values must be stored before Open,
// because the tests expect the dialog to show them from its start. Taps travel through the input
// system, canvas and buttons, while slider values are set directly. Addresses the dialog opens are
// caught in a list for the length of each test.
class SettingDialogTest : public testing_support::ShippedPlaySceneTest {
 protected:
  void SetUp() override {
    ShippedPlaySceneTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
    // here.
    if (HasFatalFailure()) return;
    // Returning true reports the page as opened, though the address is only recorded.
    previousOpener_ = engine::Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The installed opener captures this fixture, so it must be gone before the fixture is.
    engine::Application::SetUrlOpener(previousOpener_);
    ShippedPlaySceneTest::TearDown();
  }

  Tobrenn::GameSetting& Setting() { return loader->GameSetting(); }

  // Finds the dialog by type, so an earlier one has to be closed, and a frame stepped, before the
  // next Open.
  UISetting* Open() {
    UIOverlayManager::Instance()->ShowSettingDialog();
    UISetting* dialog = engine::FindObjectOfType<UISetting>();
    EXPECT_NE(dialog, nullptr);
    Step(3);  // start steps, and a frame or two on which nothing may change them
    return dialog;
  }

  // A finger's tap on a widget's centre; the frames after it let a squashing
  // button click.
  void Tap(const engine::Component& widget, int framesAfter = 20) {
    const auto* rt = widget.GetComponent<engine::RectTransform>();
    const auto* canvas = rt->GetComponentInParent<engine::Canvas>();
    const engine::UiRect rect = canvas->CanvasToScreen(rt->canvasRect());
    // The middle of the screen rectangle: corners (10, 20) and (110, 60) give (60, 40).
    const glm::vec2 centre = (rect.min + rect.max) * 0.5f;
    input_.Press(0, centre);
    // Press and release fall in different frames, so that the finger is seen down before it is
    // seen up.
    Step();
    input_.Release(0, centre);
    Step(framesAfter);
  }

  // Looks at both pictures: a switch showing both or neither is neither on nor off.
  static bool ShowsOn(const ToggleSwitch& s) {
    return s.buttonOn->gameObject()->activeSelf() && !s.buttonOff->gameObject()->activeSelf();
  }
  static bool ShowsOff(const ToggleSwitch& s) {
    return !s.buttonOn->gameObject()->activeSelf() && s.buttonOff->gameObject()->activeSelf();
  }
  // The buttons of the quality row that show the active picture.
  static std::vector<int> Highlighted(const ButtonGroup& row) {
    // Collects every lit button, so a row with two lit, or none, fails a comparison with a single
    // index.
    std::vector<int> lit;
    for (size_t i = 0; i < row.targetGraphic.size(); ++i) {
      if (row.targetGraphic[i]->sprite() == row.activeSprite) lit.push_back(static_cast<int>(i));
    }
    return lit;
  }
  // The index is not checked; it must lie within the row's graphics.
  engine::Button& QualityButton(const UISetting& dialog, int i) {
    return *dialog.qualitySetting->targetGraphic[static_cast<size_t>(i)]->GetComponent<engine::Button>();
  }

  std::vector<std::string> opened;
  engine::Application::UrlOpener previousOpener_;
};

TEST_F(SettingDialogTest, SoundStoredOffShowsOffAndHoldsOffUntilOneTapTurnsItOnAtFullVolume) {
  Setting().SetSfxOn(false);
  Setting().SetVibraOn(false);
  // Silent to begin with, so the full volume found later must come from the tap.
  engine::AudioListener::SetVolume(0.0f);
  UISetting* dialog = Open();
  ToggleSwitch& sound = *dialog->sfxSwitch;
  EXPECT_FALSE(sound.isOn());
  EXPECT_TRUE(ShowsOff(sound));
  EXPECT_FALSE(dialog->virbaSwitch->isOn());
  EXPECT_TRUE(ShowsOff(*dialog->virbaSwitch));

  Tap(sound);
  EXPECT_TRUE(sound.isOn());
  EXPECT_TRUE(ShowsOn(sound));
  EXPECT_TRUE(Setting().sfxOn());
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  Tap(sound);
  EXPECT_FALSE(Setting().sfxOn());
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);

  Tap(*dialog->virbaSwitch);
  EXPECT_TRUE(Setting().vibraOn());
}

TEST_F(SettingDialogTest, SensitivityStoresTheSliderValueRoundedHalvesToEven) {
  Setting().SetIntensity(1);
  UISetting* dialog = Open();
  engine::Slider& slider = *dialog->intensitySlider;
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  EXPECT_EQ(Setting().intensity(), 1) << "showing the stored level is no change";
  struct Case {
    float value;
    int stored;
  };
  // 2.5 tells halves-to-even from halves-up, which would give 3; 3.5 tells it from cutting off,
  // which would also give 3. Each stored result differs from the one before (1, then 2, 4, 0, -2,
  // 3), so a change that was not stored shows up.
  for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-0.4f, 0}, Case{-1.5f, -2}, Case{3.0f, 3}}) {
    slider.SetValue(c.value);
    EXPECT_EQ(Setting().intensity(), c.stored) << c.value;
  }
}

TEST_F(SettingDialogTest, QualityRowShowsTheStoredLevelAndReappliesTheSameLevelOnASecondTap) {
  Setting().SetGraphic(2);
  UISetting* dialog = Open();
  ButtonGroup& row = *dialog->qualitySetting;
  EXPECT_EQ(Highlighted(row), std::vector<int>{2});
  Tap(QualityButton(*dialog, 0));
  EXPECT_EQ(Highlighted(row), std::vector<int>{0});
  EXPECT_EQ(Setting().graphic(), 0);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);

  engine::QualitySettings::SetQualityLevel(2);  // changed behind the dialog's back
  // The row already highlights button 0. If it ignored a tap on the chosen button, the level would
  // stay at 2.
  Tap(QualityButton(*dialog, 0));
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0) << "the same level applied again";
  EXPECT_EQ(Highlighted(row), std::vector<int>{0});
}

TEST_F(SettingDialogTest, StoredQualityOutsideTheRowIsClampedForTheHighlightAndTheNextTap) {
  for (int stored : {7, -3}) {
    Setting().SetGraphic(stored);
    UISetting* dialog = Open();
    ButtonGroup& row = *dialog->qualitySetting;
    // Right for the two values of this loop only: 7 gives 2 and -3 gives 0, but a stored 1 would
    // wrongly give 0.
    const int clamped = stored > 2 ? 2 : 0;
    EXPECT_EQ(Highlighted(row), std::vector<int>{clamped}) << stored;
    Tap(QualityButton(*dialog, 1));
    EXPECT_EQ(Highlighted(row), std::vector<int>{1}) << stored;
    EXPECT_EQ(Setting().graphic(), 1);
    dialog->Close();
    // Lets the closed dialog go before the next round's Open searches the scene.
    Step();
  }
}

TEST_F(SettingDialogTest, PrivacyOpensTheWebPageOnlyAndCloseRemovesTheDialog) {
  UISetting* dialog = Open();
  Tap(*dialog->privacyButton);
  // The whole list is compared, so a second address opened by the same tap would fail too.
  EXPECT_EQ(opened, std::vector<std::string>{UISetting::privacyPolicyUrl});
  for (const char* bad : {"file:///etc/passwd", "market://details?id=x", "javascript:alert(1)", ""}) {
    EXPECT_FALSE(UISetting::IsWebAddress(bad)) << bad;
  }
  // The scheme is matched without regard to case.
  EXPECT_TRUE(UISetting::IsWebAddress("HTTPS://example.org/privacy"));

  // The frames Tap steps after the release are enough for the squash, the click and the removal.
  Tap(*dialog->closeButton);
  EXPECT_EQ(engine::FindObjectOfType<UISetting>(), nullptr);
}

TEST_F(SettingDialogTest, ChangeSurvivesAQuitAndARestart) {
  UISetting* dialog = Open();
  Tap(*dialog->virbaSwitch);
  dialog->intensitySlider->SetValue(3.0f);
  Tap(*dialog->closeButton);
  engine().SendApplicationQuit();  // no pause before: the quit save alone

  // Reopening the store at the same path, and loading into a new object below, keeps values still
  // held in memory from passing for saved ones.
  engine::Preferences::Close();
  engine::Preferences::Open(data_.Path());
  Tobrenn::GameSetting restarted;
  restarted.Load();
  EXPECT_FALSE(restarted.vibraOn());
  EXPECT_EQ(restarted.intensity(), 3);
  // Sound was not touched, so it must come back on as it was.
  EXPECT_TRUE(restarted.sfxOn());
}

}  // namespace
