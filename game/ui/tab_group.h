// A row of tab buttons that switches between a title and a content object per
// tab, and raises onTabChange after the tab changed. Tab k is the k-th child
// of each of tabTitle, tabHeader (a button with an image) and tabContent.
//
// The scene is laid out with tab 0 active (its header image, title and
// content shown, the others hidden): the group does not set the first look.
// Tab buttons are wired by the group itself before its first frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

class TabGroup : public engine::Component {
 public:
  // Set in the scene.
  engine::SpritePtr normalSprite;  // header of an inactive tab
  engine::SpritePtr activeSprite;  // header of the active tab
  engine::Ref<engine::RectTransform> tabTitle;
  engine::Ref<engine::RectTransform> tabHeader;
  engine::Ref<engine::RectTransform> tabContent;
  // Raised after the tab changed; listeners read CurrentTab.
  engine::Event<TabGroup> onTabChange;
  int32_t currentTabIdx = 0;

  int32_t CurrentTab() const { return currentTabIdx; }

  // Wires the header buttons, or logs a header/content mismatch and leaves
  // the tabs dead.
  void Start() override;

 private:
  void ChangeTab(int32_t k);

  std::vector<engine::Connection> headerClicks_;
};
