// Meshes of the road and of the pieces built on it: straight segments, the
// quarter turn, the wedge of ramps and the plain blocks that walls of the
// bonus stretch, hills and zones are scaled from. The road surface lies on
// y = 0 with +Z forward and is 5 units wide; texture u runs across the road
// (0 at its left kerb), v along it, one road texture every 10 units.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh_data.h"

namespace halvick::art {

inline constexpr float kRoadWidth = 5.0f;
inline constexpr float kRoadTextureLength = 10.0f;  // units of road per repeat of its texture
inline constexpr float kTurnRadius = 5.0f;          // of the turn's centre line

// A straight road from z = 0 to z = `length`, with skirts down to y = -0.5
// that show the kerb colour.
engine::MeshData MakeStraightRoadMesh(float length);
// A quarter turn to the left: the centre line runs from the origin, facing
// +Z, around the point (-5, 0, 0) to (-5, 0, 5), facing -X. Mirrored across
// x (local scale -1, 1, 1) it turns right.
engine::MeshData MakeTurnRoadMesh(int segments = 16);
// A ramp 1 x 1 x 1: rising from y = 0 at z = 0 to y = 1 at z = 1, x from -0.5
// to 0.5.
engine::MeshData MakeWedgeMesh();
// A box 1 x 1 x 1 standing on y = 0 (x and z centred), for blocks scaled to
// any size.
engine::MeshData MakeBlockMesh();
// `unit` (a block or a wedge of 1 x 1 x 1) made `size` large with its texture
// laid in world units (one repeat every `tile` units on each face, so nothing
// stretches) and painted `top` where it faces up and `side` elsewhere: the
// raised ground of hills and slopes.
engine::MeshData MakeRaisedGroundMesh(const engine::MeshData& unit, glm::vec3 size, glm::vec4 top, glm::vec4 side,
                                      float tile = 2.0f);
// A flat 1 x 1 square on y = 0 facing up, centred, for water, holes and lines.
engine::MeshData MakeQuadMesh();

}  // namespace halvick::art
