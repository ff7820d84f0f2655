/*
 * Links a row of header buttons to the tabs they open. Start pairs headers with contents by child
 * index and connects each button's click to ChangeTab, which moves the active look from the tab in
 * currentTabIdx to the clicked one. All three rows share that index, so their children must be in
 * the same order.
 */
#include "game/ui/tab_group.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

namespace {

engine::Transform* Child(const engine::Ref<engine::RectTransform>& parent, int32_t k) {
  engine::RectTransform* rt = parent.get();
  return rt != nullptr ? rt->transform()->GetChild(k) : nullptr;
}

int ChildCount(const engine::Ref<engine::RectTransform>& parent) {
  engine::RectTransform* rt = parent.get();
  return rt != nullptr ? rt->transform()->childCount() : 0;
}

void SetChildActive(const engine::Ref<engine::RectTransform>& parent, int32_t k, bool active) {
  if (engine::Transform* child = Child(parent, k)) child->gameObject()->SetActive(active);
}

void SetHeaderSprite(const engine::Ref<engine::RectTransform>& header, int32_t k, const engine::SpritePtr& sprite) {
  engine::Transform* child = Child(header, k);
  if (auto* image = child != nullptr ? child->GetComponent<engine::UiImage>() : nullptr) image->SetSprite(sprite);
}

}  // namespace

void TabGroup::Start() {
  // A missing parent counts as zero children, so two missing parents match and nothing is wired.
  if (ChildCount(tabHeader) != ChildCount(tabContent)) {
    engine::Log::Error("Child number of tab header and tab content not match!");
    return;
  }
  for (int32_t k = 0; k < ChildCount(tabHeader); ++k) {
    auto* button = Child(tabHeader, k)->GetComponent<engine::Button>();
    if (button == nullptr) continue;
    headerClicks_.push_back(button->onClick.Connect([this, k] { ChangeTab(k); }));
  }
}

void TabGroup::ChangeTab(int32_t k) {
  // A tap on the open tab ends here, so onTabChange is raised for real changes only.
  if (k == currentTabIdx) return;
  SetHeaderSprite(tabHeader, currentTabIdx, normalSprite);
  SetHeaderSprite(tabHeader, k, activeSprite);
  SetChildActive(tabTitle, currentTabIdx, false);
  SetChildActive(tabTitle, k, true);
  SetChildActive(tabContent, currentTabIdx, false);
  SetChildActive(tabContent, k, true);
  // Stored after the old tab is hidden, which needs the old index, and before the event, whose
  // listeners read the new one.
  currentTabIdx = k;
  onTabChange.Invoke();
}
