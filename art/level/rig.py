"""A small 2D figure rig: poses limbs by angle and draws them as shaded, outlined shapes.

Figure space has its origin at the hip, x forward (the figure faces right) and y down. A pose is
a set of joint angles in degrees; a limb angle of 0 points straight down and grows forward. The
whole figure may also be turned about its ankles (for falling over). The light is applied after
every point has been placed, so it always comes from the upper left.
"""

import math

from svgkit import PLUM, capsule, ellipse, poly, smooth

OUT = 2.6  # outline width of the figures


def rad(a):
    return math.radians(a)


def down(a, length, origin=(0.0, 0.0)):
    """The point `length` away from origin along a limb angle a (0 = straight down)."""
    return (origin[0] + length * math.sin(rad(a)), origin[1] + length * math.cos(rad(a)))


def rot(p, a, c=(0.0, 0.0)):
    """p turned by a degrees about c (positive turns the top of the figure forward)."""
    s, k = math.sin(rad(a)), math.cos(rad(a))
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * k - y * s, c[1] + x * s + y * k)


class Figure:
    """A list of drawables in figure space, to be placed in a frame and written out."""

    def __init__(self):
        self.items = []

    def cap(self, p1, p2, r1, r2, color, **o):
        self.items.append(["cap", [p1, p2], (r1, r2), color, o])

    def shape(self, pts, color, curved=True, **o):
        self.items.append(["shape", list(pts), curved, color, o])

    def circle(self, c, r, color, **o):
        self.items.append(["circle", [c], r, color, o])

    def line(self, pts, width, color, curved=False, **o):
        self.items.append(["line", list(pts), (width, curved), color, o])

    def transform(self, fn):
        for it in self.items:
            it[1] = [fn(p) for p in it[1]]

    def bounds(self):
        xs, ys = [], []
        for kind, pts, arg, _c, o in self.items:
            if o.get("ignore_bounds"):
                continue
            pad = {"cap": max(arg) if kind == "cap" else 0, "circle": arg if kind == "circle" else 0}.get(kind, 0)
            if kind == "line":
                pad = arg[0] / 2
            pad += o.get("outline", OUT) if kind != "line" else 0
            for x, y in pts:
                xs += [x - pad, x + pad]
                ys += [y - pad, y + pad]
        return min(xs), min(ys), max(xs), max(ys)

    def lowest(self, tagged="foot"):
        """The lowest outline point of the items tagged as touching the ground."""
        best = None
        for kind, pts, arg, _c, o in self.items:
            if o.get("tag") != tagged:
                continue
            r = (max(arg) if kind == "cap" else arg if kind == "circle" else 0) + o.get("outline", OUT)
            for _x, y in pts:
                best = y + r if best is None else max(best, y + r)
        return best

    def write(self, doc):
        for kind, pts, arg, color, o in self.items:
            ol = o.get("outline", OUT)
            kw = dict(outline=ol, lift=o.get("lift", 2.2), hi=o.get("hi", 1.3), shade=o.get("shade"), light=o.get("light"))
            if kind == "cap":
                doc.add(doc.shape(capsule(pts[0], pts[1], arg[0], arg[1], steps=8), color, **kw))
            elif kind == "shape":
                d = smooth(pts) if arg else poly(pts)
                doc.add(doc.shape(d, color, **kw))
            elif kind == "circle":
                doc.add(doc.shape(ellipse(pts[0][0], pts[0][1], arg, arg), color, **kw))
            else:
                width, curved = arg
                d = smooth(pts, close=False) if curved else poly(pts, close=False)
                if o.get("outlined"):
                    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"/>' % (d, PLUM, width + 2 * ol))
                doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"/>' % (d, color, width))
