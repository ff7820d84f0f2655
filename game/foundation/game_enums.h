// Value sets shared between the game's parts.
#pragma once

// The game controller's state.
enum class GameState {
  None = 0,     // a level is built and waits for the first touch
  Playing = 1,  // the level runs
  Pause = 2,    // declared; nothing enters it
  Finish = 3,   // the level ended, won or lost
};

namespace Tobrenn::Halvick {

// The kind of a power-up placed by a level.
enum class CollectableType { None = 0, Magnet = 1, SpeedUp = 2 };

// The shop's two pages, numbered as its tabs.
enum class PageType { Cube = 0, Character = 1 };

}  // namespace Tobrenn::Halvick

namespace Tobrenn {

// The kind of a point in a plain waypoint record.
enum class MoveType { Straigth = 0, Circle = 1 };

// The app store the build was installed from.
enum class StoreName {
  GooglePlay = 0,
  GalaxyStore = 1,
  Huawei = 2,
  Apptutti = 3,
  MiGetApp = 4,
  ONEStore = 5,
  SHAREit = 6,
  QooApp = 7,
  VIVEPort = 8,
  TPAYMobile = 9,
  UpToDown = 10,
  JioGames = 11,
};

}  // namespace Tobrenn
