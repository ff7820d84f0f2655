#!/usr/bin/env python3
"""Writes the level templates and the hand-made levels under content/.

The JSON it writes is committed; run it again after changing a piece or a
level here:  python3 tools/generate_content.py

Geometry (shared with the game): road surface at y = 0, +Z forward, 5 units
wide; a positive yaw turns +Z toward +X. A quarter turn turns the path about a
point 5 units to the left of its origin (to the right when mirrored with
isReverse). Every level is also walked here along its planned lanes, counting
the cubes of the column, so that a level that cannot be won fails to generate.
"""

import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

ROAD_WIDTH = 5.0
WALL_COLLIDER_MARGIN = 0.2  # keeps the cut-down column count exact when a wall is turned
STEP_COUNT = 15
STEP_START = 15.0
STEP_LENGTH = 6.0
STEP_END = 135.0  # the last step runs on past the end of the path (127.5)
CIRCLING_RADIUS = 2.0  # a circling coin's circle stays on the road (half its width, 2.5)


def write(path, document):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(document, f, indent=2)
        f.write("\n")


def renderer(mesh, material, shadow=False):
    entry = {"type": "MeshRenderer", "mesh": mesh, "material": material}
    if shadow:
        entry["castsShadow"] = True
    return entry


def trigger(center, size):
    return {"type": "BoxCollider", "center": list(center), "size": list(size), "isTrigger": True}


def obj(name, position=None, components=None, children=None, tag=None, rotation=None, scale=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    transform = {}
    if position is not None:
        transform["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        transform["rotation"] = list(rotation)
    if scale is not None:
        transform["scale"] = [round(v, 4) for v in scale]
    if transform:
        o["transform"] = transform
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


# [SECTION] Road

def road_templates():
    for length in (10, 20, 30):
        write(f"Road/Straight{length}", obj(f"Straight{length}", tag="Road",
                                            components=[renderer(f"Mesh/Road/Straight{length}", "Material/Road")]))
    write("Road/Turn", obj("Turn", tag="Turn", components=[renderer("Mesh/Road/Turn", "Material/Road")]))

    steps = []
    for k in range(1, STEP_COUNT + 1):
        z = STEP_START + STEP_LENGTH * (k - 1)
        length = STEP_LENGTH if k < STEP_COUNT else STEP_END - z
        lift = k - 1  # the step object stands at the height of the cube it takes
        flames = [obj(f"Flame{side}", position=(x, 1.0, 0.4), components=[renderer("Mesh/Flame", "Material/Flame")])
                  for side, x in (("L", -2.1), ("R", 2.1))]
        steps.append(obj(
            f"Step_{k}", tag="Destination", position=(0, lift, z),
            components=[trigger((0, 0.5, 0.5), (ROAD_WIDTH + WALL_COLLIDER_MARGIN, 0.8, 1.0)),
                        {"type": "AudioSource", "clip": "Audio/CubePickup"},
                        {"type": "Destination", "flameGroup": {"ref": "Flames"}}],
            children=[obj("Block", position=(0, -lift, length / 2), scale=(ROAD_WIDTH, k, length),
                          components=[renderer("Mesh/Block", f"Material/BonusStep_{(k - 1) % 12}", True)]),
                      obj("Flames", active=False, children=flames)]))
    write("Road/Destination", obj(
        "DestinationSegment", tag="Road", components=[renderer("Mesh/Road/Destination", "Material/Road")],
        children=[obj("FinishLine", position=(0, 0.01, 7.5), scale=(ROAD_WIDTH, 1, 1.2),
                      components=[renderer("Mesh/Quad", "Material/FinishLine")])] + steps))


# [SECTION] Pickups

def pickup_templates():
    write("Cube/Cube", obj("Cube", tag="Cube", components=[
        trigger((0, 0, 0), (1, 1, 1)), renderer("Mesh/Cube", "Material/Cube_0", True)]))
    for n in range(2, 6):
        write(f"Cube/Pile{n}", obj(f"Pile{n}", tag="Cube", components=[
            trigger((0, (n - 1) / 2, 0), (1, n, 1)), renderer(f"Mesh/Pile{n}", "Material/Cube_0", True)]))

    # The coin spins its model only: a turning trigger volume would be tested again every frame.
    coin_components = [trigger((0, 0, 0), (0.8, 0.8, 0.8)), {"type": "CubeMove"}]
    coin_model = obj("Model", components=[
        renderer("Mesh/Coin", "Material/Plain"),
        {"type": "Rotator", "rotateAxis": [0, 1, 0], "speed": 180, "forceRotate": True}])
    write("Coin/Coin", obj("Coin", tag="Coin", components=coin_components, children=[coin_model]))
    write("Coin/CoinFan", obj("CoinFan", components=[
        {"type": "GenerateCoin", "coinPrefab": {"template": "Coin/Coin"}, "offsetY": 0.7, "offsetZ": 1.0,
         "spacing": 1.5, "rowNumber": 8}]))
    write("Coin/CoinLine", obj("CoinLine", children=[
        {"template": "Coin/Coin", "name": f"Coin {i}", "transform": {"position": [0, 0.7, i * 1.5]}}
        for i in range(5)]))
    # Circles the point where it is placed, at coin height, inside the road's width.
    write("Coin/CirclingCoin", obj("CirclingCoin", children=[obj(
        "Coin", tag="Coin", position=(0, 0.7, 0), components=coin_components[:1] + [
            {"type": "CircleMove", "radius": CIRCLING_RADIUS, "turnSpeed": 1.6, "moveDirection": 1}], children=[
            obj("Model", components=[renderer("Mesh/Coin", "Material/Plain")])])]))

    write("Item/Magnet", obj("Magnet", tag="Item", components=[trigger((0, 0.5, 0), (1, 1, 1))], children=[
        obj("Model", position=(0, 0.6, 0), components=[
            renderer("Mesh/Magnet", "Material/Plain", True),
            {"type": "Rotator", "rotateAxis": [0, 1, 0], "speed": 120, "forceRotate": True}])]))
    write("Item/SpeedUp", obj("SpeedUp", tag="SpeedUp", components=[
        trigger((0, 0.5, 0), (1.6, 1, 2)), renderer("Mesh/SpeedUp", "Material/Plain")]))


# [SECTION] Obstacles

# Walls: name -> column heights as masks over stack heights (bit 0 the bottom cube), left to right.
def full(height):
    return (1 << height) - 1


WALLS = {
    "Wall1": [full(1)] * 5,
    "Wall2": [full(2)] * 5,
    "Wall3": [full(3)] * 5,
    "Wall3GapLeft": [0] + [full(3)] * 4,
    "Wall4GapRight": [full(4)] * 4 + [0],
    "Wall5GapCentre": [full(5)] * 2 + [0] + [full(5)] * 2,
    "Wall4GapRow2": [0b1011] * 5,   # a stack of exactly 3 slips its top cube through row 2
    "Wall3GapRow1": [0b101] * 5,    # a stack of exactly 2 slips through row 1
    "Stairs": [full(1), full(2), full(3), full(4), full(5)],
    "StairsDown": [full(5), full(4), full(3), full(2), full(1)],
    "Beam": [0b110] * 5,            # a bar over the road: one cube passes under it
    "Narrow3": [full(3)] * 3,       # three columns wide: steer round it
}


def wall_template(name, masks):
    width = len(masks)
    height = max(m.bit_length() for m in masks)
    cubes = []
    for col, mask in enumerate(masks):
        for row in range(32):
            if mask >> row & 1:
                cubes.append(obj(f"Cube {col}.{row}", position=(col - (width - 1) / 2, row + 0.5, 0),
                                 components=[renderer("Mesh/Cube", "Material/ObstacleCube", row == 0)]))
    return obj(name, tag="Obstacle", components=[
        trigger((0, height / 2, 0), (width + WALL_COLLIDER_MARGIN, height, 1.0)),
        {"type": "Obstacle", "holePosition": masks, "cubeNumber": [bin(m).count("1") for m in masks]}],
        children=cubes)


def block_template(n, name=None, extra=None):
    cubes = [obj(f"Cube {row}", position=(0, row + 0.5, 0),
                 components=[renderer("Mesh/Cube", "Material/ObstacleCube", row == 0)]) for row in range(n)]
    return obj(name or f"Block{n}", tag="ObstacleSingle",
               components=[trigger((0, n / 2, 0), (0.9, n, 0.9))] + (extra or []), children=cubes)


def obstacle_templates():
    for name, masks in WALLS.items():
        write(f"Obstacle/{name}", wall_template(name, masks))
    for n in (1, 2, 3):
        write(f"Obstacle/Block{n}", block_template(n))
    write("Obstacle/SpinningBlock", block_template(
        2, "SpinningBlock", [{"type": "Rotator", "rotateAxis": [0, 1, 0], "speed": 90}]))


# [SECTION] Zones

HILL_LENGTH = 10.0
WATER_LENGTH = 3.0
HOLE_LENGTH = 3.0


def zone_templates():
    write("Zone/Water", obj("Water", tag="Destroy", components=[
        trigger((0, 1, WATER_LENGTH / 2), (ROAD_WIDTH + WALL_COLLIDER_MARGIN, 2, WATER_LENGTH))], children=[
        obj("Surface", position=(0, 0.02, WATER_LENGTH / 2), scale=(ROAD_WIDTH, 1, WATER_LENGTH),
            components=[renderer("Mesh/Quad", "Material/Water")])]))
    write("Zone/Hole", obj("Hole", tag="DestroyHole", components=[
        trigger((0, 1, HOLE_LENGTH / 2), (ROAD_WIDTH + WALL_COLLIDER_MARGIN, 2, HOLE_LENGTH))], children=[
        obj("Pit", position=(0, 0.02, HOLE_LENGTH / 2), scale=(ROAD_WIDTH, 1, HOLE_LENGTH),
            components=[renderer("Mesh/Quad", "Material/Hole")])]))
    # The hill carries the column on its top (the player's collider rises 4), so
    # its volume reaches well above it. A ramp runs down its far end; a rider in
    # the middle column is lifted by the slope there and comes down gently.
    write("Zone/Hill", obj("Hill", tag="Hill", components=[
        trigger((0, 3.5, HILL_LENGTH / 2), (ROAD_WIDTH + WALL_COLLIDER_MARGIN, 7, HILL_LENGTH))], children=[
        # Meshes made at these sizes (5 x 4 x 10, ramp 5 x 4 x 3), textured in world units.
        obj("Block", position=(0, 0, HILL_LENGTH / 2),
            components=[renderer("Mesh/Hill/Block", "Material/Hill", True)]),
        obj("Ramp", position=(0, 0, HILL_LENGTH + 3), rotation=(0, 180, 0),
            components=[renderer("Mesh/Hill/Ramp", "Material/HillSide")]),
        obj("Slope", tag="Slope", position=(0, 0, HILL_LENGTH + 0.5),
            components=[trigger((0, 1, 1.5), (0.1, 2, 3))])]))
    # A bump in the middle of the road: lifts a centred rider by 1.5 while on it.
    write("Zone/Slope", obj("Slope", tag="Slope", components=[trigger((0, 1, 2), (0.1, 2, 4))], children=[
        obj("Up", components=[renderer("Mesh/Slope/Ramp", "Material/HillSide")]),
        obj("Top", position=(0, 0, 2), components=[renderer("Mesh/Slope/Block", "Material/Hill")]),
        obj("Down", position=(0, 0, 4), rotation=(0, 180, 0),
            components=[renderer("Mesh/Slope/Ramp", "Material/HillSide")])]))


# [SECTION] World around the road

TERRAINS = {"Meadow": 0, "Autumn": 1, "Desert": 2}
TERRAIN_DEPTH = -0.6  # the terrain's flat ground, just under the road's skirts


def grove(name, mesh, material, spots):
    return obj(name, position=(0, TERRAIN_DEPTH, 0), children=[
        obj(f"{name} {i}", position=(x, 0, z), rotation=(0, yaw, 0), scale=(s, s, s),
            components=[renderer(mesh, material, True)]) for i, (x, z, yaw, s) in enumerate(spots)])


GROVE_SPOTS = [(0, 0, 0, 1.2), (3.5, 2, 40, 0.9), (-3, 3, 75, 1.0), (1.5, -3.5, 120, 0.8), (-2, -2.5, 200, 1.1)]
ROCK_SPOTS = [(0, 0, 0, 1.6), (2.5, 1.5, 60, 1.0), (-2, 2, 140, 1.2)]


def world_templates():
    for name, variant in TERRAINS.items():
        # Fitted to each level's road when it is built: flat under it, hills beyond.
        write(f"Terrain/{name}", obj(name, position=(0, TERRAIN_DEPTH, 200), components=[
            renderer(f"Mesh/Terrain_{variant}", f"Material/Terrain_{variant}"),
            {"type": "TerrainGround", "variant": variant, "flatWidth": 60.0, "riseWidth": 25.0, "reach": 150.0}]))
    write("Derco/PineGrove", grove("PineGrove", "Mesh/Tree_0", "Material/Plain", GROVE_SPOTS))
    write("Derco/RoundGrove", grove("RoundGrove", "Mesh/Tree_1", "Material/Plain", GROVE_SPOTS))
    write("Derco/BlossomGrove", grove("BlossomGrove", "Mesh/Tree_2", "Material/Plain", GROVE_SPOTS))
    write("Derco/Boulders", grove("Boulders", "Mesh/Rock_0", "Material/Plain", ROCK_SPOTS))
    write("Derco/Stones", grove("Stones", "Mesh/Rock_1", "Material/Plain", ROCK_SPOTS))
    write("Derco/RockPairs", grove("RockPairs", "Mesh/Rock_2", "Material/Plain", ROCK_SPOTS))
    for i in range(3):
        write(f"Cloud/Cloud_{i}", obj(f"Cloud_{i}", position=(0, 0, 150), components=[
            {"type": "Rotator", "rotateAxis": [0, 1, 0], "speed": 2, "forceRotate": True}], children=[
            obj(f"Puff {k}", position=(x, y, z), components=[renderer(f"Mesh/Cloud_{(i + k) % 3}", "Material/Cloud")])
            for k, (x, y, z) in enumerate([(-40, 28, -60), (35, 32, 0), (-25, 30, 80), (45, 26, 140)])]))
    write("Enviroment/Meadow", {"terrainPrefab": "Terrain/Meadow",
                                "dercoPrefab": ["Derco/PineGrove", "Derco/RoundGrove", "Derco/Boulders"]})
    write("Enviroment/Autumn", {"terrainPrefab": "Terrain/Autumn",
                                "dercoPrefab": ["Derco/RoundGrove", "Derco/BlossomGrove", "Derco/Stones"]})
    write("Enviroment/Desert", {"terrainPrefab": "Terrain/Desert",
                                "dercoPrefab": ["Derco/RockPairs", "Derco/Boulders", "Derco/Stones"]})
    write("Effects/SkidMark", obj("SkidMark", components=[
        {"type": "SkidMarks", "color": "#ffffff"}, renderer("Mesh/Quad", "Material/SkidMark")]))


# [SECTION] Levels

def yaw_vectors(yaw):
    r = math.radians(yaw)
    return (math.sin(r), 0.0, math.cos(r)), (math.cos(r), 0.0, -math.sin(r))  # forward, right


def add(p, v, s=1.0):
    return tuple(round(p[i] + v[i] * s, 4) for i in range(3))


class Level:
    """A road built piece by piece, with the things on it, walked along planned lanes."""

    def __init__(self, number, enviroment=None, start_cubes=1):
        self.number = number
        self.enviroment = enviroment
        self.pos = (0.0, 0.0, 0.0)
        self.yaw = 0
        self.roads, self.obstacles, self.cubes, self.coins, self.items, self.derco = [], [], [], [], [], []
        self.count = start_cubes  # cubes in the column on the planned lanes
        self.used = set()
        self.events = []

    def at(self, z, x):
        fwd, right = yaw_vectors(self.yaw)
        return add(add(self.pos, fwd, z), right, x)

    def rot(self):
        return [0, self.yaw, 0]

    def straight(self, length, lane=0.0, pieces=()):
        self.roads.append({"position": list(self.pos), "rotation": self.rot(), "prefab": f"Road/Straight{length}"})
        for piece in sorted(pieces, key=lambda p: p[0]):
            self.place(lane, *piece)
        fwd, _ = yaw_vectors(self.yaw)
        self.pos = add(self.pos, fwd, length)

    def turn(self, right=False):
        entry = {"position": list(self.pos), "rotation": self.rot(), "prefab": "Road/Turn"}
        if right:
            entry["isReverse"] = True
        self.roads.append(entry)
        self.used.add("Road/Turn")
        fwd, side = yaw_vectors(self.yaw)
        self.pos = add(add(self.pos, fwd, 5.0), side, 5.0 if right else -5.0)
        self.yaw = (self.yaw + (90 if right else -90)) % 360

    # A piece at distance z along the current straight and x across it; `lane`
    # is where the rider is when it gets there.
    def place(self, lane, z, x, kind, arg=None):
        hit = abs(x - lane) < 1.0
        if kind == "cube":
            self.cubes.append({"position": list(add(self.at(z, x), (0, 0.5, 0))), "rotation": self.rot()})
            if hit:
                self.gain(1)
        elif kind == "pile":
            self.cubes.append({"position": list(add(self.at(z, x), (0, 0.5, 0))), "rotation": self.rot(),
                               "prefab": f"Cube/Pile{arg}"})
            self.used.add(f"Cube/Pile{arg}")
            if hit:
                self.gain(arg)
        elif kind == "coins":  # a line of `arg` coins
            for i in range(arg):
                self.coins.append({"position": list(add(self.at(z + i * 1.5, x), (0, 0.7, 0))), "rotation": self.rot()})
        elif kind == "wall":
            self.obstacle(z, 0.0, f"Obstacle/{arg}")
            col = min(max(round(lane) + len(WALLS[arg]) // 2, 0), len(WALLS[arg]) - 1)
            if len(WALLS[arg]) == 5 or hit:
                self.wall(WALLS[arg][col], arg)
        elif kind == "narrow":  # a three-column wall centred at x
            self.obstacle(z, x, f"Obstacle/{arg}")
            if abs(x - lane) < 2.0:
                col = min(max(round(lane - x) + 1, 0), 2)
                self.wall(WALLS[arg][col], arg)
        elif kind == "block":
            self.obstacle(z, x, f"Obstacle/{arg}")
            if hit:
                height = int(arg[-1]) if arg.startswith("Block") else 2
                self.lose(height, arg, crash=height >= self.count)
        elif kind in ("water", "hole"):
            self.obstacle(z, 0.0, "Zone/Water" if kind == "water" else "Zone/Hole")
            self.lose(3 if kind == "water" else 2, kind, crash=False)
        elif kind == "hill":
            self.obstacle(z, 0.0, "Zone/Hill")
            if self.count < 5:
                raise SystemExit(f"Level_{self.number}: the hill at {self.at(z, 0)} crashes a column of {self.count}")
            self.count -= 4
            self.events.append("hill -4")
        elif kind == "slope":
            self.obstacle(z, x, "Zone/Slope")
        elif kind in ("fan", "line", "circling"):
            self.obstacle(z, x, {"fan": "Coin/CoinFan", "line": "Coin/CoinLine", "circling": "Coin/CirclingCoin"}[kind])
        elif kind == "spinner":
            self.obstacle(z, x, "Obstacle/SpinningBlock")
            if hit:
                self.lose(2, kind, crash=2 >= self.count)
        elif kind in ("magnet", "speed"):
            self.items.append({"position": list(self.at(z, x)), "rotation": self.rot(),
                               "type": "Magnet" if kind == "magnet" else "SpeedUp"})
            self.used.add("Item/Magnet" if kind == "magnet" else "Item/SpeedUp")
        else:
            raise SystemExit(f"unknown piece {kind}")

    def obstacle(self, z, x, prefab):
        self.obstacles.append({"position": list(self.at(z, x)), "rotation": self.rot(), "prefab": prefab})
        self.used.add(prefab)

    def gain(self, n):
        self.count += n
        self.events.append(f"+{n}")

    def lose(self, n, what, crash):
        if crash or self.count - n < 1:
            raise SystemExit(f"Level_{self.number}: {what} ends a column of {self.count}")
        self.count -= n
        self.events.append(f"{what} -{n}")

    def wall(self, mask, name):
        c = self.count
        if c <= 32 and mask >> (c - 1) & 1:
            raise SystemExit(f"Level_{self.number}: wall {name} reaches the top of a column of {c}")
        struck = bin(mask & ((1 << c) - 1)).count("1")
        self.count -= struck
        self.events.append(f"{name} -{struck}")

    def decorate(self, placements):
        self.derco = [{"position": [x, 0, z], "rotation": [0, yaw, 0], "scale": [s, s, s]}
                      for x, z, yaw, s in placements]

    def finish(self):
        self.roads.append({"position": list(self.pos)})
        doc = {"roads": self.roads, "obstacles": self.obstacles, "cubes": self.cubes, "coins": self.coins,
               "items": self.items}
        if self.enviroment:
            doc["enviroment"] = self.enviroment
        if self.derco:
            doc["dercoObjects"] = self.derco
        write(f"Level/Level_{self.number}", doc)
        return self


def level_1():
    # A gentle start: cubes to pick up, low walls, one turn each way.
    lv = Level(1, "Meadow")
    lv.straight(20, pieces=[(8, 0, "coins", 4)])
    lv.straight(30, pieces=[(4, 0, "cube"), (8, 0, "cube"), (12, 1, "coins", 4), (18, 0, "pile", 2),
                            (26, 0, "wall", "Wall1")])
    lv.turn()
    lv.straight(30, pieces=[(12, 0, "cube"), (16, -1, "coins", 5), (22, 0, "wall", "Wall2")])
    lv.turn(right=True)
    lv.straight(20, pieces=[(11, 0, "magnet"), (14, 0, "fan")])
    lv.straight(20, pieces=[(6, 0, "pile", 3), (14, 2, "coins", 4)])
    lv.decorate([(-14, 40, 0, 1), (12, 25, 30, 1.2), (-40, 70, 90, 1), (-20, 95, 45, 1.1)])
    return lv.finish()


def level_2():
    # Gaps: steer to the open column of each wall.
    lv = Level(2, "Meadow")
    lv.straight(10)
    lv.straight(30, lane=-2, pieces=[(6, 0, "cube"), (10, -2, "cube"), (14, -2, "coins", 4),
                                     (24, 0, "wall", "Wall3GapLeft")])
    lv.turn(right=True)
    lv.straight(30, lane=2, pieces=[(12, 2, "pile", 3), (18, 0, "block", "Block1"), (24, 0, "wall", "Wall4GapRight")])
    lv.turn()
    lv.straight(30, lane=0, pieces=[(12, 0, "speed"), (16, 0, "cube"), (20, -1, "coins", 4),
                                    (27, 0, "wall", "Wall5GapCentre")])
    lv.straight(20, lane=0, pieces=[(6, 0, "pile", 2), (12, -2, "block", "Block2"), (14, 2, "block", "Block3")])
    lv.decorate([(18, 30, 0, 1), (-12, 60, 20, 1.3), (35, 80, 70, 1), (-15, 110, 10, 0.9), (20, 140, 50, 1)])
    return lv.finish()


def level_3():
    # Stairs and a hill: a tall column pays for the climb.
    lv = Level(3, "Autumn")
    lv.straight(20, pieces=[(6, 0, "pile", 4), (12, -1, "coins", 5)])
    lv.straight(30, lane=0, pieces=[(4, 0, "cube"), (10, 0, "wall", "Stairs"), (16, 0, "pile", 3),
                                    (22, 2, "coins", 4)])
    lv.turn()
    lv.straight(30, lane=0, pieces=[(10, 0, "hill"), (26, 0, "coins", 3)])
    lv.straight(20, lane=2, pieces=[(2, 2, "pile", 2), (8, 0, "wall", "StairsDown"), (14, 2, "cube")])
    lv.turn(right=True)
    lv.straight(30, lane=0, pieces=[(12, 0, "slope"), (20, 1, "magnet"), (22, 0, "fan")])
    lv.straight(10, lane=0, pieces=[(4, 0, "pile", 5)])
    lv.decorate([(-14, 20, 0, 1), (14, 45, 35, 1.1), (-30, 75, 80, 1), (-45, 90, 15, 1.2), (-20, 120, 60, 1),
                 (-35, 150, 5, 0.9)])
    return lv.finish()


def level_4():
    # Water and holes: enter them tall, leave them short.
    lv = Level(4, "Desert")
    lv.straight(20, pieces=[(6, 0, "pile", 5), (14, 1, "coins", 4)])
    lv.straight(30, lane=0, pieces=[(4, 0, "water"), (14, 0, "pile", 3), (22, 0, "hole")])
    lv.turn(right=True)
    lv.straight(30, lane=-1, pieces=[(12, -1, "pile", 2), (18, 1, "spinner"), (24, 0, "wall", "Wall4GapRow2")])
    lv.turn()
    lv.straight(30, lane=0, pieces=[(12, 0, "pile", 4), (20, 0, "wall", "Beam"), (26, 0, "speed")])
    lv.straight(20, lane=0, pieces=[(4, 0, "circling"), (8, -2, "narrow", "Narrow3"), (14, 2, "coins", 4)])
    lv.decorate([(16, 30, 0, 1), (-14, 55, 90, 1), (35, 70, 45, 1.2), (40, 110, 10, 1)])
    return lv.finish()


def level_5():
    # Everything together: two turns each way, gaps at different heights.
    lv = Level(5, "Autumn")
    lv.straight(20, pieces=[(6, 0, "cube"), (12, 0, "coins", 4)])
    lv.straight(20, lane=0, pieces=[(4, 0, "wall", "Wall3GapRow1"), (10, 0, "pile", 4), (16, 0, "wall", "Wall2")])
    lv.turn()
    lv.straight(20, lane=0, pieces=[(12, 0, "pile", 5), (17, 0, "line")])
    lv.turn(right=True)
    lv.straight(30, lane=-2, pieces=[(12, -2, "cube"), (18, 0, "hill")])
    lv.straight(10, lane=-2, pieces=[(4, -2, "pile", 3)])
    lv.turn(right=True)
    lv.straight(30, lane=0, pieces=[(12, 0, "water"), (20, 0, "pile", 4), (26, 2, "block", "Block2")])
    lv.turn()
    lv.straight(20, lane=1, pieces=[(12, 1, "magnet"), (14, 0, "fan")])
    lv.straight(30, lane=1, pieces=[(6, 1, "pile", 5), (14, 0, "wall", "Wall3"), (22, 1, "pile", 3),
                                    (27, 0, "hole")])
    lv.decorate([(14, 30, 0, 1), (-20, 55, 60, 1), (-12, 80, 20, 1.2), (14, 110, 80, 1), (-35, 120, 0, 1),
                 (30, 150, 30, 1.1), (-10, 180, 0, 1)])
    return lv.finish()


def main():
    road_templates()
    pickup_templates()
    obstacle_templates()
    zone_templates()
    world_templates()
    levels = [level_1(), level_2(), level_3(), level_4(), level_5()]
    used = set().union(*(lv.used for lv in levels))
    for lv in levels:
        print(f"Level_{lv.number}: arrives at the bonus stretch with {lv.count} cubes ({', '.join(lv.events)})")
    every = {f"Obstacle/{w}" for w in WALLS} | {f"Obstacle/Block{n}" for n in (1, 2, 3)} | {
        "Obstacle/SpinningBlock", "Zone/Water", "Zone/Hole", "Zone/Hill", "Zone/Slope", "Coin/CoinFan",
        "Coin/CoinLine", "Coin/CirclingCoin", "Item/Magnet", "Item/SpeedUp", "Road/Turn"} | {
        f"Cube/Pile{n}" for n in range(2, 6)}
    missing = sorted(every - used)
    if missing:
        print("pieces no level uses: " + ", ".join(missing), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
