"""The hundred levels: ten made by hand, the rest from a seeded generator.

Written by tools/generate_content.py (python3 tools/generate_content.py).

Levels 1 to 10 each teach one thing, in this order: steering, gathering
cubes, a wall with a gap, piles, coins, the magnet, water and holes, hills and
slopes, the speed-up, the bonus stretch. From level 11 on a level is made of
beats (a stretch of road with one idea on it: cubes to gather, a wall with a
gap, a row of blocks, water ...), drawn from a generator seeded with the level
number and a variant, along a difficulty d in [0, 1] that rises with the level
number in a saw-tooth: four levels harder and harder, then a breather. d sets
the number of beats (longer levels), the width of wall gaps (three columns, two,
then one), how soon after a lane change the next hazard stands, how many spare
cubes the line gets, and how many hazards a beat mixes.

Every level is walked along its planned lanes (Level in generate_content.py);
a plan that crashes is refused and the next variant is drawn. With
--verify AUTOPILOT the generator also has the autopilot play every level it
wrote and draws the next variant for each level the autopilot loses; the
chosen variants are kept in tools/level_variants.json so that a run without
the autopilot writes the same levels.
"""

import json
import math
import os
import random
import subprocess
import sys

from generate_content import WALLS, WORLDS as WORLD_SETS, Level

LEVEL_COUNT = 100
SEED = 16
MAX_DRAWS = 200  # variants tried for one level before the generator gives up
VARIANTS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "level_variants.json")

# Six worlds, one for each sixth of a cycle of 36 levels. The game dresses the
# world in full at start-up and at every level that is a multiple of 6 (then
# only moves the decoration), so a level names the world it shows: levels
# 1-5 the first, 6-11 the second, ... 30-35 the sixth, 36-41 the first again.
WORLDS = list(WORLD_SETS)  # Meadow, Autumn, Desert, Snow, Volcano, Lagoon


def world_of(number):
    return WORLDS[(number // 6) % len(WORLDS)]


# [SECTION] Decoration along the road

def centre_points(lv):
    """Points of the road's centre line every few units (straights only, turns by their corners)."""
    points = []
    for entry in lv.roads:  # before finish(): every entry is a piece; the destination follows at lv.pos
        p = entry["position"]
        yaw = entry["rotation"][1]
        prefab = entry["prefab"]
        length = 10.0 if prefab == "Road/Turn" else float(prefab[len("Road/Straight"):])
        f = (math.sin(math.radians(yaw)), math.cos(math.radians(yaw)))
        for k in range(0, int(length) + 1, 2):
            points.append((p[0] + f[0] * k, p[2] + f[1] * k))
    last = lv.pos
    yaw = lv.yaw
    f = (math.sin(math.radians(yaw)), math.cos(math.radians(yaw)))
    for k in range(0, 140, 4):  # the finish and the bonus stretch
        points.append((last[0] + f[0] * k, last[2] + f[1] * k))
    return points


def auto_decorate(lv, rng, spacing=38.0, clearance=11.0):
    """Groves beside the road, alternating sides, never within `clearance` of it."""
    points = centre_points(lv)
    placements = []
    travelled = 0.0
    side = rng.choice((-1, 1))
    previous = points[0]
    for i, q in enumerate(points):
        travelled += math.dist(previous, q)
        previous = q
        if travelled < spacing or i + 1 >= len(points):
            continue
        travelled = 0.0
        nxt = points[i + 1]
        dx, dz = nxt[0] - q[0], nxt[1] - q[1]
        norm = math.hypot(dx, dz) or 1.0
        right = (dz / norm, -dx / norm)
        for _ in range(4):
            away = rng.uniform(15.0, 26.0)
            spot = (q[0] + right[0] * away * side, q[1] + right[1] * away * side)
            if min(math.dist(spot, c) for c in points) >= clearance:
                placements.append((round(spot[0], 1), round(spot[1], 1), rng.randrange(0, 360, 15),
                                   round(rng.uniform(0.8, 1.3), 2)))
                break
        side = -side
    lv.decorate(placements)


def finish(lv, rng=None):
    auto_decorate(lv, rng or random.Random(lv.number))
    return lv.finish()


# [SECTION] Levels 1 to 10, by hand

def level_1():
    # Steering: coins to the left and to the right, nothing to fear (a cube at
    # the start and one near the end show the column growing).
    lv = Level(1, world_of(1))
    lv.straight(20, pieces=[(4, 0, "cube"), (8, 0, "coins", 4)])
    lv.straight(30, pieces=[(4, -2, "coins", 5), (18, 2, "coins", 5)])
    lv.turn()
    lv.straight(30, pieces=[(4, 1, "coins", 5), (18, -1, "coins", 5)])
    lv.turn(right=True)
    lv.straight(20, pieces=[(4, -2, "coins", 3), (8, 0, "cube"), (12, 2, "coins", 3)])
    return finish(lv)


def level_2():
    # Gathering cubes: loose cubes lie in every lane; each one climbs a bonus step.
    lv = Level(2, world_of(2))
    lv.straight(20, pieces=[(8, 0, "cube"), (14, 0, "cube")])
    lv.straight(30, lane=-2, pieces=[(6, -2, "cube"), (12, -2, "cube"), (20, 2, "coins", 4)])
    lv.turn(right=True)
    lv.straight(30, lane=2, pieces=[(6, 2, "cube"), (12, 2, "cube"), (18, -1, "coins", 4), (24, 2, "cube")])
    lv.turn()
    lv.straight(20, lane=0, pieces=[(6, 0, "cube"), (12, 0, "cube")])
    return finish(lv)


def level_3():
    # A wall with a gap: steer to the open columns; a low wall costs one cube.
    lv = Level(3, world_of(3))
    lv.straight(20, pieces=[(6, 0, "cube"), (12, 0, "cube")])
    lv.straight(30, lane=0, pieces=[(6, 0, "cube"), (18, 0, "wall", "Wall5Gap3Centre")])
    lv.turn()
    lv.straight(30, lane=2, pieces=[(6, 2, "cube"), (20, 0, "wall", "Wall5Gap2Right")])
    lv.turn(right=True)
    lv.straight(30, lane=0, pieces=[(6, 0, "cube"), (12, 0, "wall", "Wall1"), (22, 0, "wall", "Wall5GapCentre")])
    lv.straight(20, lane=0, pieces=[(6, 0, "cube")])
    return finish(lv)


def level_4():
    # Piles: a pile joins all its cubes at once, and tall walls need them.
    lv = Level(4, world_of(4))
    lv.straight(20, pieces=[(8, 0, "pile", 2)])
    lv.straight(30, lane=0, pieces=[(4, 0, "cube"), (12, 0, "pile", 3), (22, 0, "wall", "Wall2")])
    lv.turn(right=True)
    lv.straight(30, lane=-2, pieces=[(6, -2, "pile", 4), (20, 0, "wall", "Wall3")])
    lv.turn()
    lv.straight(30, lane=1, pieces=[(6, 1, "pile", 5), (18, 0, "wall", "Stairs"), (24, -1, "coins", 3)])
    lv.straight(20, lane=1, pieces=[(6, 1, "pile", 2)])
    return finish(lv)


def level_5():
    # Coins: lines, a fan across the road, and a coin that circles.
    lv = Level(5, world_of(5))
    lv.straight(20, pieces=[(4, 0, "cube"), (10, 0, "line")])
    lv.straight(30, lane=0, pieces=[(4, 0, "fan"), (22, -2, "coins", 4)])
    lv.turn()
    lv.straight(30, lane=2, pieces=[(4, 2, "coins", 6), (16, 0, "circling"), (22, 2, "pile", 2)])
    lv.turn(right=True)
    lv.straight(30, lane=0, pieces=[(4, -1, "coins", 4), (12, 0, "wall", "Wall1"), (16, 1, "coins", 4)])
    lv.straight(10, lane=0)
    return finish(lv)


def level_6():
    # The magnet: coins in every lane fly in while it lasts.
    lv = Level(6, world_of(6))
    lv.straight(20, pieces=[(6, 0, "pile", 2), (14, 0, "magnet")])
    lv.straight(30, lane=0, pieces=[(2, -2, "coins", 6), (4, 2, "coins", 6), (14, 0, "fan")])
    lv.turn(right=True)
    lv.straight(30, lane=-1, pieces=[(4, -1, "pile", 3), (14, 0, "wall", "Wall2"), (20, 1, "magnet")])
    lv.turn()
    lv.straight(30, lane=1, pieces=[(2, -2, "coins", 6), (6, 0, "coins", 6), (10, 2, "coins", 6)])
    lv.straight(10, lane=1)
    return finish(lv)


def level_7():
    # Water and holes: they take cubes for as long as you are in them; enter tall.
    lv = Level(7, world_of(7))
    lv.straight(20, pieces=[(6, 0, "pile", 4), (14, 0, "cube")])
    lv.straight(30, lane=0, pieces=[(6, 0, "water"), (16, 0, "pile", 3), (24, 0, "hole")])
    lv.turn()
    lv.straight(30, lane=2, pieces=[(6, 2, "pile", 4), (16, 0, "water"), (24, -1, "coins", 3)])
    lv.turn(right=True)
    lv.straight(30, lane=0, pieces=[(6, 0, "pile", 2), (16, 0, "hole"), (24, 1, "coins", 3)])
    lv.straight(10, lane=0)
    return finish(lv)


def level_8():
    # Hills and slopes: a hill keeps four cubes on its top; a slope is a bump.
    lv = Level(8, world_of(8))
    lv.straight(20, pieces=[(6, 0, "pile", 5)])
    lv.straight(30, lane=0, pieces=[(4, 0, "cube"), (10, 0, "hill")])
    lv.turn(right=True)
    lv.straight(30, lane=0, pieces=[(6, 0, "slope"), (16, 0, "pile", 5), (24, 0, "cube")])
    lv.turn()
    lv.straight(30, lane=0, pieces=[(4, 0, "hill"), (22, 0, "slope")])
    lv.straight(20, lane=0, pieces=[(6, 0, "pile", 3)])
    return finish(lv)


def level_9():
    # The speed-up: faster for three seconds, so the next wall comes sooner.
    lv = Level(9, world_of(9))
    lv.straight(20, pieces=[(6, 0, "pile", 3), (14, 0, "speed")])
    lv.straight(30, lane=0, pieces=[(8, 0, "cube"), (18, 0, "wall", "Wall5Gap3Centre"), (24, 0, "coins", 4)])
    lv.turn()
    lv.straight(30, lane=-2, pieces=[(4, -2, "pile", 2), (10, -2, "speed"), (22, 0, "wall", "Wall3GapLeft")])
    lv.turn(right=True)
    lv.straight(30, lane=2, pieces=[(4, 2, "speed"), (12, 0, "block", "Block1"), (20, 0, "wall", "Wall4GapRight")])
    lv.straight(10, lane=2)
    return finish(lv)


def level_10():
    # The bonus stretch: every cube brought to the finish climbs a step; twelve
    # cubes reach the top multiplier.
    lv = Level(10, world_of(10))
    lv.straight(20, pieces=[(6, 0, "pile", 3), (14, 0, "pile", 2)])
    lv.straight(30, lane=-2, pieces=[(6, -2, "pile", 4), (16, 0, "block", "Block2"), (22, -2, "pile", 3)])
    lv.turn(right=True)
    lv.straight(30, lane=0, pieces=[(6, 0, "wall", "Beam"), (14, 0, "pile", 5), (24, 0, "wall", "Wall4GapRow2")])
    lv.turn()
    lv.straight(30, lane=2, pieces=[(6, 2, "pile", 3), (14, -1, "spinner"), (20, 2, "cube"),
                                    (24, -2, "narrow", "Narrow3")])
    lv.straight(20, lane=2, pieces=[(4, 0, "wall", "Wall3GapRow1"), (10, 2, "pile", 3), (14, 0, "wall", "StairsDown")])
    lv.straight(10, lane=2, pieces=[(4, 2, "pile", 4)])
    return finish(lv)


HAND_MADE = [level_1, level_2, level_3, level_4, level_5, level_6, level_7, level_8, level_9, level_10]


# [SECTION] The difficulty curve

TOOTH = [0.0, 0.06, 0.12, 0.18, 0.24]  # four levels harder and harder; the fifth of a run drops back


def difficulty(number):
    """d in [0, 1] for levels 11 to 100: a rising base with a saw-tooth on top."""
    base = 0.05 + 0.65 * (number - 11) / (LEVEL_COUNT - 11)
    return min(1.0, base + TOOTH[(number - 11) % len(TOOTH)])


def lerp(a, b, t):
    return a + (b - a) * t


# [SECTION] Beats

GAP_WALLS = {  # width of the gap -> walls, with the lanes that pass each
    3: [("Wall5Gap3Centre", [-1, 0, 1])],
    2: [("Wall5Gap2Right", [1, 2]), ("Wall5Gap2Left", [-2, -1])],
    1: [("Wall5GapCentre", [0]), ("Wall3GapLeft", [-2]), ("Wall4GapRight", [2])],
}
LANES = [-2, -1, 0, 1, 2]
TALL = 12


class Generator:
    """Lays beats along one level's road, keeping the planned lane and the column."""

    def __init__(self, number, variant):
        self.number = number
        self.d = difficulty(number)
        self.rng = random.Random(SEED * 1_000_003 + number * 101 + variant)
        self.lv = Level(number, world_of(number))
        self.lane = 0
        self.heading = 0  # 0 along +Z, -1 after a left turn, +1 after a right turn
        self.x = 0.0      # where the road stands across the world, kept near the middle

    # How many spare cubes the line gets above what the next hazard needs.
    def spare(self):
        return max(0, round(lerp(3.0, 0.0, self.d) + self.rng.uniform(-0.5, 0.5)))

    # Distance after a lane change before the hazard that asked for it.
    def lead(self):
        return max(6, round(lerp(18.0, 7.0, self.d) + self.rng.uniform(-1.5, 1.5)))

    def new_lane(self, options):
        choice = self.rng.choice(options)
        return choice

    @staticmethod
    def pending(pieces):
        return sum(p[3] if p[2] == "pile" else 1 for p in pieces if p[2] in ("pile", "cube"))

    def supply(self, pieces, need, z0, z1, lane):
        """Cubes and piles on `lane` between z0 and z1 until the column holds `need`."""
        z = z0
        while z <= z1:
            short = need - self.lv.count - self.pending(pieces)
            if short <= 0:
                break
            pieces.append((z, lane, "pile", min(5, short)) if short >= 2 else (z, lane, "cube"))
            z += 4

    def coins(self, pieces, z, avoid):
        lanes = [x for x in LANES if abs(x - avoid) >= 2] or LANES
        pieces.append((z, self.rng.choice(lanes), "coins", self.rng.randint(3, 5)))

    # Each beat is one straight; returns (length, lane, pieces).
    def beat_gather(self):
        lane = self.new_lane(LANES)
        pieces = []
        # A column past a dozen cubes gains nothing on the bonus stretch: then coins.
        n = 0 if self.lv.count >= TALL else self.rng.randint(1, 3)
        z = 4
        for _ in range(n):
            if self.rng.random() < 0.5:
                pieces.append((z, lane, "pile", self.rng.randint(2, 4)))
            else:
                pieces.append((z, lane, "cube"))
            z += 6
        if n == 0:
            pieces.append((6, lane, "coins", 5))
        self.coins(pieces, 22, lane)
        return [(30, lane, pieces)]

    def beat_gap_wall(self):
        width = 3 if self.d < 0.2 else 2 if self.d < 0.45 else 1
        if self.rng.random() < 0.25:
            width = max(1, width - 1) if self.d > 0.3 else width
        name, passes = self.rng.choice(GAP_WALLS[width])
        lane = self.rng.choice(passes)
        lead = self.lead()
        pieces = []
        # A tall column survives the wall beside its gap; late on the column is short.
        height = max(m.bit_length() for m in WALLS[name])
        if self.d < 0.35:
            self.supply(pieces, height + 2, 2, 8, self.lane)
        wall_z = min(28, 4 + lead)
        if self.d > 0.5 and self.rng.random() < self.d:
            # A block in the gap's lane before it: come in late.
            bz = wall_z - lead // 2
            if bz >= 5:
                pieces.append((bz, lane, "block", "Block1" if self.lv.count < 4 else self.rng.choice(["Block1", "Block2"])))
        pieces.append((wall_z, 0, "wall", name))
        return [(30, lane, pieces)]

    def beat_height_wall(self):
        name = self.rng.choice(["Wall1", "Wall2", "Wall3"] if self.d > 0.25 else ["Wall1", "Wall2"])
        height = int(name[-1])
        lane = self.lane
        pieces = []
        self.supply(pieces, height + 1 + self.spare(), 4, 14, lane)
        pieces.append((22, 0, "wall", name))
        return [(30, lane, pieces)]

    def beat_row_gap(self):
        name = self.rng.choice(["Wall4GapRow2", "Wall3GapRow1", "Beam"])
        lane = self.lane
        pieces = []
        need = {"Wall4GapRow2": 5, "Wall3GapRow1": 4, "Beam": 4}[name]
        self.supply(pieces, need + self.spare(), 4, 14, lane)
        if self.lv.count + self.pending(pieces) < need:
            return self.beat_gather()
        pieces.append((22, 0, "wall", name))
        return [(30, lane, pieces)]

    def beat_stairs(self):
        name = self.rng.choice(["Stairs", "StairsDown"])
        lane = -2 if name == "Stairs" else 2  # the low end
        lead = self.lead()
        pieces = []
        self.supply(pieces, 2 + self.spare(), 2, 6, self.lane)
        pieces.append((min(28, 6 + lead), 0, "wall", name))
        return [(30, lane, pieces)]

    def beat_narrow(self):
        centre = self.rng.choice([-1, 1])
        lane = 2 if centre < 0 else -2
        lead = self.lead()
        pieces = [(min(28, 4 + lead), centre, "narrow", "Narrow3")]
        self.coins(pieces, 4, lane)
        return [(30, lane, pieces)]

    def beat_blocks(self):
        free = self.rng.choice(LANES)
        kind = "Block1" if self.d < 0.3 else self.rng.choice(["Block1", "Block2", "Block3", "spinner"])
        others = [x for x in LANES if x != free]
        count = min(4, 2 + round(2 * self.d))
        row = self.rng.sample(others, count)
        if kind == "spinner":  # it sweeps wider than a block: a lane further off, and apart
            row = []
            for x in self.rng.sample(others, len(others)):
                if abs(x - free) >= 2 and all(abs(x - y) >= 2 for y in row):
                    row.append(x)
        if self.d <= 0.55:
            z = min(26, 4 + self.lead())
            pieces = [(z, x, "spinner") if kind == "spinner" else (z, x, "block", kind) for x in row]
            if self.d < 0.4:  # early on a block costs cubes but does not end the level
                self.supply(pieces, (2 if kind == "spinner" else int(kind[-1])) + 1 + self.spare(), 2, z - 4, free)
            return [(30, free, pieces)]
        # A second row soon after the first, with its gap elsewhere.
        z = min(8, 3 + self.lead() // 2)
        first = [(z, x, "spinner") if kind == "spinner" else (z, x, "block", kind) for x in row]
        free2 = self.rng.choice([x for x in LANES if abs(x - free) >= 2])
        z2 = max(4, self.lead() - (10 - z))
        second = [(z2, x, "block", "Block1") for x in LANES if x != free2]
        return [(10, free, first), (20, free2, second)]

    def beat_zone(self):
        kind = self.rng.choice(["water", "hole"])
        cost = 3 if kind == "water" else 2
        lane = self.lane
        pieces = []
        self.supply(pieces, cost + 1 + self.spare(), 3, 11, lane)
        pieces.append((18, 0, kind))
        if self.d > 0.4 and self.rng.random() < 0.5:
            self.coins(pieces, 24, lane)
        return [(30, lane, pieces)]

    def beat_hill(self):
        lane = self.lane
        pieces = []
        self.supply(pieces, 5 + self.spare(), 2, 6, lane)
        pieces.append((10, 0, "hill"))
        return [(30, lane, pieces)]

    def beat_power(self):
        lane = self.new_lane(LANES)
        pieces = []
        if self.rng.random() < 0.5:
            pieces.append((4, lane, "magnet"))
            pieces.append((10, 0, "fan"))
        else:
            pieces.append((4, lane, "speed"))
            pieces.append((12, lane, "cube"))
            self.coins(pieces, 18, lane)
        if self.rng.random() < 0.5:
            pieces.append((26, 0, "slope"))
            lane = 0
        return [(30, lane, pieces)]

    def beat_circling(self):
        lane = self.lane
        return [(30, lane, [(6, lane, "cube"), (16, 0, "circling")])]

    BEATS = {
        "gather": (beat_gather, 1.0, 0.6),
        "gap_wall": (beat_gap_wall, 0.8, 1.6),
        "height_wall": (beat_height_wall, 0.7, 0.6),
        "row_gap": (beat_row_gap, 0.0, 0.9),
        "stairs": (beat_stairs, 0.1, 0.7),
        "narrow": (beat_narrow, 0.3, 0.9),
        "blocks": (beat_blocks, 0.5, 1.5),
        "zone": (beat_zone, 0.5, 0.9),
        "hill": (beat_hill, 0.3, 0.5),
        "power": (beat_power, 0.4, 0.4),
        "circling": (beat_circling, 0.05, 0.05),
    }

    def pick_beat(self):
        names = list(self.BEATS)
        weights = [lerp(self.BEATS[n][1], self.BEATS[n][2], self.d) for n in names]
        return self.rng.choices(names, weights)[0]

    def lay(self, straights):
        for length, lane, pieces in straights:
            self.lv.straight(length, lane=lane, pieces=pieces)
            self.lane = lane
            self.x += {0: 0.0, -1: -1.0, 1: 1.0}[self.heading] * length

    def turn(self):
        if self.heading == 0:
            right = self.x < 0 if abs(self.x) > 15 else self.rng.random() < 0.5
        else:
            right = self.heading < 0
        self.lv.turn(right=right)
        self.x += 5 if right else -5
        self.heading = 0 if self.heading != 0 else (1 if right else -1)
        return right

    def build(self):
        beats = 4 + round(lerp(1, 10, self.d) + self.rng.uniform(-0.5, 0.5))
        self.lv.straight(20, pieces=[(8, 0, "pile", 2) if self.d < 0.5 else (8, 0, "cube"), (14, 0, "coins", 3)])
        turns = []
        since_turn = 1
        for i in range(beats):
            name = self.pick_beat()
            self.lay(self.BEATS[name][0](self))
            since_turn += 1
            if i + 1 < beats and (since_turn >= 2 and self.rng.random() < 0.55 or self.heading != 0 and since_turn >= 1):
                turns.append(self.turn())
                since_turn = 0
        if self.heading != 0:
            turns.append(self.turn())
        if not (True in turns and False in turns):
            self.lv.straight(10, lane=self.lane)
            turns.append(self.turn())
            self.lv.straight(10, lane=self.lane)
            turns.append(self.turn())
        self.lv.straight(20, lane=self.lane, pieces=[(6, self.lane, "cube"), (12, self.lane, "coins", 4)])
        return self.lv


def generated_level(number, variant):
    """The level of `number` drawn with `variant`, or None when its plan cannot be won."""
    try:
        lv = Generator(number, variant).build()
    except SystemExit:  # the planned lanes crash
        return None
    return finish(lv, random.Random(number * 7 + variant))


# [SECTION] Writing and checking

def load_variants():
    try:
        with open(VARIANTS_FILE, encoding="utf-8") as f:
            return {int(k): int(v) for k, v in json.load(f).items()}
    except FileNotFoundError:
        return {}


def save_variants(variants):
    with open(VARIANTS_FILE, "w", encoding="utf-8") as f:
        json.dump({str(k): v for k, v in sorted(variants.items()) if v}, f, indent=2)
        f.write("\n")


def write_level(number, variants):
    """Writes level `number`, drawing variants from the remembered one until a plan can be won."""
    if number <= len(HAND_MADE):
        return HAND_MADE[number - 1]()
    variant = variants.get(number, 0)
    while True:
        lv = generated_level(number, variant)
        if lv is not None:
            variants[number] = variant
            return lv
        variant += 1


def lost_levels(autopilot, content, numbers):
    """The levels among `numbers` that the autopilot does not win (one run per consecutive range)."""
    lost = []
    numbers = sorted(numbers)
    ranges = []
    for n in numbers:
        if ranges and ranges[-1][1] == n - 1:
            ranges[-1][1] = n
        else:
            ranges.append([n, n])
    for first, last in ranges:
        out = subprocess.run([autopilot, "--levels", f"{first}-{last}", "--content", content],
                             capture_output=True, text=True, check=False)
        if out.returncode not in (0, 1):
            raise SystemExit(f"the autopilot failed: {out.stderr.strip()}")
        for line in out.stdout.splitlines():
            if line.startswith("level ") and " won " not in line:
                lost.append(int(line.split()[1].rstrip(":")))
    return lost


def write_levels(content, autopilot=None):
    variants = load_variants()
    levels = [write_level(n, variants) for n in range(1, LEVEL_COUNT + 1)]
    if autopilot:
        def everywhere():
            # Played in one run and in the quarters the tests play them in.
            quarters = range(0, LEVEL_COUNT, 25)
            return sorted(set(lost_levels(autopilot, content, range(1, LEVEL_COUNT + 1))) |
                          {n for q in quarters for n in lost_levels(autopilot, content, range(q + 1, q + 26))})
        lost = everywhere()
        draws = 0
        while lost:
            for n in lost:
                if n <= len(HAND_MADE):
                    raise SystemExit(f"Level_{n} is made by hand and the autopilot loses it: change it")
                print(f"Level_{n}: the autopilot loses variant {variants[n]}; drawing the next", file=sys.stderr)
                variants[n] += 1
                levels[n - 1] = write_level(n, variants)
            draws += 1
            if draws > MAX_DRAWS:
                save_variants(variants)
                raise SystemExit("the autopilot still loses levels " + ", ".join(map(str, lost)))
            lost = lost_levels(autopilot, content, lost) or everywhere()
    save_variants(variants)
    return levels


# [SECTION] The difficulty table of the content notes

TABLE_START = "<!-- difficulty table:"
TABLE_END = "<!-- end of the difficulty table -->"


def write_difficulty_table(tool, content):
    """Runs the difficulty tool over the shipped levels and puts its table in Level/README.md."""
    out = subprocess.run([tool, "--markdown", "--content", content], capture_output=True, text=True, check=False)
    if out.returncode != 0:
        raise SystemExit(f"the difficulty tool failed: {out.stderr.strip()}")
    rows = [line for line in out.stdout.splitlines() if line.startswith("| ") and line[2].isdigit()]
    shares = {}
    for line in rows:
        cells = [c.strip() for c in line.strip("|").split("|")]
        shares[int(cells[0])] = int(cells[-1].split()[0])
    runs = int(out.stdout.split("(of ")[1].split(")")[0])
    summary = ["| Levels | Weaker runs won |", "|---|---:|"]
    for first in range(1, LEVEL_COUNT + 1, 10):
        span = [shares[n] for n in range(first, first + 10) if n in shares]
        summary.append(f"| {first}-{first + 9} | {100 * sum(span) / (runs * len(span)):.0f}% |")
    phases = ["| Place in the saw-tooth (levels 11-100) | Weaker runs won |", "|---|---:|"]
    for phase in range(len(TOOTH)):
        span = [shares[n] for n in range(11 + phase, LEVEL_COUNT + 1, len(TOOTH)) if n in shares]
        name = "breather (11, 16, 21, ...)" if phase == 0 else f"harder +{phase} ({11 + phase}, {16 + phase}, ...)"
        phases.append(f"| {name} | {100 * sum(span) / (runs * len(span)):.0f}% |")
    path = os.path.join(content, "Level", "README.md")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = text.index(TABLE_START)
    start = text.index("\n", start) + 1
    end = text.index(TABLE_END)
    table = "\n".join(summary) + "\n\n" + "\n".join(phases) + "\n\n" + "\n".join(out.stdout.splitlines()) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text[:start] + table + text[end:])
