// Making UI objects: a canvas, and objects with a RectTransform under a parent.
#pragma once

#include <string>

namespace engine {

class Canvas;
class RectTransform;

// A new root object with a RectTransform and a Canvas, in the active scene.
Canvas* CreateCanvas(std::string name = "Canvas");
// A new object with a RectTransform under `parent` (a root object when nullptr).
RectTransform* CreateUiObject(std::string name, RectTransform* parent);

}  // namespace engine
