"""The two roof buildings, 634 x 235 and 822 x 235.

The roof's top face runs from y 21 to 39, so feet 24 to 32 below the top edge stand on it; small
rooftop fittings rise behind it. Below come the teal cornice (matching the tiles' coping) and a
facade with rows of windows that runs on past the image's lower edge.
"""

import math

from svgkit import P, PLUM, Doc, mix, poly, rect, ellipse, shade_of, light_of, text
from parts import window

H = 235
ROOF = mix(P["cream"], P["steel"], 0.35)
CORNICE = P["teal"]


def fittings_vent(doc, x, base, h=14):
    doc.add(doc.shape(rect(x - 3.5, base - h, 7, h + 2), P["steel"], outline=2, lift=1.5, hi=1))
    doc.add(doc.shape("M%g,%g a8,5 0 0 1 16,0 Z" % (x - 8, base - h + 1), P["steel"], outline=2, lift=1.5, hi=1))


def fittings_box(doc, x, base, w, h, color):
    doc.add(doc.shape(rect(x, base - h, w, h + 2, 2), color, outline=2.2, lift=2, hi=1.2))
    for k in range(int(w // 7) - 1):
        doc.add('<path d="M%g,%g v%g" stroke="%s" stroke-width="1.6"/>' % (x + 6 + 7 * k, base - h + 4, h - 6, shade_of(color, 0.45)))


def antenna(doc, x, base, h=20):
    doc.add('<path d="M%g,%g V%g M%g,%g h12 M%g,%g h8" stroke="%s" stroke-width="3.4" stroke-linecap="round"/>' % (x, base, base - h, x - 6, base - h + 5, x - 4, base - h + 11, PLUM))
    doc.add('<path d="M%g,%g V%g M%g,%g h12 M%g,%g h8" stroke="%s" stroke-width="1.4" stroke-linecap="round"/>' % (x, base, base - h, x - 6, base - h + 5, x - 4, base - h + 11, P["steel"]))
    doc.add('<circle cx="%g" cy="%g" r="2.6" fill="%s" stroke="%s" stroke-width="1.5"/>' % (x, base - h - 1, P["coral"], PLUM))


def hospital_sign(doc, x, base):
    for px in (x - 12, x + 12):
        doc.add('<path d="M%g,%g V%g" stroke="%s" stroke-width="4.5"/><path d="M%g,%g V%g" stroke="%s" stroke-width="2"/>' % (px, base, base - 8, PLUM, px, base, base - 8, P["steel"]))
    doc.add(doc.shape(rect(x - 20, base - 22, 40, 15, 3), P["coral"], outline=2.2, lift=1.5, hi=1))
    doc.add(text(x, base - 9.4, "HOSPITAL", 11.5, "#ffffff"))


def roof_and_cornice(doc, w):
    # the roof's top face, seen a little from above
    doc.add(doc.shape(rect(1.5, 20.5, w - 3, 20), ROOF, outline=1.5, lift=0, hi=0))
    doc.add('<path d="%s" fill="%s"/>' % (rect(3, 22, w - 6, 2.5), light_of(ROOF, 0.5)))
    doc.add('<path d="%s" fill="%s"/>' % (rect(3, 35.5, w - 6, 3.5), shade_of(ROOF, 0.1)))
    # gravel specks, placed by a fixed rule so the picture is reproducible
    specks = []
    for i in range(int(w // 9)):
        sx = 8 + 9 * i + (i * 37 % 5)
        sy = 26 + (i * 53 % 9)
        specks.append("M%g,%g h2" % (sx, sy))
    doc.add('<path d="%s" stroke="%s" stroke-width="1.3"/>' % (" ".join(specks), shade_of(ROOF, 0.18)))
    # cornice
    doc.add(doc.shape(rect(1.5, 39.5, w - 3, 17), CORNICE, outline=1.5, lift=0, hi=0))
    doc.add('<path d="%s" fill="%s"/>' % (rect(3, 41, w - 6, 3), light_of(CORNICE, 0.35)))
    doc.add('<path d="%s" fill="%s"/>' % (rect(3, 51, w - 6, 4.5), shade_of(CORNICE, 0.22)))
    for x in range(40, int(w) - 20, 64):
        doc.add('<path d="M%g,44 V51" stroke="%s" stroke-width="1.4"/>' % (x, shade_of(CORNICE, 0.35)))
    # heavy outline around roof and cornice together
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (rect(1.5, 20.5, w - 3, 36), PLUM))
    doc.add('<path d="M3,39.5 H%g" stroke="%s" stroke-width="2.2"/>' % (w - 3, PLUM))


def facade(doc, w, color, frame, blinds, lit, bands):
    x0, x1 = 8, w - 8
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (rect(x0, 50, x1 - x0, H + 10), color, PLUM))
    # light from the left: a lit strip on the left side, a shaded one on the right
    doc.add('<path d="%s" fill="%s"/>' % (rect(x0 + 1.5, 56, 5, H), light_of(color, 0.3)))
    doc.add('<path d="%s" fill="%s"/>' % (rect(x1 - 8, 56, 6.5, H), shade_of(color, 0.16)))
    doc.add('<path d="%s" fill="%s"/>' % (rect(x0 + 1.5, 57, x1 - x0 - 3, 6), shade_of(color, 0.22)))
    for by in bands:
        doc.add('<path d="%s" fill="%s"/>' % (rect(x0 + 1.5, by, x1 - x0 - 3, 6), light_of(color, 0.25)))
        doc.add('<path d="%s" fill="%s"/>' % (rect(x0 + 1.5, by + 6, x1 - x0 - 3, 2.5), shade_of(color, 0.25)))
    n = int((x1 - x0 - 30) // 74)
    gap = (x1 - x0 - n * 44) / (n + 1)
    rows = (76, 146, 212)
    k = 0
    for r, wy in enumerate(rows):
        for i in range(n):
            wx = x0 + gap + i * (44 + gap)
            b = blinds[k % len(blinds)]
            window(doc, wx, wy, 44, 46, frame=frame, blind=b, lit=(k in lit))
            k += 1


def downpipe(doc, x, color):
    doc.add('<path d="M%g,56 V%g" stroke="%s" stroke-width="8"/><path d="M%g,56 V%g" stroke="%s" stroke-width="4"/>' % (x, H + 5, PLUM, x, H + 5, color))
    doc.add('<path d="M%g,56 V%g" stroke="%s" stroke-width="1.3"/>' % (x - 1, H + 5, light_of(color, 0.5)))
    for y in (96, 168):
        doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (rect(x - 4.5, y, 9, 4), color, PLUM))


def building01():
    w = 634
    doc = Doc(w, H)
    fittings_vent(doc, 70, 22)
    fittings_box(doc, 150, 22, 44, 16, P["steel"])
    antenna(doc, 262, 22)
    fittings_vent(doc, 420, 22, 11)
    fittings_vent(doc, 446, 22, 15)
    fittings_box(doc, 540, 22, 30, 12, mix(P["steel"], P["cream"], 0.3))
    facade(doc, w, mix(P["cream"], P["sun"], 0.22), P["teal"], [None, P["coral"], None, None, P["coral"], None, None], {3, 12}, (128, 196))
    downpipe(doc, 24, P["steel"])
    roof_and_cornice(doc, w)
    return doc.svg()


def building02():
    w = 822
    doc = Doc(w, H)
    fittings_box(doc, 60, 22, 36, 14, P["steel"])
    hospital_sign(doc, 190, 22)
    fittings_vent(doc, 320, 22, 13)
    antenna(doc, 470, 22, 18)
    fittings_box(doc, 600, 22, 52, 17, mix(P["steel"], P["cream"], 0.3))
    fittings_vent(doc, 720, 22, 12)
    fittings_vent(doc, 744, 22, 16)
    facade(doc, w, mix(P["mint"], P["teal"], 0.18), P["cream"], [None, None, P["sun"], None, None, P["coral"], None, None, P["sun"]], {5, 14, 20}, (128, 196))
    downpipe(doc, w - 24, P["steel"])
    roof_and_cornice(doc, w)
    return doc.svg()


def all_pieces():
    return {"bottom_building01": (634, H, building01()), "bottom_building02": (822, H, building02())}
