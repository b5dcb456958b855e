"""Small helpers for writing SVG pictures by hand in Python and turning them into PNG files."""

import json
import math
import os
import subprocess
from pathlib import Path

HERE = Path(__file__).resolve().parent
PALETTE = json.loads((HERE.parent / "palette.json").read_text())

PLUM = PALETTE["plum"]
OUTLINE = PALETTE["outline"]
OUTLINE_W = PALETTE["outlineWidth"]
WHITE = "#ffffff"
FONT = "Bebas Neue"


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, t):
    """Colour a moved a share t of the way towards colour b."""
    ra, rb = rgb(a), rgb(b)
    return hexc([x + (y - x) * t for x, y in zip(ra, rb)])


def col(name):
    return PALETTE[name]


def shade(c, t=0.28):
    return mix(c, PLUM, t)


def light(c, t=0.4):
    return mix(c, WHITE, t)


def luminance(c):
    def lin(v):
        v /= 255.0
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(v) for v in rgb(c))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast_with_white(c):
    return 1.05 / (luminance(c) + 0.05)


def f(v):
    """A number written briefly and always the same way."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        out.append(polar(cx, cy, r, rot + i * 180.0 / n))
    return out


def doc(w, h, body, defs=""):
    d = "<defs>%s</defs>" % defs if defs else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%s" height="%s" viewBox="0 0 %s %s">%s%s</svg>\n' % (w, h, w, h, d, body))


def text(x, y, s, size, fill=WHITE, anchor="middle", weight="bold", extra=""):
    """A line of text whose capitals are centred on y."""
    base = y + 0.35 * size
    return ('<text x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" '
            'text-anchor="%s" fill="%s" %s>%s</text>' % (f(x), f(base), FONT, weight, f(size),
                                                         anchor, fill, extra, s))


def outlined_text(x, y, s, size, fill=WHITE, stroke=OUTLINE, sw=6, anchor="middle", extra=""):
    base = y + 0.35 * size
    return ('<text x="%s" y="%s" font-family="%s" font-weight="bold" font-size="%s" '
            'text-anchor="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
            'paint-order="stroke" %s>%s</text>' % (f(x), f(base), FONT, f(size), anchor, fill,
                                                   stroke, f(sw), extra, s))


def render(svg_text, out_png, w, h, workdir):
    """Writes the SVG beside the PNG's name in workdir and renders it at w x h pixels."""
    svg_path = Path(workdir) / (Path(out_png).stem + ".svg")
    svg_path.write_text(svg_text)
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", str(out_png),
                    str(svg_path)], check=True)


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def env_for_render():
    env = dict(os.environ)
    env.setdefault("LC_ALL", "C")
    return env
