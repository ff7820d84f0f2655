#include "game/services/ultility.h"

#include <string>

#include "engine/platform/application.h"
#include "game/data/database_loader.h"
#include "game/services/dialog_manager.h"

using Tobrenn::RateApp::DialogManager;

namespace {

// Cuts the text before its last underscore: "1.3_7" -> "1.3".
std::string_view WithoutBuildSuffix(std::string_view v) {
  const size_t underscore = v.rfind('_');
  return underscore == std::string_view::npos ? v : v.substr(0, underscore);
}

// Reads the component starting at `position` up to a "." or the end; the
// position stops on the "." (or the end). At the end the component is 0.
int32_t ReadComponent(std::string_view v, size_t& position) {
  uint32_t value = 0;  // unsigned, so that it wraps as the 32-bit value it stands for
  while (position < v.size() && v[position] != '.') {
    value = value * 10u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<unsigned char>(v[position])) - 48);
    ++position;
  }
  return static_cast<int32_t>(value);
}

}  // namespace

int32_t Ultility::CompareVersion(std::string_view v1, std::string_view v2) {
  v1 = WithoutBuildSuffix(v1);
  v2 = WithoutBuildSuffix(v2);
  size_t i = 0;
  size_t j = 0;
  for (;;) {
    if (i >= v1.size() && j >= v2.size()) return 0;
    const int32_t a = ReadComponent(v1, i);
    const int32_t b = ReadComponent(v2, j);
    if (a > b) return 1;
    if (a < b) return -1;
    ++i;
    ++j;
  }
}

void Ultility::CheckUpdate() {
  DatabaseLoader* loader = DatabaseLoader::Instance();
  if (loader == nullptr) return;
  if (CompareVersion(loader->RemoteConfig().Version(), engine::Application::Version()) <= 0) return;
  ShowUpdatePopup();
}

void Ultility::ShowUpdatePopup() {
  DialogManager* dialogs = DialogManager::Instance();
  if (dialogs == nullptr) return;
  dialogs->ShowInfoPopup("m_update_title", "m_update_message", "k_update",
                         [] {
                           if (DialogManager* d = DialogManager::Instance()) d->OpenAppStore();
                         },
                         "", nullptr);
}

bool Ultility::InternetConnected() {
  const engine::NetworkReachability reach = engine::Application::InternetReachability();
  return reach == engine::NetworkReachability::ViaCarrierDataNetwork ||
         reach == engine::NetworkReachability::ViaLocalAreaNetwork;
}

void Ultility::ShowOnMarket() {
  engine::Application::OpenURL("market://details?id=" + engine::Application::Identifier());
}
