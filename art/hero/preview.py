#!/usr/bin/env python3
"""Contact strips of the hero's animations, posed from the exported skeleton file.

Usage: preview.py ASSETS_DIR OUT_DIR [FRAMES]
       preview.py --measure ASSETS_DIR   (prints the drawn extent of each frame)
Reads ASSETS_DIR/skeleton/mavra.json at the game's scale, poses it the way the game's runtime
does (keys relative to the setup pose, linear or stepped, parents before children) and draws
each attachment's picture where it lands. Writes OUT_DIR/<animation>.png, a strip of FRAMES
poses over the animation's length, and OUT_DIR/setup.png. A ground line marks her soles.
"""

import bisect
import json
import math
import os
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import preflight  # noqa: E402

preflight.start(__file__, __doc__, programs=("rsvg-convert", "convert"))

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import rig  # noqa: E402

GAME_SCALE = 0.4
CELL_W, CELL_H = 150, 150
ORIGIN = (60, 85)  # her position inside a cell


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def sample(keys, t, fields, default):
    if not keys:
        return None
    times = [k.get("time", 0.0) for k in keys]
    i = max(0, bisect.bisect_right(times, t) - 1)
    a = keys[i]
    if i + 1 >= len(keys) or a.get("curve") == "stepped" or t <= times[i]:
        return tuple(a.get(fl, default) for fl in fields)
    b = keys[i + 1]
    u = min(1.0, (t - times[i]) / (times[i + 1] - times[i]))
    return tuple(a.get(fl, default) + (b.get(fl, default) - a.get(fl, default)) * u
                 for fl in fields)


def mul(m, n):
    a, b, c, d, x, y = m
    a2, b2, c2, d2, x2, y2 = n
    return (a * a2 + b * c2, a * b2 + b * d2, c * a2 + d * c2, c * b2 + d * d2,
            a * x2 + b * y2 + x, c * x2 + d * y2 + y)


def affine(x, y, rot, sx=1.0, sy=1.0):
    r = math.radians(rot)
    return (math.cos(r) * sx, -math.sin(r) * sy, math.sin(r) * sx, math.cos(r) * sy, x, y)


def pose(doc, animation, t, bones_too=False):
    """World matrices of the slots' shown attachments: [(attachment name, matrix)]."""
    bones = doc["bones"]
    local = {b["name"]: [b.get("x", 0.0), b.get("y", 0.0), b.get("rotation", 0.0),
                         b.get("scaleX", 1.0), b.get("scaleY", 1.0)] for b in bones}
    shown = {s["name"]: s.get("attachment") for s in doc["slots"]}
    if animation:
        for name, tl in animation.get("bones", {}).items():
            b = next(b for b in bones if b["name"] == name)
            r = sample(tl.get("rotate"), t, ("angle",), 0.0)
            if r:
                local[name][2] = b.get("rotation", 0.0) + r[0]
            m = sample(tl.get("translate"), t, ("x", "y"), 0.0)
            if m:
                local[name][0] = b.get("x", 0.0) + m[0]
                local[name][1] = b.get("y", 0.0) + m[1]
        for name, tl in animation.get("slots", {}).items():
            keys = tl.get("attachment", [])
            past = [k for k in keys if k["time"] <= t]
            if past:
                shown[name] = past[-1]["name"]
    world = {}
    for b in bones:
        x, y, rot, sx, sy = local[b["name"]]
        m = affine(x * GAME_SCALE, y * GAME_SCALE, rot, sx, sy)
        world[b["name"]] = mul(world[b["parent"]], m) if "parent" in b else m
    out = []
    for s in doc["slots"]:
        name = shown[s["name"]]
        if not name:
            continue
        a = s["attachments"][name]
        m = mul(world[s["bone"]], affine(a.get("x", 0.0) * GAME_SCALE,
                                         a.get("y", 0.0) * GAME_SCALE, a.get("rotation", 0.0)))
        out.append((name, m))
    return (out, world) if bones_too else out


def strip(doc, pictures, name, frames, out):
    animation = doc["animations"].get(name) if name else None
    length = animation["duration"] if animation else 0.0
    count = frames if animation else 1
    w, h = CELL_W * count, CELL_H + 18
    defs = []
    for part_name, part in pictures.items():
        d, body = part.inner()
        defs.append(d + '<g id="p-%s" transform="translate(%g %g)">%s</g>'
                    % (part_name, -part.cx, -part.cy, body))
    cells = []
    for i in range(count):
        t = length * i / max(1, count - (0 if animation and name == "run_new" else 1))
        ox, oy = CELL_W * i + ORIGIN[0], ORIGIN[1]
        cells.append('<rect x="%d" y="0" width="%d" height="%d" fill="%s"/>'
                     % (CELL_W * i, CELL_W, CELL_H, "#6ec6ff" if i % 2 else "#5cb8f2"))
        cells.append('<path d="M %d %g L %d %g" stroke="#c8553d" stroke-width="2"/>'
                     % (CELL_W * i, oy + 50, CELL_W * (i + 1), oy + 50))
        cells.append('<rect x="%g" y="%g" width="80" height="110" fill="none" stroke="#ffffff" '
                     'stroke-opacity="0.35" stroke-dasharray="3 3"/>' % (ox - 40, oy - 60))
        for att, m in pose(doc, animation, t):
            a, b, c, d, x, y = m
            cells.append('<use xlink:href="#p-%s" transform="matrix(%.4f %.4f %.4f %.4f %.3f %.3f)"/>'
                         % (att, a, c, b, d, x + ox, y + oy))
        cells.append('<text x="%d" y="%d" font-family="sans-serif" font-size="11" fill="#2b1b3d">'
                     '%.2f s</text>' % (CELL_W * i + 4, CELL_H + 13, t))
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           'width="%d" height="%d"><rect width="100%%" height="100%%" fill="#fff6e5"/>'
           '<defs>%s</defs>%s</svg>' % (w, h, "".join(defs), "".join(cells)))
    png = subprocess.run(["rsvg-convert", "--format", "png", "--zoom", "2"],
                         input=svg.encode(), stdout=subprocess.PIPE, check=True).stdout
    with open(out, "wb") as f:
        f.write(png)


def measure(doc, pictures, name, frames):
    """The drawn extent of each frame, in game units around her position."""
    animation = doc["animations"].get(name) if name else None
    length = animation["duration"] if animation else 0.0
    defs = "".join(part.inner()[0] + '<g id="p-%s" transform="translate(%g %g)">%s</g>'
                   % (n, -part.cx, -part.cy, part.inner()[1]) for n, part in pictures.items())
    rows = []
    for i in range(frames if animation else 1):
        t = length * i / max(1, frames - 1)
        body = "".join('<use xlink:href="#p-%s" transform="matrix(%.4f %.4f %.4f %.4f %.3f %.3f)"/>'
                       % (att, m[0], m[2], m[1], m[3], m[4] + 150, m[5] + 150)
                       for att, m in pose(doc, animation, t))
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
               'width="300" height="300"><defs>%s</defs>%s</svg>' % (defs, body))
        png = subprocess.run(["rsvg-convert", "--format", "png", "--zoom", "4"],
                             input=svg.encode(), stdout=subprocess.PIPE, check=True).stdout
        box = subprocess.run(["convert", "png:-", "-format", "%@", "info:"], input=png,
                             stdout=subprocess.PIPE, check=True).stdout.decode()
        w, h, x, y = (int(v) for v in box.replace("+", "x").split("x"))
        rows.append((t, x / 4 - 150, y / 4 - 150, (x + w) / 4 - 150, (y + h) / 4 - 150))
    return rows


def main(argv):
    if len(argv) == 3 and argv[1] == "--measure":
        doc = load(os.path.join(argv[2], "skeleton", "mavra.json"))
        _, pictures = rig.skeleton()
        for name in [None] + list(doc["animations"]):
            for t, left, top, right, bottom in measure(doc, pictures, name, 10):
                print("%-9s %.2f  x %6.1f .. %5.1f   y %6.1f .. %5.1f"
                      % (name or "setup", t, left, right, top, bottom))
        return 0
    if len(argv) < 3:
        sys.stderr.write("usage: preview.py ASSETS_DIR OUT_DIR [FRAMES]\n")
        return 2
    doc = load(os.path.join(argv[1], "skeleton", "mavra.json"))
    frames = int(argv[3]) if len(argv) > 3 else 8
    _, pictures = rig.skeleton()
    os.makedirs(argv[2], exist_ok=True)
    strip(doc, pictures, None, 1, os.path.join(argv[2], "setup.png"))
    for name in doc["animations"]:
        strip(doc, pictures, name, frames, os.path.join(argv[2], name + ".png"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
