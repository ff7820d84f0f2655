// Scenes built in code from the generated art, shown until the game's "Play"
// scene exists: the art showcase (a stretch of road with a column of cubes, a
// rider, pickups, scenery, water and sky) and the measuring scene (2,000
// cubes, 500 coins and the HUD) used by --bench-scene and the render
// benchmark. Both build into the active scene.
#pragma once

#include <memory>

#include "app/showcase_hud.h"

namespace halvick::app {

struct ShowcaseAssets;

// Builds the showcase; `level` picks the cube skins' order and the road.
// The returned HUD layer must be added to the render system by the caller
// and outlives the scene's drawing.
std::unique_ptr<ShowcaseHud> BuildArtShowcase(const ShowcaseAssets& assets, int level);

struct BenchSceneSize {
  int cubes = 2000;
  int coins = 500;
};
std::unique_ptr<ShowcaseHud> BuildBenchScene(const ShowcaseAssets& assets, BenchSceneSize size = {});

}  // namespace halvick::app
