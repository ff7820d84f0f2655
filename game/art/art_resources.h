// The generated art, provided to engine::Resources under resource paths so
// that templates and scenes name it like any other resource ("Mesh/Cube",
// "Material/Cube_3", "Sprite/Coin", "Audio/Coin"). content/README.md lists
// every path.
//
// The art library is made once per process, on the first call (or on a worker
// thread begun by BeginArtResources); every call provides its objects again (after Resources::UnloadAll, a new test, a new
// content folder). The provided objects are shared with Resources; materials
// handed out are the shared ones, so code that changes one for a single
// object takes MeshRenderer::material(), its own copy.
#pragma once

#include <string>
#include <string_view>

namespace halvick::art {

// Starts making the art on worker threads (the loading screen's on one, the
// whole set on another), so that it is ready by the time it is provided (the
// app calls it at launch, before the window opens). Making art touches
// nothing shared: a worker only fills its own result, handed over when a
// provide waits for it. Main thread; calling again or after the art is made
// changes nothing. Without threads (the browser build) it does nothing and
// the art is made on the first provide.
void BeginArtResources();

// Makes (once, or waits for the worker's) and provides every generated resource.
void ProvideArtResources();

// Makes (once, or waits for the worker's) and provides only the loading screen's sprites ("Sprite/Sunburst",
// "Sprite/Title/Stack", "Sprite/ProgressBack", "Sprite/ProgressFill"): a few
// tens of milliseconds, so that the loading screen shows while the rest is made.
void ProvideLoadingArt();

// Resource paths of numbered resources, in the forms content/README.md lists.
std::string CubeMaterialPath(int skin);      // "Material/Cube_0" .. "Material/Cube_11"
std::string RoadTexturePath(int variant);    // "Texture/Road_0" .. "Texture/Road_2"
std::string CharacterTemplatePath(int index);  // "Characters/Character_01" .. "Characters/Character_12"

// The animator controller file every character template names.
inline constexpr std::string_view kCharacterControllerPath = "Animation/Character";

}  // namespace halvick::art
