// Meshes of the things on the road: the cube, the coin, the two power-ups and
// the flames of the bonus steps. All are centred on the origin, +Z forward,
// coloured through their vertex colours (the cube through its skin texture).
#pragma once

#include <glm/vec4.hpp>

#include "engine/render/mesh.h"
#include "engine/render/mesh_data.h"

namespace halvick::art {

// The 1 x 1 x 1 cube with bevelled edges, white, every face mapping the whole
// skin texture (MakeCubeTexture).
engine::MeshData MakeCubeMesh();
// The cube as it shows far off: a plain box, and the width of the bevel it
// leaves out.
engine::MeshData MakeFarCubeMesh();
float FarCubeDetail();
// A golden coin standing upright, its faces toward -Z and +Z, 0.8 across,
// with a raised rim.
engine::MeshData MakeCoinMesh();
// Gives the coin its stand-ins: fewer sides round the farther off (10, 8,
// then 6), each from where its outline has moved in from the full coin's by
// under a pixel.
void GiveCoinStandIns(engine::Mesh& coin);
// The magnet pickup: a red U standing upright, open downward, silver tips;
// about 0.9 wide and 0.9 tall.
engine::MeshData MakeMagnetMesh();
// The speed-up pad: a flat rounded pad lying on the road (its underside at
// y = 0), 1.6 wide and 2.0 long, with three chevrons pointing toward +Z.
engine::MeshData MakeSpeedUpMesh();
// One flame: a faceted teardrop with two smaller tongues at its sides, yellow
// at the heart, red at the tip; about 0.65 wide and 0.9 tall, base at y = 0.
engine::MeshData MakeFlameMesh();
// Colour of bonus step `index` (0 is the first after the finish): a rainbow
// from red to violet over 12 steps, then repeating.
glm::vec4 BonusStepColor(int index);

}  // namespace halvick::art
