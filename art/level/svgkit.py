"""Small toolkit for the level art: palette, colour mixing and shaded outlined shapes.

Every form is lit from the upper left: a shape is filled with its shade colour, then its lit
colour is laid over a copy nudged up and left (clipped to the shape), so the shade shows as a
crescent on the lower right, and a thin highlight crescent sits on the upper left.
"""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

with open(os.path.join(HERE, "..", "palette.json"), encoding="utf-8") as f:
    PALETTE = json.load(f)

PLUM = PALETTE["outline"]
OUTLINE = float(PALETTE["outlineWidth"])
FONT = "Bebas Neue"


def _rgb(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def mix(a, b, t):
    """Colour a moved a fraction t of the way towards colour b."""
    ca, cb = _rgb(a), _rgb(b)
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def shade_of(c, t=0.28):
    return mix(c, PLUM, t)


def light_of(c, t=0.45):
    return mix(c, "#ffffff", t)


P = dict(PALETTE)
P.update(
    white="#ffffff",
    steel="#9aa7b8",
    glass="#8fd8ff",
    skin1="#f2c29b",
    skin2="#c98d62",
    skin3="#8d5a3b",
    hair_dark="#3a2a2f",
    hair_brown="#7a4a2a",
    hair_blond="#f1c75b",
    hair_red="#d5602c",
)


class Doc:
    """An SVG document being written: keeps unique ids for clips and masks."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0

    def uid(self, prefix):
        self.n += 1
        return "%s%d" % (prefix, self.n)

    def add(self, s):
        self.body.append(s)

    def svg(self):
        return (
            '<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">'
            "<defs>%s</defs>%s</svg>" % (self.w, self.h, self.w, self.h, "".join(self.defs), "".join(self.body))
        )

    def shape(self, d, color, outline=OUTLINE, lift=2.5, hi=1.6, shade=None, light=None, extra=""):
        """A filled path with outline, shade and highlight; returns its SVG text."""
        shade = shade or shade_of(color)
        light = light or light_of(color)
        out = []
        if outline:
            out.append(
                '<path d="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round"%s/>'
                % (d, PLUM, PLUM, 2 * outline, extra)
            )
        if lift:
            cid = self.uid("c")
            self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
            out.append('<path d="%s" fill="%s"%s/>' % (d, shade, extra))
            out.append(
                '<g clip-path="url(#%s)"><path d="%s" fill="%s" transform="translate(%g,%g)"/></g>'
                % (cid, d, color, -lift, -lift * 0.8)
            )
        else:
            out.append('<path d="%s" fill="%s"%s/>' % (d, color, extra))
        if hi:
            mid = self.uid("m")
            self.defs.append(
                '<mask id="%s" maskUnits="userSpaceOnUse" x="-2000" y="-2000" width="6000" height="6000">'
                '<path d="%s" fill="#fff"/><path d="%s" fill="#000" transform="translate(%g,%g)"/></mask>'
                % (mid, d, d, hi, hi)
            )
            out.append('<path d="%s" fill="%s" mask="url(#%s)"/>' % (d, light, mid))
        return "".join(out)


def poly(points, close=True):
    s = "M" + " L".join("%.2f,%.2f" % p for p in points)
    return s + (" Z" if close else "")


def rect(x, y, w, h, r=0):
    if r <= 0:
        return "M%g,%g h%g v%g h%g Z" % (x, y, w, h, -w)
    r = min(r, w / 2, h / 2)
    return (
        "M%g,%g h%g a%g,%g 0 0 1 %g,%g v%g a%g,%g 0 0 1 %g,%g h%g a%g,%g 0 0 1 %g,%g v%g a%g,%g 0 0 1 %g,%g Z"
        % (x + r, y, w - 2 * r, r, r, r, r, h - 2 * r, r, r, -r, r, -(w - 2 * r), r, r, -r, -r, -(h - 2 * r), r, r, r, -r)
    )


def ellipse(cx, cy, rx, ry):
    return "M%g,%g a%g,%g 0 1 0 %g,0 a%g,%g 0 1 0 %g,0 Z" % (cx - rx, cy, rx, ry, 2 * rx, rx, ry, -2 * rx)


def capsule(p1, p2, r1, r2=None, steps=10):
    """Outline of two circles joined along their sides: a limb from p1 to p2."""
    r2 = r1 if r2 is None else r2
    (x1, y1), (x2, y2) = p1, p2
    a = math.atan2(y2 - y1, x2 - x1)
    pts = []
    for i in range(steps + 1):
        t = a + math.pi / 2 + math.pi * i / steps
        pts.append((x1 + r1 * math.cos(t), y1 + r1 * math.sin(t)))
    for i in range(steps + 1):
        t = a - math.pi / 2 + math.pi * i / steps
        pts.append((x2 + r2 * math.cos(t), y2 + r2 * math.sin(t)))
    return poly(pts)


def smooth(points, close=True):
    """A closed curve through the given points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    s = "M%.2f,%.2f" % points[0]
    rng = range(n) if close else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if close or i > 0 else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if close or i + 2 < n else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        s += " C%.2f,%.2f %.2f,%.2f %.2f,%.2f" % (c1 + c2 + p2)
    return s + (" Z" if close else "")


def text(x, y, s, size, color="#ffffff", anchor="middle", weight="bold", extra=""):
    return (
        '<text x="%g" y="%g" font-family="%s" font-weight="%s" font-size="%g" fill="%s" text-anchor="%s"%s>%s</text>'
        % (x, y, FONT, weight, size, color, anchor, extra, s)
    )
