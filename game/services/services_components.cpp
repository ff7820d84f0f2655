#include "game/services/services_components.h"

#include "engine/resource/component_registry.h"
#include "game/services/ads_button_state.h"
#include "game/services/ads_manager.h"

void RegisterServicesComponents() {
  engine::ComponentRegistry::Register<AdsManager>("AdsManager");
  engine::ComponentRegistry::Register<AdsButtonState>("AdsButtonState");
}
