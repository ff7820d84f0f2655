// A contact sheet of frames taken during a run (--sheet-every N): each frame
// shrunk to a third and laid left to right, top to bottom, with its frame
// number in the order taken, for a person to look at many frames at once.
#pragma once

#include <vector>

#include "engine/image/image.h"

namespace halvick::app {

class ContactSheet {
 public:
  static constexpr int kColumns = 6;
  static constexpr int kShrink = 3;

  void Add(const engine::Image& frame);
  bool empty() const { return frames_.empty(); }
  // The frames so far on one picture.
  engine::Image Compose() const;

 private:
  std::vector<engine::Image> frames_;
};

}  // namespace halvick::app
