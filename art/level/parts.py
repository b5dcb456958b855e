"""Pieces of architecture shared by the roof tiles and the buildings."""

from svgkit import P, PLUM, Doc, mix, poly, rect, shade_of, light_of

GLASS = P["glass"]


def window(doc, x, y, w, h, frame=None, blind=None, lit=False, mullion=True):
    """A window with frame, recess shadow, glass glint and sill."""
    frame = frame or P["cream"]
    glass = mix(P["sky"], "#ffffff", 0.25) if not lit else mix(P["sun"], "#ffffff", 0.35)
    s = []
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="2.4" stroke-linejoin="round"/>' % (rect(x, y, w, h, 1.5), frame, PLUM))
    ix, iy, iw, ih = x + 3.5, y + 3.5, w - 7, h - 7
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.4"/>' % (rect(ix, iy, iw, ih), glass, shade_of(frame, 0.45)))
    if blind:
        bh = ih * 0.42
        s.append('<path d="%s" fill="%s"/>' % (rect(ix, iy, iw, bh), blind))
        for k in range(1, int(bh // 4)):
            s.append('<path d="M%g,%g h%g" stroke="%s" stroke-width="1"/>' % (ix, iy + 4 * k, iw, shade_of(blind, 0.25)))
        s.append('<path d="M%g,%g h%g" stroke="%s" stroke-width="1.6"/>' % (ix, iy + bh, iw, shade_of(blind, 0.45)))
    else:
        s.append('<path d="%s" fill="%s"/>' % (rect(ix, iy, iw, 3.5), shade_of(glass, 0.3)))
    # glint: a slanted streak towards the upper left
    gx = ix + iw * 0.18
    gy = iy + ih * (0.5 if blind else 0.25)
    g = min(iw, ih) * 0.35
    s.append('<path d="%s" fill="#ffffff" opacity="0.75"/>' % poly([(gx, gy + g), (gx + g * 0.9, gy), (gx + g * 0.9 + 3.5, gy), (gx + 3.5, gy + g)]))
    if mullion:
        s.append('<path d="M%g,%g v%g" stroke="%s" stroke-width="2.6"/>' % (x + w / 2, iy, ih, frame))
        s.append('<path d="M%g,%g v%g" stroke="%s" stroke-width="0.9"/>' % (x + w / 2 + 1.3, iy, ih, shade_of(frame, 0.4)))
    # sill
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (rect(x - 3, y + h - 1, w + 6, 4.5), light_of(frame, 0.3), PLUM))
    s.append('<path d="M%g,%g h%g" stroke="%s" stroke-width="1.4"/>' % (x - 2, y + h + 2.6, w + 4, shade_of(frame, 0.35)))
    doc.add("".join(s))


def bricks(doc, x0, y0, x1, y1, color, joint_offset=8):
    """Mortar lines of a brick wall whose pattern repeats every 64 units both ways.

    Courses are 16 high with their lines at y = 8 + 16k, and joints avoid multiples of 64,
    so no mortar line ever lies on the edge of a tile.
    """
    mortar = shade_of(color, 0.22)
    hi = light_of(color, 0.18)
    s = []
    k0 = int((y0 - 8) // 16) - 1
    for k in range(k0, k0 + int((y1 - y0) // 16) + 3):
        ly = 8 + 16 * k
        top, bot = max(ly, y0), min(ly + 16, y1)
        if top >= bot:
            continue
        if y0 < ly < y1:
            s.append('<path d="M%g,%g H%g" stroke="%s" stroke-width="1.6"/>' % (x0, ly, x1, mortar))
            s.append('<path d="M%g,%g H%g" stroke="%s" stroke-width="0.9"/>' % (x0, ly + 1.4, x1, hi))
        start = joint_offset + (16 if k % 2 else 0)
        jx = start - 64 * 4
        while jx < x1:
            if x0 < jx < x1:
                s.append('<path d="M%g,%g V%g" stroke="%s" stroke-width="1.6"/>' % (jx, top, bot, mortar))
            jx += 32
    doc.add("".join(s))
