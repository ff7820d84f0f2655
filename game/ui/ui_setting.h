// The settings dialog: sound and vibration switches, steering sensitivity,
// graphics quality and the privacy-policy page.
//
// Placeholder: the dialog's operations do nothing yet.
#pragma once

#include "engine/scene/component.h"

class UISetting : public engine::Component {
 public:
  void OnSFXChange();
  void OnVibraChange();
  void IntensityChange();
  void OnGraphicChange();
  void OpenPrivacy();
  void Close();
};
