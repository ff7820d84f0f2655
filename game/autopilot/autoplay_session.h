// Plays level after level as a player would: the autopilot steers through a
// level, then, once the finish panel has shown and its buttons have grown in,
// closes a full-screen ad if one shows, opens three boxes of a gift panel and
// closes it, and taps next (after a win) or retry (after a loss). Driven one frame at a time: call BeforeFrame() before every
// engine frame.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/input/scripted_input.h"
#include "game/autopilot/autopilot.h"

namespace autopilot {

// Screen centre of the finish panel's next (won) or retry button, when shown.
std::optional<glm::vec2> FinishButtonCentre(bool won);
// True while a gift box panel is up (it covers the finish panel).
bool GiftPanelShown();
// Where a player taps next on the gift box panel: a closed box while openings
// remain, then the close button once it shows; none while there is nothing to
// tap (boxes popping up, the close button not yet shown, no panel).
std::optional<glm::vec2> GiftPanelTapPoint();

class AutoplaySession {
 public:
  static constexpr double kButtonWait = 2.0 + 3.6;  // panel after 2.0 s; retry has grown 3.5 s later
  static constexpr int kFinger = 9;                  // apart from the steering finger
  static constexpr double kGiftTapGap = 0.4;         // a button's squash (0.2 s) and a little more

  AutoplaySession(engine::ScriptedInput& finger, PlannerSettings settings = {});
  void BeforeFrame();
  // Levels that reached an outcome so far, and the last outcome.
  int levelsPlayed() const { return levelsPlayed_; }
  const std::optional<LevelOutcome>& lastOutcome() const { return last_; }

 private:
  enum class Phase { Playing, Waiting, Releasing };
  engine::ScriptedInput& finger_;
  Autopilot pilot_;
  Phase phase_ = Phase::Playing;
  Phase afterRelease_ = Phase::Playing;
  double waitUntil_ = 0.0;
  glm::vec2 tap_{0.0f};
  int levelsPlayed_ = 0;
  std::optional<LevelOutcome> last_;
};

}  // namespace autopilot
