/*
 * Keeps a shrunken copy of each frame added and lays the copies out in a grid on demand, leaving
 * them in place so that more can follow.
 */
#include "app/contact_sheet.h"

#include <algorithm>

#include "engine/image/image_painter.h"

namespace halvick::app {

namespace {
constexpr int kGap = 4;
}

void ContactSheet::Add(const engine::Image& frame) {
  const int w = std::max(1, frame.Width() / kShrink);
  const int h = std::max(1, frame.Height() / kShrink);
  engine::Image small(w, h);
  engine::ImagePainter(small).BlitScaled(frame, {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)});
  frames_.push_back(std::move(small));
}

engine::Image ContactSheet::Compose() const {
  if (frames_.empty()) return {};
  // The first frame sets the cell size for the whole grid, so frames should share one size.
  const int w = frames_.front().Width() + kGap;
  const int h = frames_.front().Height() + kGap;
  const int count = static_cast<int>(frames_.size());
  const int columns = std::min(count, kColumns);
  // Rounds up: 7 frames give (7 + 5) / 6 = 2 rows.
  const int rows = (count + kColumns - 1) / kColumns;
  engine::Image sheet(columns * w + kGap, rows * h + kGap, {40, 40, 48, 255});
  engine::ImagePainter painter(sheet);
  for (int i = 0; i < count; ++i) painter.Blit(frames_[static_cast<size_t>(i)], kGap + i % kColumns * w, kGap + i / kColumns * h);
  return sheet;
}

}  // namespace halvick::app
