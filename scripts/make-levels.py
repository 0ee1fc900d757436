#!/usr/bin/env python3
"""Writes the sixty level files res/levels/level1.json .. level60.json.

A one-off helper, not part of the build: the JSON files are the data and may be edited by hand
from then on. Run it from the repository root; every level draws from its own seeded generator,
so the output is always the same.

A row is four cells and a kind. Normal rows (kind 0): 1 block, 0 gap, -1 ice (broken by a shot
while it is in the front row, then a gap). Shoot rows (kind 1): 0 the target, 1 an empty cell;
only a shot into the target clears the row, any other column adds a miss row.
"""

import json
import pathlib
import random

# Row shapes: S one gap, D two gaps, I ice and no gap (shot once to break, once to fill),
# T shoot row. A row clears once it has no gap, so ice beside a gap would go with the row
# unbroken: ice rows have no gap.

# rows, speed (points per frame), flags, share of each shape (the rest are S rows).
# Levels 1-8 classic, 9-16 ice, 17-24 shoot rows, 25-32 mirror, 33-40 flash, then combinations.
# At most two of the flags together: the level banner names every flag, and three do not fit.
LEVELS = [
    (26, 1.5, "", {}),
    (26, 1.6, "", {}),
    (28, 1.7, "", {}),
    (28, 1.8, "", {}),
    (30, 1.8, "", {"D": .10}),
    (30, 1.9, "", {"D": .15}),
    (32, 2.0, "", {"D": .15}),
    (34, 2.1, "", {"D": .20}),
    (28, 1.7, "ice", {"I": .15}),
    (30, 1.8, "ice", {"I": .20}),
    (30, 1.9, "ice", {"I": .25}),
    (32, 2.0, "ice", {"I": .25, "D": .05}),
    (32, 2.0, "ice", {"I": .30}),
    (34, 2.1, "ice", {"I": .30, "D": .05}),
    (36, 2.1, "ice", {"I": .25}),
    (38, 2.2, "ice", {"I": .25, "D": .05}),
    (30, 2.0, "", {"T": .15}),
    (32, 2.1, "", {"T": .20}),
    (32, 2.2, "", {"T": .25}),
    (34, 2.3, "", {"T": .30}),
    (34, 2.4, "", {"T": .30, "D": .05}),
    (36, 2.5, "", {"T": .35, "D": .05}),
    (38, 2.6, "", {"T": .40, "D": .05}),
    (40, 2.7, "", {"T": .50, "D": .05}),
    (28, 1.8, "mirror", {}),
    (30, 1.9, "mirror", {}),
    (30, 2.0, "mirror", {"D": .05}),
    (32, 2.1, "mirror", {"D": .10}),
    (34, 2.2, "mirror", {"D": .10}),
    (36, 2.3, "mirror", {"D": .15}),
    (38, 2.4, "mirror", {"D": .15}),
    (40, 2.6, "mirror", {"D": .15}),
    (30, 2.0, "flash", {}),
    (32, 2.1, "flash", {}),
    (32, 2.2, "flash", {"D": .05}),
    (34, 2.3, "flash", {"D": .10}),
    (36, 2.4, "flash", {"D": .10}),
    (38, 2.5, "flash", {"D": .15}),
    (40, 2.6, "flash", {"D": .15}),
    (42, 2.8, "flash", {"D": .15}),
    (36, 2.4, "ice", {"I": .20, "T": .20}),
    (38, 2.5, "ice", {"I": .20, "T": .25}),
    (34, 2.4, "mirror ice", {"I": .20}),
    (36, 2.7, "mirror", {"T": .25, "D": .05}),
    (36, 2.5, "flash ice", {"I": .20}),
    (38, 2.9, "flash", {"T": .30}),
    (36, 2.8, "mirror flash", {"D": .05}),
    (40, 2.7, "ice", {"I": .20, "T": .20, "D": .05}),
    (40, 2.8, "mirror ice", {"I": .20, "T": .20}),
    (42, 2.9, "flash ice", {"I": .20, "T": .20}),
    (40, 3.1, "mirror flash", {"T": .25}),
    (50, 3.8, "", {"D": .05}),
    (44, 3.1, "mirror ice", {"I": .20, "T": .20}),
    (46, 3.3, "flash ice", {"I": .20, "T": .25}),
    (46, 3.4, "mirror flash", {"T": .25, "D": .10}),
    (50, 3.4, "ice", {"I": .20, "T": .30}),
    (50, 3.5, "mirror ice", {"I": .20, "T": .25, "D": .05}),
    (52, 3.4, "flash ice", {"I": .20, "T": .25, "D": .05}),
    (54, 3.7, "mirror flash", {"T": .30, "D": .10}),
    (60, 3.8, "mirror ice", {"I": .20, "T": .25, "D": .05}),
]

# Gaps one above the other in a column are filled from the back; keep such runs short, and
# absent in the first levels of each block, where the player is still learning.
FIRST_OF_BLOCK = {1, 9, 17, 25, 33, 41}
EASY_START_ROWS = 3
HEAVY = {"D", "I"}


def pick_shape(rng, weights, previous):
    while True:
        r, shape = rng.random(), "S"
        for candidate, share in weights.items():
            if r < share:
                shape = candidate
                break
            r -= share
        if not (shape in HEAVY and previous in HEAVY):
            return shape


def pick_gaps(rng, count, runs, max_run):
    free = [c for c in range(4) if runs[c] < max_run]
    return rng.sample(free, count)


def make_row(shape, rng, runs, max_run, fixed_gap=None):
    cells, kind = [1, 1, 1, 1], 0
    if shape == "T":
        cells[rng.randrange(4)], kind = 0, 1
    elif shape == "I":
        cells[rng.randrange(4)] = -1
    else:
        gaps = [fixed_gap] if fixed_gap is not None else pick_gaps(rng, 2 if shape == "D" else 1, runs, max_run)
        for gap in gaps:
            cells[gap] = 0
    for c in range(4):
        runs[c] = runs[c] + 1 if kind == 0 and cells[c] == 0 else 0
    return cells + [kind]


def make_level(number, rows, weights):
    rng = random.Random(number)
    near_start = any(0 <= number - first < 2 for first in FIRST_OF_BLOCK) or number <= 8
    max_run = 1 if near_start else 2
    zigzag = [0, 1, 2, 3, 2, 1]
    runs, blocks, previous = [0, 0, 0, 0], [], "S"
    for i in range(rows):
        if number == 1:  # the very first level walks across the columns and back
            blocks.append(make_row("S", rng, runs, max_run, fixed_gap=zigzag[i % len(zigzag)]))
            continue
        shape = "S" if i < EASY_START_ROWS else pick_shape(rng, weights, previous)
        blocks.append(make_row(shape, rng, runs, max_run))
        previous = shape
    return blocks


def plays_through(blocks, speed, taps_per_second, screen_height=960):
    """Whether a player who never misses and taps this often wins the level (its rules, with
    the stack starting above a 960-point screen, 78 points a row, the death line at 205)."""
    stack = [list(row) for row in blocks]  # rows not yet cleared, front first
    y, cleared, taps, landings = screen_height, 0, 0, []
    for frame in range(60 * 600):
        while taps < taps_per_second * frame / 60:
            taps += 1
            if not stack:
                break
            front = stack[0]
            if front[4] == 1:
                k = 0
            elif 0 in front[:4]:
                c, k = front.index(0), 0
                while k + 1 < len(stack) and stack[k + 1][4] == 0 and stack[k + 1][c] == 0:
                    k += 1
                stack[k][c] = 1
                if 0 in stack[k][:4]:
                    continue
            else:
                front[front.index(-1)] = 0  # break the ice
                continue
            del stack[k]
            rise = y + 78 * k - 127  # the shot block climbs one row pitch per frame
            landings.append(frame + max(0, -(-rise // 78)) + 1)
        cleared += landings.count(frame)
        y += 78 * landings.count(frame)
        y0, y = y, max(205, y - speed)
        if y0 <= 205:
            return False
        if cleared >= len(blocks):
            return True
    return False


def lowest_winning_rate(blocks, speed):
    rate = 0.5
    while not plays_through(blocks, speed, rate):
        rate += 0.05
    return rate


def write_level(path, speed, flags, blocks):
    head = {"speed": speed, "ice": any(-1 in row[:4] for row in blocks),
            "flash": "flash" in flags, "mirror": "mirror" in flags}
    lines = ["{"] + [f'  "{k}": {json.dumps(v)},' for k, v in head.items()]
    lines.append('  "blocks": [')
    lines.append(",\n".join("    " + json.dumps(row)
                            for row in blocks))
    lines += ["  ]", "}", ""]
    path.write_text("\n".join(lines), encoding="utf-8")


def main():
    out = pathlib.Path("res/levels")
    out.mkdir(parents=True, exist_ok=True)
    for number, (rows, speed, flags, weights) in enumerate(LEVELS, start=1):
        blocks = make_level(number, rows, weights)
        assert ("ice" in flags) == any(-1 in row[:4] for row in blocks), number
        write_level(out / f"level{number}.json", speed, flags, blocks)
        print(f"level {number:2}: {rows} rows, speed {speed}, {flags or 'classic':12} "
              f"won at {lowest_winning_rate(blocks, speed):.2f} taps/s")


if __name__ == "__main__":
    main()
