#!/usr/bin/env python3
"""Proof sheets for judging the level pictures by eye.

Usage: preview.py ASSETS_DIR OUT_DIR
Writes roofs.png (tile blocks, an L-shaped step and mixed side pieces, at scale 1 and scaled,
with buildings and posters) and one contact strip per animation sheet, with frame borders.
"""

import base64
import os
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import preflight  # noqa: E402

preflight.start(__file__, __doc__, programs=("rsvg-convert",))

SKY = "#6ec6ff"


def render(svg, path):
    subprocess.run(["rsvg-convert", "--format", "png", "-o", path], input=svg.encode(), check=True)


_cache = {}


def img(folder, name, x, y, w, h, extra=""):
    path = os.path.join(folder, name + ".png")
    if not os.path.exists(path):
        return ""
    if path not in _cache:
        with open(path, "rb") as f:
            _cache[path] = base64.b64encode(f.read()).decode()
    return '<image href="data:image/png;base64,%s" x="%g" y="%g" width="%g" height="%g" preserveAspectRatio="none"%s/>' % (
        _cache[path], x, y, w, h, extra)


def block(folder, x, y, rows):
    """rows: strings of piece codes, e.g. ['7889', '4556', '1223'] (7 8 9 top, 4 5 6 centre, 1 2 3 bottom)."""
    names = {"7": "top_left", "8": "top_center", "9": "top_right", "4": "center_left", "5": "center_center",
             "6": "center_right", "1": "bottom_left", "2": "bottom_center", "3": "bottom_right"}
    out = []
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            out.append(img(folder, names[ch], x + 64 * c, y + 64 * r, 64, 64))
    return "".join(out)


def roofs(folder, out):
    w, h = 1900, 1000
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><rect width="100%%" height="100%%" fill="%s"/>' % (w, h, SKY)]
    s.append(img(folder, "affiche01", 60, 120, 176, 304))
    s.append(img(folder, "affiche02", 700, 250, 128, 168))
    s.append(img(folder, "affiche03", 1100, 260, 128, 160))
    s.append(img(folder, "affiche04", 1500, 200, 117, 211))
    s.append(img(folder, "bottom_building01", 0, 400, 640, 240))
    s.append(block(folder, 780, 320, ["78889", "45256", "15556", "42553", "15526"]))
    s.append(block(folder, 1120, 192, ["789", "456", "126", "453", "156", "426"]))
    s.append(block(folder, 1312, 448, ["7889", "4553", "1256"]))
    s.append(img(folder, "bottom_building02", 0, 700, 816, 240))
    s.append(img(folder, "bottom_building01", 900, 700, 632, 232))
    s.append(img(folder, "antibio", 300, 360, 64, 48))
    s.append(img(folder, "antibio", 370, 360, 64, 48, ' transform="rotate(353 402 384)"'))
    # feet line markers: 8 below a block's top, 32 below a building's top
    for x0, x1, y in ((780 + 16, 780 + 320 - 16, 328), (1120 + 16, 1120 + 192 - 16, 200), (1312 + 16, 1312 + 256 - 16, 456), (24, 616, 432)):
        s.append('<path d="M%d,%d H%d" stroke="#ff00ff" stroke-width="1"/>' % (x0, y, x1))
    s.append("</svg>")
    render("".join(s), os.path.join(out, "roofs.png"))
    # the same blocks scaled by an awkward factor, to catch seams under filtering
    z = ['<svg xmlns="http://www.w3.org/2000/svg" width="900" height="700"><rect width="100%%" height="100%%" fill="#2b1b3d"/>'
         '<g transform="scale(1.37)">%s%s</g></svg>' % (block(folder, 10, 10, ["78889", "45256", "15556", "42551"]),
                                                       block(folder, 330, 74, ["789", "426", "453"]))]
    render("".join(z), os.path.join(out, "roofs_scaled.png"))


def frame_of(folder, name, fw, fh, c, r, x, y, mirror=False, sheet=(10, 2)):
    """One frame of a sheet drawn with its top left at x, y (mirrored as the levels draw nurses)."""
    sw, sh = 2 + (fw + 2) * sheet[0], 2 + (fh + 2) * sheet[1]
    sx, sy = 2 + (fw + 2) * c, 2 + (fh + 2) * r
    inner = '<svg x="0" y="0" width="%d" height="%d" viewBox="%d %d %d %d">%s</svg>' % (fw, fh, sx, sy, fw, fh, img(folder, name, 0, 0, sw, sh))
    t = "translate(%g,%g)" % (x, y) + (" translate(%d,0) scale(-1,1)" % fw if mirror else "")
    return '<g transform="%s">%s</g>' % (t, inner)


def scene(folder, out, mood):
    """A screen as the game shows it: background strips, roofs, pills, nurses, the helicopter."""
    bg = os.path.join(folder, "..")
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="640">']
    for k in (1, 2, 3):
        for x in (0, 960):
            s.append(img(bg, "bg%s_0%d" % (mood, k), x, 0, 960, 640))
    s.append(img(folder, "affiche01", 40, 150, 176, 304))
    s.append(img(folder, "affiche03", 1240, 296, 128, 160))
    s.append(img(folder, "bottom_building01", 0, 400, 640, 240))
    s.append(block(folder, 816, 320, ["7888889", "4555556", "1552556", "4525553", "4555556"]))
    s.append(img(folder, "bottom_building02", 1344, 400, 576, 240))
    for i in range(6):
        s.append(img(folder, "antibio", 860 + 64 * i, 328 - 64 - 24, 64, 48))
        s.append(img(folder, "antibio", 860 + 64 * i, 328 - 112 - 24, 64, 48))
    s.append(frame_of(folder, "nursegirl01", 168, 122, 2, 0, 400, 432 - 122, mirror=True))
    s.append(frame_of(folder, "nurseboy01", 179, 120, 3, 1, 1500, 432 - 120, mirror=True))
    s.append(frame_of(folder, "nurseboy02", 180, 121, 9, 1, 1080, 328 - 121, mirror=True))
    s.append(frame_of(folder, "helicopter", 333, 200, 0, 0, 1560, 230, sheet=(4, 2)))
    s.append("</svg>")
    render("".join(s), os.path.join(out, "scene_%s.png" % mood))


def strip(folder, out, name, fw, fh, cols, rows, order):
    pad = 12
    n = len(order)
    w = n * (fw + pad) + pad
    h = fh + 2 * pad + 20
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><rect width="100%%" height="100%%" fill="#dfe8ef"/>' % (w, h)]
    sw, sh = 2 + (fw + 2) * cols, 2 + (fh + 2) * rows
    for i, (c, r) in enumerate(order):
        x = pad + i * (fw + pad)
        sx, sy = 2 + (fw + 2) * c, 2 + (fh + 2) * r
        s.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="%d %d %d %d">%s</svg>' % (
            x, pad, fw, fh, sx, sy, fw, fh, img(folder, name, 0, 0, sw, sh)))
        s.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#e05" stroke-width="1"/>' % (x, pad, fw, fh))
        s.append('<text x="%d" y="%d" font-size="14" font-family="DejaVu Sans">%d</text>' % (x + 4, h - 6, i + 1))
    s.append("</svg>")
    render("".join(s), os.path.join(out, name + "_strip.png"))


def nurse_order():
    order = []
    for c in range(8):
        order += [(c, 0), (c, 1)]
    return order + [(8, 0), (9, 0), (8, 1), (9, 1)]


def main(argv):
    folder = os.path.abspath(os.path.join(argv[1], "images", "tile"))
    out = argv[2]
    os.makedirs(out, exist_ok=True)
    roofs(folder, out)
    scene(folder, out, "A")
    scene(folder, out, "B")
    sheets = {"nurseboy01": (179, 120), "nurseboy02": (180, 121), "nursegirl01": (168, 122), "nursegirl02": (167, 120)}
    for name, (fw, fh) in sheets.items():
        if os.path.exists(os.path.join(folder, name + ".png")):
            strip(folder, out, name, fw, fh, 10, 2, nurse_order())
    if os.path.exists(os.path.join(folder, "helicopter.png")):
        strip(folder, out, "helicopter", 333, 200, 4, 2, [(c, r) for r in range(2) for c in range(4)])


if __name__ == "__main__":
    main(sys.argv)
