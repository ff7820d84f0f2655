#include "game/ui/sprite_animation.h"

#include <cmath>
#include <utility>

void SpriteAnimation::Awake() {
  image = GetComponent<engine::UiImage>();
  waitTime.seconds = Interval(frameRate);
}

float SpriteAnimation::Interval(float rate) {
  // A rate that is not a positive number would never advance, or advance every frame forever.
  return std::isfinite(rate) && rate > 0.0f ? 1.0f / rate : 1.0f / kDefaultFrameRate;
}

void SpriteAnimation::Play(SpriteFrames sprite, float rate, std::function<void()> complete) {
  StopCoroutine(playing_);
  frameRate = rate;
  waitTime.seconds = Interval(rate);
  index = 0;
  mSprite = std::move(sprite);
  onComplete = std::move(complete);
  playing_ = StartCoroutine(PlayAnimation());
}

engine::Routine SpriteAnimation::PlayAnimation() {
  const SpriteFrames frames = mSprite;  // kept for the whole play, whatever Play is given later
  if (frames == nullptr || frames->empty()) co_return;
  const int count = static_cast<int>(frames->size());
  for (;;) {
    if (engine::UiImage* target = image.get()) target->SetSprite((*frames)[static_cast<size_t>(index % count)]);
    ++index;
    co_await waitTime;
    if (!isLoop && index >= count) {
      // Taken first: the callback may start another play on this component.
      std::function<void()> done = std::move(onComplete);
      onComplete = nullptr;
      if (done) done();
      co_return;
    }
  }
}
