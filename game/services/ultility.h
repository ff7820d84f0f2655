// Static helpers: version comparison and the update check.
//
// Placeholder: only the operation the game controller calls.
#pragma once

class Ultility {
 public:
  // Offers the player to update when a newer version is published.
  static void CheckUpdate();
};
