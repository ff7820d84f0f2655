/*
 * Turns vertical sync off, leaving pacing to the 60-frame target.
 */
#include "game/data/quality_setting.h"

#include "engine/platform/application.h"

void QualitySetting::Start() {
  engine::Application::SetVSyncCount(0);
  engine::Application::SetTargetFrameRate(60);
}
