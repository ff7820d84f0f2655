// An engine with a screen-space canvas and scripted fingers, for UI tests.
#pragma once

#include <string>

#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_objects.h"
#include "engine/ui/ui_system.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(540, 960);  // half the reference resolution
    engine::Input::System().SetSource(&fingers);
    canvas = engine::CreateCanvas();
    root = canvas->GetComponent<engine::RectTransform>();
  }
  // A widget of the given canvas-unit rectangle, anchored at the parent's
  // bottom-left corner.
  engine::RectTransform* Box(std::string name, glm::vec2 min, glm::vec2 size, engine::RectTransform* parent = nullptr) {
    engine::RectTransform* rt = engine::CreateUiObject(std::move(name), parent ? parent : root);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition(min);
    rt->SetSizeDelta(size);
    return rt;
  }

  // Screen pixels of a canvas point on the current screen.
  glm::vec2 Px(glm::vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

  // A press and a release one frame apart at a canvas point.
  void Tap(glm::vec2 canvasPoint, int finger = 0) {
    fingers.Press(finger, Px(canvasPoint));
    Step();
    fingers.Release(finger, Px(canvasPoint));
    Step();
  }

  engine::ScriptedInput fingers;
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* root = nullptr;
};

}  // namespace testing_support
