// The settings dialog: sound and vibration switches, the steering-sensitivity
// slider, the three-button graphics quality row (0 low, 1 medium, 2 high) and
// the privacy-policy page. Made from its template by the overlay manager each
// time the settings open; destroys its own object when closed.
//
// Before its first frame it shows the stored settings (the switches through
// their setters, the slider's value, the quality row's value for the row's
// own start step to highlight). Every change takes effect at once in the
// shared GameSetting record; the game controller writes it at the next pause
// or quit. Without a save-data loader every handler does nothing.
//
// The widgets' events and the buttons' clicks are wired to the handlers when
// the dialog wakes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/ui/widgets/button_group.h"
#include "game/ui/widgets/toggle_switch.h"

class UISetting : public engine::Component {
 public:
  // The privacy-policy page; a build setting.
  static const char* privacyPolicyUrl;

  // Set in the template.
  engine::Ref<ToggleSwitch> sfxSwitch;
  engine::Ref<ToggleSwitch> virbaSwitch;
  engine::Ref<engine::Slider> intensitySlider;
  engine::Ref<ButtonGroup> qualitySetting;  // button 0 low, 1 medium, 2 high
  engine::Ref<engine::RectTransform> contentPanel;
  bool isOpen = false;
  // The template's buttons, wired to OpenPrivacy and Close when the dialog wakes.
  engine::Ref<engine::Button> privacyButton;
  engine::Ref<engine::Button> closeButton;

  void Awake() override;
  void Start() override;

  // sfxOn from the switch; master volume 1.0 when on, 0.0 when off.
  void OnSFXChange();
  void OnVibraChange();
  // The slider's value rounded (halves to even) becomes the intensity.
  void IntensityChange();
  // The row's value becomes the graphics level, applied at once.
  void OnGraphicChange();
  // Opens privacyPolicyUrl with the system's web handler (http and https only).
  void OpenPrivacy();
  void Close();

  // The level a slider value stores: nearest whole number, halves to even.
  static int RoundedIntensity(float sliderValue);
  // True for an address the privacy button may open: http:// or https://.
  static bool IsWebAddress(const std::string& url);

 private:
  std::vector<engine::Connection> listens_;  // of the switches, slider, row and buttons
};
