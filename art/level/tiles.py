"""The nine roof tile pieces, 64 x 64 each.

A block is a top row (coping over brick) above body rows of brick. Every piece is opaque to its
edges and its pattern repeats every 64 units, so pieces join without a seam in any order; side
and bottom pieces differ only inside, never at an edge they share. The walking line lies 8 units
below the top edge, in the middle of the coping's top face.
"""

from svgkit import P, PLUM, Doc, mix, poly, rect, shade_of, light_of, ellipse
from parts import window, bricks

S = 64
BRICK = P["brick"]
COPE_TOP = P["cream"]
COPE_FACE = P["teal"]
STONE = mix(P["cream"], P["sun"], 0.25)


def quoins(doc, side):
    """Corner stones down the block's outer edge: long and short in turn, 16 high."""
    s = []
    for k in range(-1, 5):
        y = 8 + 16 * k
        w = 19 if k % 2 == 0 else 12
        x = 3 if side == "left" else S - 3 - w
        d = rect(x, y + 1.2, w, 13.6)
        s.append('<path d="%s" fill="%s"/>' % (d, shade_of(STONE, 0.22)))
        s.append('<path d="%s" fill="%s"/>' % (rect(x, y + 1.2, w - 2.2, 11.4), STONE))
        s.append('<path d="%s" fill="%s"/>' % (rect(x, y + 1.2, w - 2.2, 1.8), light_of(STONE, 0.5)))
        edge = x + w if side == "left" else x
        s.append('<path d="M%g,%g V%g" stroke="%s" stroke-width="1.6"/>' % (edge, y + 1, y + 15, shade_of(BRICK, 0.35)))
    doc.add('<g clip-path="url(#tileclip)">%s</g>' % "".join(s))


def outer_edge(doc, side, y0=0):
    x = 0 if side == "left" else S - 3
    doc.add('<path d="%s" fill="%s"/>' % (rect(x, y0, 3, S - y0), PLUM))


def coping(doc, sides):
    """The parapet's cap: a light top face over a teal front, with a shadow below."""
    s = []
    s.append('<path d="%s" fill="%s"/>' % (rect(0, 0, S, 3), PLUM))
    s.append('<path d="%s" fill="%s"/>' % (rect(0, 3, S, 10), COPE_TOP))
    s.append('<path d="%s" fill="%s"/>' % (rect(0, 3, S, 2.2), light_of(COPE_TOP, 0.6)))
    s.append('<path d="%s" fill="%s"/>' % (rect(0, 10.8, S, 2.2), shade_of(COPE_TOP, 0.12)))
    s.append('<path d="%s" fill="%s"/>' % (rect(0, 13, S, 2.2), PLUM))
    s.append('<path d="%s" fill="%s"/>' % (rect(0, 15.2, S, 10), COPE_FACE))
    s.append('<path d="%s" fill="%s"/>' % (rect(0, 15.2, S, 2), light_of(COPE_FACE, 0.35)))
    s.append('<path d="%s" fill="%s"/>' % (rect(0, 22, S, 3.2), shade_of(COPE_FACE, 0.25)))
    # joints of the cap stones, every 32 units, never on a tile edge
    for x in (16, 48):
        s.append('<path d="M%g,15.2 V25.2" stroke="%s" stroke-width="1.5"/>' % (x, shade_of(COPE_FACE, 0.4)))
        s.append('<path d="M%g,3 V13" stroke="%s" stroke-width="1.2"/>' % (x, shade_of(COPE_TOP, 0.2)))
    s.append('<path d="%s" fill="%s"/>' % (rect(0, 25.2, S, 2.4), PLUM))
    s.append('<path d="%s" fill="%s"/>' % (rect(0, 27.6, S, 4), shade_of(BRICK, 0.3)))
    doc.add("".join(s))
    for side in sides:
        # the cap's end, stepped out a little from the wall
        x = 0 if side == "left" else S - 3
        doc.add('<path d="%s" fill="%s"/>' % (rect(x, 0, 3, S), PLUM))
        ex = 3 if side == "left" else S - 6
        doc.add('<path d="%s" fill="%s"/>' % (rect(ex, 15.2, 3, 10), light_of(COPE_FACE, 0.2) if side == "left" else shade_of(COPE_FACE, 0.2)))


def ac_unit(doc):
    x, y, w, h = 13, 16, 38, 32
    doc.add(doc.shape(rect(x, y, w, h, 3), P["steel"], outline=1.2, lift=2, hi=1.2))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.6"/>' % (ellipse(x + 15, y + 16, 10, 10), shade_of(P["steel"], 0.45), PLUM))
    for a in range(3):
        import math
        t = a * 2.0944 + 0.3
        cx, cy = x + 15, y + 16
        doc.add('<path d="%s" fill="%s"/>' % (poly([(cx, cy), (cx + 9 * math.cos(t), cy + 9 * math.sin(t)), (cx + 9 * math.cos(t + 0.7), cy + 9 * math.sin(t + 0.7))]), light_of(P["steel"], 0.2)))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1"/>' % (ellipse(x + 15, y + 16, 2.2, 2.2), P["steel"], PLUM))
    for k in range(4):
        doc.add('<path d="M%g,%g h8" stroke="%s" stroke-width="1.5"/>' % (x + 28, y + 8 + 5 * k, shade_of(P["steel"], 0.5)))
    # a drip stain running down to the course line
    doc.add('<path d="M%g,%g v10" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % (x + 30, y + h + 2, shade_of(BRICK, 0.18)))


def vent(doc, x, y, w, h):
    doc.add(doc.shape(rect(x, y, w, h, 2), mix(P["steel"], P["cream"], 0.3), outline=1.2, lift=1.6, hi=1))
    for k in range(int((h - 6) // 4)):
        doc.add('<path d="M%g,%g h%g" stroke="%s" stroke-width="1.8"/>' % (x + 3, y + 5 + 4 * k, w - 6, shade_of(P["steel"], 0.5)))


def piece(row, col):
    """row: 'top', 'center' or 'bottom'; col: 'left', 'center' or 'right'."""
    doc = Doc(S, S)
    doc.defs.append('<clipPath id="tileclip"><rect x="0" y="0" width="%d" height="%d"/></clipPath>' % (S, S))
    doc.add('<rect x="-1" y="-1" width="%d" height="%d" fill="%s"/>' % (S + 2, S + 2, BRICK))
    sides = [col] if col in ("left", "right") else []
    wall_top = 31.6 if row == "top" else 0
    bricks(doc, -1, wall_top, S + 1, S + 1, BRICK)
    for side in sides:
        quoins(doc, side)
        outer_edge(doc, side)
    if row == "top":
        coping(doc, sides)
    elif row == "center":
        if col == "center":
            window(doc, 17, 13, 30, 34)
        elif col == "left":
            window(doc, 27, 13, 26, 34)
        else:
            window(doc, 11, 13, 26, 34)
    else:
        if col == "center":
            ac_unit(doc)
        elif col == "left":
            vent(doc, 30, 20, 20, 22)
        else:
            vent(doc, 14, 20, 20, 22)
    return doc.svg()


def all_pieces():
    out = {}
    for row in ("top", "center", "bottom"):
        for col in ("left", "center", "right"):
            out["%s_%s" % (row, col)] = (S, S, piece(row, col))
    return out
