"""The hero's attachment pictures, drawn as SVG in game units.

Each part is drawn in its own frame: the origin is the centre of its image, x to the right and
y downward, as it stands in its bone's frame. Forms are lit from the upper left: a shape is filled
with its shade, its lit colour laid over a copy nudged up and left (clipped to the shape), a thin
highlight on the upper left, and a plum outline around what she is made of.
"""

import json
import math
import os
import re
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))

with open(os.path.join(HERE, "..", "palette.json"), encoding="utf-8") as f:
    PALETTE = json.load(f)

PLUM = PALETTE["plum"]
LINE = float(PALETTE["outlineWidth"])

C = dict(
    skin="#f7c6a3", skin_shade="#e09a77", skin_light="#ffe6d3",
    back_skin="#e2a886", back_skin_shade="#c7835f",
    hair=PALETTE["coral"], hair_shade="#c8433f", hair_light="#ff9a86",
    gown=PALETTE["mint"], gown_shade="#96d8c4", gown_light="#f2fffa", dot=PALETTE["teal"],
    back_gown="#a6e0cf", back_gown_shade="#7cc4b0",
    sock=PALETTE["teal"], sock_shade="#12897d", back_sock="#13958a", back_sock_shade="#0d6f66",
    sole=PALETTE["cream"],
    gun=PALETTE["sun"], gun_shade="#e89a1c", gun_light="#fff0b8", ring=PALETTE["coral"],
    glass=PALETTE["sky"], cream=PALETTE["cream"], blush="#ff8d8d", white="#ffffff",
)


class Part:
    """One attachment picture: its size in game units and its SVG body around the origin."""

    def __init__(self, name, w, h):
        self.name, self.w, self.h = name, w, h
        self.cx, self.cy = 0.0, 0.0  # the image's centre in the drawing's frame
        self.defs, self.body = [], []
        self.n = 0

    def uid(self, kind):
        self.n += 1
        return "%s-%s%d" % (self.name, kind, self.n)

    def add(self, s):
        self.body.append(s)

    def inner(self):
        """Definitions and body, for documents that place the part themselves."""
        return "".join(self.defs), "".join(self.body)

    def svg(self, w=None, h=None, cx=None, cy=None):
        defs, body = self.inner()
        w, h = w or self.w, h or self.h
        cx = self.cx if cx is None else cx
        cy = self.cy if cy is None else cy
        return (
            '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%g" height="%g" viewBox="%g %g %g %g"><defs>%s</defs>%s</svg>'
            % (w, h, cx - w / 2, cy - h / 2, w, h, defs, body)
        )

    def fit(self, margin=1.0):
        """Sizes the image to what is drawn, plus a margin; returns the centre's shift."""
        zoom = 8
        w, h = 3 * self.w, 3 * self.h
        png = subprocess.run(["rsvg-convert", "--format", "png", "--width", str(w * zoom),
                              "--height", str(h * zoom)],
                             input=self.svg(w, h, 0.0, 0.0).encode(), stdout=subprocess.PIPE,
                             check=True).stdout
        box = subprocess.run(["convert", "png:-", "-format", "%@", "info:"], input=png,
                             stdout=subprocess.PIPE, check=True).stdout.decode()
        bw, bh, bx, by = (int(v) for v in re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", box).groups())
        left, top = bx / zoom - w / 2, by / zoom - h / 2
        right, bottom = left + bw / zoom, top + bh / zoom
        self.w = math.ceil(right - left + 2 * margin)
        self.h = math.ceil(bottom - top + 2 * margin)
        self.cx, self.cy = (left + right) / 2, (top + bottom) / 2
        return self.cx, self.cy

    def shape(self, d, color, shade, light=None, lift=1.6, outline=True, hi=True):
        """A filled path with its shade crescent, highlight and outline."""
        clip = self.uid("c")
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, d))
        out = []
        if outline:
            out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%g" '
                       'stroke-linejoin="round"/>' % (d, PLUM, LINE * 2))
        out.append('<path d="%s" fill="%s"/>' % (d, shade))
        out.append('<g clip-path="url(#%s)"><path d="%s" fill="%s" transform="translate(%g %g)"/>'
                   % (clip, d, color, -lift, -lift))
        if hi and light:
            out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%g" opacity="0.85" '
                       'transform="translate(%g %g)"/>' % (d, light, lift * 0.9, lift * 0.55,
                                                           lift * 0.55))
        out.append('</g>')
        self.add("".join(out))
        return clip

    def line(self, d, color, width, cap="round"):
        self.add('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="%s" '
                 'stroke-linejoin="round"/>' % (d, color, width, cap))

    def fill(self, d, color, extra=""):
        self.add('<path d="%s" fill="%s" %s/>' % (d, color, extra))

    def clipped(self, clip, s):
        self.add('<g clip-path="url(#%s)">%s</g>' % (clip, s))


def f(*xs):
    return " ".join("%.2f" % x for x in xs)


def capsule(x0, x1, r0, r1=None):
    """A limb along x from x0 to x1, round at both ends, r0 thick at x0 and r1 at x1."""
    r1 = r0 if r1 is None else r1
    return ("M %s L %s A %s 0 0 1 %s L %s A %s 0 0 1 %s Z"
            % (f(x0, -r0), f(x1, -r1), f(r1, r1), f(x1, r1), f(x0, r0), f(r0, r0), f(x0, -r0)))


def circle(cx, cy, r):
    return "M %s A %s 0 1 0 %s A %s 0 1 0 %s Z" % (f(cx - r, cy), f(r, r), f(cx + r, cy),
                                                   f(r, r), f(cx - r, cy))


def ellipse(cx, cy, rx, ry):
    return "M %s A %s 0 1 0 %s A %s 0 1 0 %s Z" % (f(cx - rx, cy), f(rx, ry), f(cx + rx, cy),
                                                   f(rx, ry), f(cx - rx, cy))


# Limb sizes, in game units, shared with the rig.
ARM_UPPER, ARM_LOWER = 14.0, 12.0
THIGH, SHIN = 22.0, 21.0


def limb(name, length, r0, r1, skin, shade, sleeve=None):
    """An arm or leg segment drawn along its bone; centred on the segment's middle."""
    w = length + 2 * max(r0, r1) + 2 * LINE + 2
    h = 2 * max(r0, r1) + 2 * LINE + 2
    p = Part(name, math.ceil(w), math.ceil(h))
    x0, x1 = -length / 2, length / 2
    clip = p.shape(capsule(x0, x1, r0, r1), skin, shade, C["skin_light"] if skin == C["skin"]
                   else None)
    if sleeve:
        gown, gown_shade = sleeve
        cut = x0 + length * 0.42
        p.clipped(clip, '<path d="M %s L %s L %s L %s Z" fill="%s"/>'
                  % (f(x0 - r0 - 2, -r0 - 2), f(cut + 1.5, -r0 - 2), f(cut - 1.5, r0 + 2),
                     f(x0 - r0 - 2, r0 + 2), gown_shade))
        p.clipped(clip, '<path d="M %s L %s L %s L %s Z" fill="%s"/>'
                  % (f(x0 - r0 - 2, -r0 - 2), f(cut, -r0 - 2), f(cut - 2.5, r0 * 0.3),
                     f(x0 - r0 - 2, r0 * 0.3), gown))
        p.clipped(clip, '<path d="M %s L %s" stroke="%s" stroke-width="2.2"/>'
                  % (f(cut + 1.2, -r0 - 2), f(cut - 1.8, r0 + 2), C["dot"]))
        p.line("M %s L %s" % (f(cut + 2.4, -r0 - 1), f(cut - 0.6, r0 + 1)), PLUM, 1.1)
    return p, (length / 2, 0.0)


def fist(p, cx, cy, r, skin, shade):
    """A round fist with two knuckle creases."""
    p.shape(circle(cx, cy, r), skin, shade, C["skin_light"] if skin == C["skin"] else None)
    p.line("M %s Q %s %s" % (f(cx + r * 0.1, cy - r * 0.55), f(cx + r * 0.55, cy - r * 0.2),
                             f(cx + r * 0.2, cy + r * 0.1)), PLUM, 1.0)
    p.line("M %s Q %s %s" % (f(cx + r * 0.05, cy + r * 0.15), f(cx + r * 0.5, cy + r * 0.45),
                             f(cx + r * 0.05, cy + r * 0.7)), PLUM, 1.0)


def forearm(name, skin, shade):
    """Forearm with its fist at the far end; the image reaches past the wrist."""
    length, r = ARM_LOWER, 3.4
    hand = 4.6
    w = length + r + hand * 2 + 2 * LINE + 3
    h = hand * 2 + 2 * LINE + 2
    p = Part(name, math.ceil(w), math.ceil(h))
    # The bone runs from x0 (elbow) to x0 + length (wrist); the fist sits over the wrist.
    x0 = -w / 2 + r + LINE + 1
    p.shape(capsule(x0, x0 + length, r, r * 0.9), skin, shade,
            C["skin_light"] if skin == C["skin"] else None)
    fist(p, x0 + length + 1.2, 0.4, hand, skin, shade)
    # Hospital wristband.
    band = x0 + length - 2.8
    p.add('<path d="M %s L %s" stroke="%s" stroke-width="4.2" stroke-linecap="butt"/>'
          % (f(band, -r - 0.4), f(band, r + 0.4), PLUM))
    p.add('<path d="M %s L %s" stroke="%s" stroke-width="2.2" stroke-linecap="butt"/>'
          % (f(band, -r + 0.6), f(band, r - 0.6), C["cream"]))
    return p, (-x0, 0.0)


def thigh(name, skin, shade):
    return limb(name, THIGH, 5.8, 4.8, skin, shade)


def shin(name, skin, shade):
    return limb(name, SHIN, 4.6, 3.6, skin, shade)


def foot(name, sock, shade):
    """A grippy hospital sock: ankle at the origin of the foot bone, toes forward (+x)."""
    p = Part(name, 26, 18)
    # Drawn around the ankle at (-3.5, -2.5) of the image, i.e. image centre = ankle + (3.5, 2.5).
    ax, ay = -3.5, -2.5
    d = ("M %s C %s %s %s C %s %s %s L %s C %s %s %s C %s %s %s Z"
         % (f(ax - 4.2, ay - 4.5),
            f(ax - 4.8, ay + 2), f(ax - 6.5, ay + 5.5), f(ax - 5.5, ay + 8.0),
            f(ax - 4.5, ay + 9.8), f(ax + 2, ay + 9.8), f(ax + 6, ay + 9.8),
            f(ax + 12.5, ay + 9.8),
            f(ax + 16.2, ay + 9.8), f(ax + 16.0, ay + 4.5), f(ax + 12.0, ay + 3.0),
            f(ax + 8.0, ay + 1.8), f(ax + 4.2, ay + 0.5), f(ax + 4.0, ay - 4.5)))
    clip = p.shape(d, sock, shade, C["white"] if sock == C["sock"] else None)
    # Cream sole with grip dots, and the cuff.
    p.clipped(clip, '<rect x="%g" y="%g" width="30" height="4" fill="%s"/>'
              % (ax - 10, ay + 7.4, C["sole"]))
    p.clipped(clip, '<path d="M %s L %s" stroke="%s" stroke-width="1.2"/>'
              % (f(ax - 10, ay + 7.4), f(ax + 20, ay + 7.4), PLUM))
    p.clipped(clip, '<rect x="%g" y="%g" width="12" height="3" fill="%s"/>'
              % (ax - 6, ay - 5, C["cream"]))
    for i in range(3):
        p.clipped(clip, '<circle cx="%g" cy="%g" r="0.9" fill="%s"/>'
                  % (ax - 1.0 + i * 3.8, ay + 4.4, C["cream"]))
    return p, (3.5, 2.5)


def gown():
    """The hospital gown over the torso, drawn upright; neck at the top, hem at the bottom."""
    p = Part("gown", 34, 52)
    neck = ("M %s L %s L %s L %s Z" % (f(-3.6, -25), f(3.6, -25), f(4.2, -16), f(-4.2, -16)))
    p.shape(neck, C["skin"], C["skin_shade"], hi=False)
    body = ("M %s C %s %s %s L %s C %s %s %s L %s Q %s %s Q %s %s Q %s %s Q %s %s L %s "
            "C %s %s %s Z"
            % (f(-6, -20.5),
               f(-10.5, -20.5), f(-12, -18), f(-12, -14),
               f(-14.5, 18),
               f(-14.6, 19.5), f(-14, 21.5), f(-12.5, 21.5),
               f(-9, 21.5),
               f(-6.8, 23.5), f(-4.5, 21.5), f(-2.2, 23.5), f(0, 21.5),
               f(2.2, 23.5), f(4.5, 21.5), f(6.8, 23.5), f(9, 21.5),
               f(13.5, 21.5),
               f(14.8, 16), f(12, -18), f(6, -20.5)))
    clip = p.shape(body, C["gown"], C["gown_shade"], C["gown_light"], lift=2.6)
    # Polka dots, skipping a neat grid.
    dots = []
    for row in range(6):
        for col in range(-3, 4):
            x = col * 6.0 + (3.0 if row % 2 else 0.0)
            y = -13.0 + row * 6.2
            dots.append('<circle cx="%g" cy="%g" r="1.15" fill="%s"/>' % (x, y, C["dot"]))
    p.clipped(clip, "".join(dots))
    # Hem trim and collar.
    p.clipped(clip, '<path d="M -16 19.2 L 16 19.2" stroke="%s" stroke-width="2.4"/>' % C["dot"])
    p.line("M %s Q %s %s" % (f(-5.4, -20.2), f(0, -13.5), f(5.4, -20.2)), C["dot"], 2.6)
    p.line("M %s Q %s %s" % (f(-5.4, -20.2), f(0, -13.5), f(5.4, -20.2)), PLUM, 1.0)
    # The ties at her back: a small bow.
    for angle in (-35, 35):
        p.add('<ellipse cx="-15.2" cy="-6" rx="2.6" ry="1.4" fill="%s" stroke="%s" '
              'stroke-width="1" transform="rotate(%d -12.8 -6)"/>' % (C["dot"], PLUM, angle))
    p.add('<circle cx="-12.8" cy="-6" r="1.3" fill="%s" stroke="%s" stroke-width="1"/>'
          % (C["dot"], PLUM))
    return p, (0.0, 0.0)


def head(name, dizzy=False, shout=False):
    """Her head in three-quarter view facing right; the origin of the head bone is the neck."""
    p = Part(name, 40, 42)
    # Image centre is the bone's (1, -15).
    cx, cy = 1.0, 1.0  # skull centre in image coordinates
    skull = circle(cx, cy, 12.6)
    back = ellipse(cx - 1.4, cy - 1.8, 13.4, 13.0)
    nose = ellipse(cx + 12.2, cy + 2.8, 2.4, 2.0)
    # One outline around the whole head first, so that no inner edge gets a heavy line.
    for d in (back, skull, nose):
        p.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round"/>'
              % (d, PLUM, PLUM, LINE * 2))
    p.shape(back, C["hair"], C["hair_shade"], outline=False, hi=False)
    p.fill(nose, C["skin"])
    face = p.shape(skull, C["skin"], C["skin_shade"], C["skin_light"], lift=2.2, outline=False)
    # The haircut over the skull: a side-swept fringe and a sideburn before the ear.
    cap = ("M %s C %s %s %s C %s %s %s C %s %s %s L %s L %s L %s L %s L %s L %s "
           "C %s %s %s C %s %s %s C %s %s %s Z"
           % (f(cx - 7.0, cy + 10.8),
              f(cx - 13.5, cy + 6), f(cx - 14.2, cy - 6), f(cx - 8, cy - 12.2),
              f(cx - 2, cy - 16.2), f(cx + 9, cy - 14.6), f(cx + 12.4, cy - 8.5),
              f(cx + 14.2, cy - 5.5), f(cx + 14.6, cy - 3.5), f(cx + 14.2, cy - 1.8),
              f(cx + 10.2, cy - 5.6), f(cx + 8.6, cy - 2.4), f(cx + 5.8, cy - 6.4),
              f(cx + 3.2, cy - 2.6), f(cx + 1.2, cy - 6.6), f(cx - 0.6, cy - 4.2),
              f(cx - 0.4, cy - 1.5), f(cx + 0.2, cy + 2.5), f(cx + 0.2, cy + 5.6),
              f(cx - 1.8, cy + 5.2), f(cx - 3.8, cy + 6.5), f(cx - 5.0, cy + 8.2),
              f(cx - 5.6, cy + 9.6), f(cx - 6.2, cy + 10.6), f(cx - 7.0, cy + 10.8)))
    clip = p.uid("c")
    p.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, cap))
    hair = ('<path d="%s" fill="%s"/><g clip-path="url(#%s)"><path d="%s" fill="%s" '
            'transform="translate(-1.6 -1.6)"/></g>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>'
            % (cap, C["hair_shade"], clip, cap, C["hair"], cap, PLUM))
    p.clipped(face, hair)
    p.line("M %s Q %s %s" % (f(cx - 8, cy - 9.5), f(cx - 1, cy - 13.5), f(cx + 7, cy - 11)),
           C["hair_light"], 1.5)
    p.line("M %s Q %s %s" % (f(cx - 10.5, cy - 3), f(cx - 9, cy + 3), f(cx - 6, cy + 7)),
           C["hair_shade"], 1.0)
    # Ear, on the hairline.
    p.fill(ellipse(cx - 2.0, cy + 2.8, 2.3, 2.9), C["skin"],
           'stroke="%s" stroke-width="1.1"' % PLUM)
    p.line("M %s Q %s %s" % (f(cx - 2.4, cy + 1.6), f(cx - 1.0, cy + 2.8), f(cx - 2.2, cy + 4.2)),
           C["skin_shade"], 1.0)
    ex, ey = cx + 6.0, cy + 0.2
    if not dizzy:
        # A big bright eye looking ahead, with a brow set in determination.
        p.fill(ellipse(ex, ey, 2.9, 3.8), C["white"], 'stroke="%s" stroke-width="1"' % PLUM)
        p.fill(ellipse(ex + 0.9, ey + 0.5, 1.8, 2.6), PLUM)
        p.fill(circle(ex + 1.5, ey - 0.6, 0.75), C["white"])
        p.line("M %s Q %s %s" % (f(ex + 2.2, ey - 2.6), f(ex + 3.4, ey - 3.2), f(ex + 3.8, ey - 2.2)),
               PLUM, 0.9)
        p.line("M %s L %s" % (f(ex - 2.6, ey - 5.4), f(ex + 2.6, ey - 4.6)), PLUM, 1.4)
        if shout:
            # A battle cry: a wide open grin.
            mouth = "M %s Q %s %s Q %s %s Z" % (f(cx + 5.0, cy + 6.0), f(cx + 8.5, cy + 6.8),
                                                 f(cx + 11.6, cy + 5.0), f(cx + 9.5, cy + 11.5),
                                                 f(cx + 5.0, cy + 6.0))
            p.fill(mouth, "#8a3349", 'stroke="%s" stroke-width="1.1" stroke-linejoin="round"' % PLUM)
            p.fill("M %s Q %s %s Z" % (f(cx + 5.6, cy + 6.3), f(cx + 8.6, cy + 7.4),
                                       f(cx + 11.0, cy + 5.5)), C["white"])
        else:
            p.line("M %s Q %s %s" % (f(cx + 5.2, cy + 7.0), f(cx + 8.4, cy + 9.4),
                                     f(cx + 11, cy + 6.2)), PLUM, 1.3)
    else:
        # Out cold: crossed eyes and a wobbly open mouth.
        p.line("M %s L %s M %s L %s" % (f(ex - 2, ey - 2.2), f(ex + 2, ey + 2.2),
                                         f(ex - 2, ey + 2.2), f(ex + 2, ey - 2.2)), PLUM, 1.5)
        p.line("M %s Q %s %s" % (f(ex - 2.6, ey - 5.0), f(ex, ey - 6.2), f(ex + 2.6, ey - 4.6)),
               PLUM, 1.3)
        p.fill(ellipse(cx + 8.2, cy + 7.4, 1.6, 1.9), "#8a3349", 'stroke="%s" stroke-width="1.1"' % PLUM)
    p.fill(ellipse(cx + 4.2, cy + 5.0, 2.3, 1.4), C["blush"], 'opacity="0.8"')
    return p, (1.0, -15.0)


def hair_lock(name, length, width, tie=False):
    """One lock of the streaming ponytail, along its bone from the root (left) to the tip."""
    w, h = length + width + 2 * LINE + 2, width + 2 * LINE + 4
    p = Part(name, math.ceil(w), math.ceil(h))
    x0 = -length / 2
    x1 = length / 2
    r = width / 2
    d = ("M %s C %s %s %s C %s %s %s C %s %s %s C %s %s %s Z"
         % (f(x0, -r),
            f(x0 + length * 0.45, -r * 1.1), f(x1 - 2, -r * 0.9), f(x1 + r * 0.9, -r * 0.2),
            f(x1 + r * 0.3, r * 0.6), f(x1 - 3, r * 0.9), f(x1 - 6, r * 0.6),
            f(x0 + length * 0.5, r * 1.15), f(x0 + 1, r * 1.1), f(x0, r),
            f(x0 - r * 1.2, r), f(x0 - r * 1.2, -r), f(x0, -r)))
    p.shape(d, C["hair"], C["hair_shade"], C["hair_light"], lift=1.5)
    p.line("M %s Q %s %s" % (f(x0 + 1, -r * 0.2), f(x0 + length * 0.5, -r * 0.55),
                             f(x1 - 1, -r * 0.1)), C["hair_shade"], 1.0)
    if tie:
        p.shape(ellipse(x0 - r * 0.4, 0, 2.2, r * 0.95), C["dot"], C["sock_shade"], hi=False)
    return p, (length / 2, 0.0)


def blaster():
    """The toy ray gun, grip at the bone's origin (the fist), barrel forward along +x."""
    p = Part("blaster", 34, 24)
    ox, oy = 0.0, 0.0  # the grip
    by = oy - 5.5  # the barrel's axis
    grip = "M %s L %s L %s Q %s %s L %s Z" % (f(ox - 2.8, by + 2), f(ox + 2.6, by + 2),
                                              f(ox + 2.2, oy + 6.5), f(ox, oy + 8.4),
                                              f(ox - 2.6, oy + 6.5), f(ox - 2.8, by + 2))
    p.shape(grip, C["ring"], "#d94545", hi=False)
    fin = "M %s L %s L %s Z" % (f(ox - 6.5, by - 3), f(ox - 9.5, by - 8.5), f(ox - 1.5, by - 4))
    p.shape(fin, C["ring"], "#d94545", hi=False)
    p.shape(circle(ox - 7.6, by, 2.0), C["dot"], C["sock_shade"], hi=False)
    barrel = "M %s L %s L %s L %s Z" % (f(ox + 2, by - 3.2), f(ox + 13.5, by - 2.2),
                                        f(ox + 13.5, by + 2.2), f(ox + 2, by + 3.2))
    p.shape(barrel, C["gun"], C["gun_shade"], C["gun_light"], lift=1.0)
    p.shape(ellipse(ox - 1, by, 6.6, 5.0), C["gun"], C["gun_shade"], C["gun_light"], lift=1.4)
    p.shape("M %s A 2.9 2.9 0 0 1 %s Z" % (f(ox - 3.6, by - 4.4), f(ox + 2.2, by - 4.4)),
            C["glass"], "#3f9fe0", C["white"], lift=0.8)
    for x in (ox + 6.0, ox + 9.0, ox + 12.0):
        p.add('<rect x="%g" y="%g" width="1.8" height="%g" rx="0.6" fill="%s" stroke="%s" '
              'stroke-width="0.9"/>' % (x - 0.9, by - 3.6, 7.2, C["ring"], PLUM))
    muzzle = "M %s L %s L %s L %s Z" % (f(ox + 13.2, by - 2.4), f(ox + 17, by - 4.0),
                                        f(ox + 17, by + 4.0), f(ox + 13.2, by + 2.4))
    p.shape(muzzle, C["dot"], C["sock_shade"], hi=False)
    return p, (0.0, 0.0)


def flash():
    """A bright star at the muzzle, shown for an instant when she fires."""
    p = Part("flash", 26, 26)
    pts = []
    for i in range(16):
        a = math.pi * 2 * i / 16
        r = 11.5 if i % 4 == 0 else (4.2 if i % 2 else 7.6)
        pts.append(f(math.cos(a) * r, math.sin(a) * r))
    d = "M " + " L ".join(pts) + " Z"
    p.shape(d, C["gun_light"], PALETTE["sun"], hi=False)
    p.fill(circle(0, 0, 3.2), C["white"])
    return p, (0.0, 0.0)


def dizzy_stars():
    """Three little stars on an orbit, for when she is out cold."""
    p = Part("dizzy_stars", 34, 16)
    p.add('<ellipse cx="0" cy="0" rx="13" ry="4.2" fill="none" stroke="%s" stroke-width="1.2" '
          'stroke-dasharray="2.2 1.8" opacity="0.9"/>' % C["cream"])

    def star(cx, cy, r):
        pts = []
        for i in range(10):
            a = -math.pi / 2 + math.pi * i / 5
            rr = r if i % 2 == 0 else r * 0.45
            pts.append(f(cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        return "M " + " L ".join(pts) + " Z"

    for cx, cy, r in ((-11.0, -1.0, 3.6), (2.0, 4.0, 4.2), (11.5, -2.0, 3.2)):
        p.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>'
              % (star(cx, cy, r), PALETTE["sun"], PLUM))
    return p, (0.0, 0.0)
