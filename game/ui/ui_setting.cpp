/*
 * Connects the dialog's widgets to the shared settings record. Awake connects the handlers, Start
 * then fills the widgets from the record, and from there each handler copies its widget's state
 * back. The sound, intensity and quality handlers also pass the new value to the audio listener or
 * the game controller, so it takes effect without reopening anything.
 */
#include "game/ui/ui_setting.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/url_policy.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_queries.h"
#include "game/data/database_loader.h"
#include "game/level/game_controller.h"
#include "game/services/popup_click.h"
#include "halvick/build_settings.h"

const char* UISetting::privacyPolicyUrl = halvick::build::kPrivacyUrl;

namespace {

// Looked up anew on each call and null without a loader, so callers check it first. The pointer
// leads into the loader's own record: a setter called through it changes the shared settings, not
// a copy.
Tobrenn::GameSetting* Settings() {
  DatabaseLoader* loader = DatabaseLoader::Instance();
  return loader != nullptr ? &loader->GameSetting() : nullptr;
}

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

// [SECTION] Opening

void UISetting::Awake() {
  // The handlers capture this, so their connections are kept in the dialog's own listens_.
  if (ToggleSwitch* sfx = sfxSwitch.get()) listens_.push_back(sfx->onValueChange.Connect([this] { OnSFXChange(); }));
  if (ToggleSwitch* vibra = virbaSwitch.get()) {
    listens_.push_back(vibra->onValueChange.Connect([this] { OnVibraChange(); }));
  }
  if (engine::Slider* slider = intensitySlider.get()) {
    listens_.push_back(slider->onValueChanged.Connect([this](float) { IntensityChange(); }));
  }
  if (ButtonGroup* quality = qualitySetting.get()) {
    listens_.push_back(quality->onValueChange.Connect([this] { OnGraphicChange(); }));
  }
  listens_.push_back(ConnectClick<&UISetting::OpenPrivacy>(privacyButton.get(), this));
  listens_.push_back(ConnectClick<&UISetting::Close>(closeButton.get(), this));
}

void UISetting::Start() {
  // The handlers are already connected by now, so each widget is filled in a way that raises no
  // change event; otherwise opening the dialog would write the settings back.
  const Tobrenn::GameSetting* setting = Settings();
  if (setting == nullptr) return;
  if (ToggleSwitch* sfx = sfxSwitch.get()) sfx->SetIsOn(setting->sfxOn());
  if (ToggleSwitch* vibra = virbaSwitch.get()) vibra->SetIsOn(setting->vibraOn());
  // Without notifying: showing the stored level is not a change of it.
  if (engine::Slider* slider = intensitySlider.get()) slider->SetValueWithoutNotify(static_cast<float>(setting->intensity()));
  if (ButtonGroup* quality = qualitySetting.get()) quality->value = setting->graphic();
}

// [SECTION] Handlers

void UISetting::OnSFXChange() {
  Tobrenn::GameSetting* setting = Settings();
  const ToggleSwitch* sfx = sfxSwitch.get();
  if (setting == nullptr || sfx == nullptr) return;
  setting->SetSfxOn(sfx->isOn());
  engine::AudioListener::SetVolume(sfx->isOn() ? 1.0f : 0.0f);
}

void UISetting::OnVibraChange() {
  Tobrenn::GameSetting* setting = Settings();
  const ToggleSwitch* vibra = virbaSwitch.get();
  if (setting == nullptr || vibra == nullptr) return;
  setting->SetVibraOn(vibra->isOn());
}

void UISetting::IntensityChange() {
  Tobrenn::GameSetting* setting = Settings();
  const engine::Slider* slider = intensitySlider.get();
  if (setting == nullptr || slider == nullptr) return;
  // The record and the controller get the same rounded level, so the stored and the active
  // sensitivity cannot differ.
  const int level = RoundedIntensity(slider->value());
  setting->SetIntensity(level);
  if (GameController* game = GameController::Instance()) game->ChangeMouseIntensity(level);
}

void UISetting::OnGraphicChange() {
  Tobrenn::GameSetting* setting = Settings();
  const ButtonGroup* quality = qualitySetting.get();
  if (setting == nullptr || quality == nullptr) return;
  setting->SetGraphic(quality->value);
  if (GameController* game = GameController::Instance()) game->ChangeGraphicQuality(quality->value);
}

void UISetting::OpenPrivacy() {
  // A std::string must not be built from a null pointer, so a null address becomes an empty
  // string, which IsWebAddress rejects.
  const std::string url = privacyPolicyUrl != nullptr ? privacyPolicyUrl : "";
  if (!IsWebAddress(url)) {
    engine::Log::Warning("UISetting: the privacy-policy address \"" + url + "\" is not an http or https page; not opened");
    return;
  }
  engine::Application::OpenURL(url);
}

void UISetting::Close() { engine::Destroy(gameObject()); }

// [SECTION] Helpers

int UISetting::RoundedIntensity(float sliderValue) {
  // NaN would pass through the clamp unchanged, and converting it to int is undefined; infinities
  // also give 0 rather than a limit.
  if (!std::isfinite(sliderValue)) return 0;
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  const double rounded = std::nearbyint(static_cast<double>(sliderValue));
  // The clamp runs in double because it holds both int limits exactly, while float would round the
  // upper one up to 2147483648, outside int. A slider value of 3e9 thus gives 2147483647.
  return static_cast<int>(std::clamp(rounded, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

bool UISetting::IsWebAddress(const std::string& url) {
  // The web prefix alone is not enough; the engine's own URL check must accept the address too.
  return (StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://")) && engine::IsOpenableUrl(url);
}
