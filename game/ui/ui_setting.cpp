#include "game/ui/ui_setting.h"

void UISetting::OnSFXChange() {}
void UISetting::OnVibraChange() {}
void UISetting::IntensityChange() {}
void UISetting::OnGraphicChange() {}
void UISetting::OpenPrivacy() {}
void UISetting::Close() {}
