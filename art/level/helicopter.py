"""The air ambulance sheet: 8 frames of 333 x 200 in 4 columns and 2 rows (margin 2, gap 2).

Frames 1-4 (top row) idle the four-bladed rotor a quarter of its symmetry per frame, so they
loop; frames 5-8 (bottom row) are full throttle: a blurred disc, streaks and a slight shudder.
The skids rest on the frame's lower edge; the nose points right.
"""

import math

from svgkit import P, PLUM, Doc, mix, poly, rect, ellipse, capsule, smooth, shade_of, light_of, text

FW, FH = 333, 200
COLS, ROWS = 4, 2
BODY = mix(P["cream"], "#ffffff", 0.4)
STRIPE = P["coral"]
HUB = (168, 34)
TAIL_HUB = (24, 88)


def cell(frame):
    return (frame - 1) % COLS, (frame - 1) // COLS


def skids(doc, dy):
    far = shade_of(P["steel"], 0.3)
    # far skid, a little higher and behind
    doc.add('<path d="M78,%g H236 q14,0 18,-10" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % (187 + dy, PLUM))
    doc.add('<path d="M78,%g H236 q14,0 18,-10" fill="none" stroke="%s" stroke-width="4.5" stroke-linecap="round"/>' % (187 + dy, far))
    for x in (110, 206):
        doc.add(doc.shape(poly([(x - 4, 150 + dy), (x + 4, 150 + dy), (x - 6 + 8, 192 + dy), (x - 6, 192 + dy)]), P["steel"], outline=2.5, lift=1.5, hi=1))
    doc.add('<path d="M62,%g H246 q16,0 20,-12" fill="none" stroke="%s" stroke-width="11" stroke-linecap="round"/>' % (194.5 + dy, PLUM))
    doc.add('<path d="M62,%g H246 q16,0 20,-12" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (194.5 + dy, P["steel"]))
    doc.add('<path d="M64,%g H244" stroke="%s" stroke-width="1.6" stroke-linecap="round"/>' % (193.3 + dy, light_of(P["steel"], 0.6)))


def tail(doc, dy):
    boom = poly([(92, 92 + dy), (28, 80 + dy), (20, 84 + dy), (22, 96 + dy), (96, 124 + dy)])
    doc.add(doc.shape(boom, BODY, lift=2.5, hi=1.6))
    doc.add('<path d="%s" fill="%s"/>' % (poly([(92, 104 + dy), (26, 88 + dy), (24, 92 + dy), (94, 114 + dy)]), STRIPE))
    fin = smooth([(14, 92 + dy), (4, 52 + dy), (14, 46 + dy), (34, 84 + dy), (30, 96 + dy)])
    doc.add(doc.shape(fin, STRIPE, lift=2, hi=1.4))
    stab = poly([(40, 104 + dy), (62, 106 + dy), (64, 112 + dy), (42, 112 + dy)])
    doc.add(doc.shape(stab, BODY, outline=2.5, lift=1.5, hi=1))


def cabin(doc, dy):
    outline = [(70, 92), (96, 66), (150, 56), (226, 58), (262, 76), (290, 110), (292, 134), (276, 156),
               (240, 166), (120, 166), (84, 156), (66, 128)]
    pts = [(x, y + dy) for x, y in outline]
    d = smooth(pts)
    doc.add(doc.shape(d, BODY, lift=3.5, hi=2.2))
    cid = doc.uid("cab")
    doc.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
    # coral band along the lower body, and a sun pinstripe
    doc.add('<g clip-path="url(#%s)"><path d="%s" fill="%s"/><path d="%s" fill="%s"/><path d="%s" fill="%s"/></g>' % (
        cid, rect(40, 132 + dy, 280, 16), STRIPE, rect(40, 146 + dy, 280, 4), shade_of(STRIPE, 0.3),
        rect(40, 126 + dy, 280, 3.5), P["sun"]))
    # belly shade
    doc.add('<g clip-path="url(#%s)"><path d="%s" fill="%s" opacity="0.35"/></g>' % (cid, rect(40, 156 + dy, 280, 20), PLUM))
    # engine housing and exhaust
    hump = smooth([(124, 62 + dy), (140, 44 + dy), (206, 42 + dy), (222, 60 + dy)])
    doc.add(doc.shape(hump, mix(BODY, P["steel"], 0.25), lift=2.2, hi=1.4))
    doc.add(doc.shape(rect(120, 50 + dy, 14, 9, 3), P["steel"], outline=2.2, lift=1.2, hi=0.8))
    for k in range(3):
        doc.add('<path d="M%g,%g h16" stroke="%s" stroke-width="1.8" stroke-linecap="round"/>' % (160 + 2 * k, 49 + 4 * k + dy, shade_of(P["steel"], 0.4)))
    # windscreen
    ws = smooth([(232, 66 + dy), (258, 78 + dy), (284, 108 + dy), (262, 112 + dy), (238, 98 + dy), (228, 78 + dy)])
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (ws, mix(P["sky"], "#ffffff", 0.2), PLUM))
    # the pilot, in a helmet, seen through the windscreen
    wid = doc.uid("ws")
    doc.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (wid, ws))
    pilot = (doc.shape(ellipse(246, 96 + dy, 10, 12), P["skin1"], outline=2, lift=1.5, hi=0)
             + doc.shape("M234,%g a12,12 0 0 1 24,0 v-2 h-24 Z" % (93 + dy), P["sun"], outline=2, lift=1.5, hi=1)
             + '<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (rect(247, 88 + dy, 10, 6, 2), P["plum"], PLUM)
             + doc.shape(rect(232, 106 + dy, 28, 14, 5), P["teal"], outline=2, lift=1.5, hi=0))
    doc.add('<g clip-path="url(#%s)">%s</g>' % (wid, pilot))
    doc.add('<path d="%s" fill="#ffffff" opacity="0.7"/>' % poly([(238, 74 + dy), (248, 74 + dy), (240, 96 + dy), (234, 90 + dy)]))
    doc.add('<path d="%s" fill="#ffffff" opacity="0.55"/>' % poly([(254, 82 + dy), (258, 84 + dy), (250, 104 + dy), (246, 102 + dy)]))
    # side door with window, and a round rear window
    door = rect(150, 70 + dy, 62, 76, 8)
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="2.2"/>' % (door, shade_of(BODY, 0.35)))
    win = rect(158, 76 + dy, 46, 36, 8)
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.6"/>' % (win, mix(P["sky"], "#ffffff", 0.2), PLUM))
    doc.add('<path d="%s" fill="#ffffff" opacity="0.65"/>' % poly([(164, 106 + dy), (182, 80 + dy), (192, 80 + dy), (174, 106 + dy)]))
    doc.add('<path d="M200,%g h7" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (124 + dy, PLUM))
    # the emblem: a teal heart with a white plus, on a white disc
    ex, ey = 116, 100 + dy
    doc.add(doc.shape(ellipse(ex, ey, 19, 19), "#ffffff", outline=2.5, lift=1.5, hi=0, shade=mix("#ffffff", P["steel"], 0.4)))
    heart = "M%g,%g c-10,-8 -16,-2 -14,5 c2,6 10,10 14,14 c4,-4 12,-8 14,-14 c2,-7 -4,-13 -14,-5 Z" % (ex, ey - 5)
    doc.add(doc.shape(heart, P["teal"], outline=1.8, lift=1.2, hi=0.8))
    doc.add('<path d="M%g,%g h9 M%g,%g v9" stroke="#ffffff" stroke-width="3.2" stroke-linecap="round"/>' % (ex - 4.5, ey + 1, ex, ey - 3.5))
    doc.add(text(86, 142 + dy, "RR-01", 11, "#ffffff", anchor="start"))


def main_rotor(doc, dy, frame):
    hx, hy = HUB[0], HUB[1] + dy
    doc.add(doc.shape(rect(hx - 5, hy, 10, 12), shade_of(P["steel"], 0.2), outline=2.5, lift=1, hi=0.8))
    plein = frame > 4
    if plein:
        disc = ellipse(hx, hy - 1, 162, 10)
        doc.add('<path d="%s" fill="%s" opacity="0.35"/>' % (disc, mix(P["steel"], "#ffffff", 0.45)))
        doc.add('<path d="%s" fill="%s" opacity="0.22"/>' % (ellipse(hx, hy - 1, 140, 5), P["steel"]))
        doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="1.6" opacity="0.5"/>' % (disc, PLUM))
        k = (frame - 5) / 4.0
        for j, a in enumerate((k * 90 + 12, k * 90 + 57)):
            ca = math.cos(math.radians(a))
            x = hx + 158 * ca
            doc.add('<path d="M%g,%g Q%g,%g %g,%g" stroke="%s" stroke-width="%g" stroke-linecap="round" fill="none" opacity="%g"/>' % (
                hx, hy - 1, (hx + x) / 2, hy - 1 + 7 * math.sin(math.radians(a)), x, hy - 1 + 6 * math.sin(math.radians(a)),
                PLUM, 3.2 - j, 0.5 - 0.15 * j))
        # speed arcs over the disc, shifting from frame to frame
        for j in range(3):
            x0 = hx - 130 + ((frame - 5) * 23 + j * 97) % 260
            doc.add('<path d="M%g,%g q24,-7 48,-1" stroke="#ffffff" stroke-width="2.4" fill="none" stroke-linecap="round" opacity="0.85"/>' % (x0, hy - 8))
    else:
        phase = (frame - 1) * 22.5
        blades = []
        for k in range(4):
            a = math.radians(phase + 90 * k)
            blades.append((math.sin(a), math.cos(a)))
        blades.sort()  # blades behind first
        for depth, ca in blades:
            tip = (hx + 152 * ca, hy - 1 + 5 * depth)
            nrm = 3.0 + 1.2 * abs(depth)
            bl = poly([(hx, hy - 3.2), (tip[0], tip[1] - nrm * 0.5), (tip[0], tip[1] + nrm * 0.5), (hx, hy + 2.2)])
            color = P["steel"] if depth >= 0 else shade_of(P["steel"], 0.25)
            doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.4" stroke-linejoin="round"/>' % (bl, color, PLUM))
    doc.add(doc.shape(ellipse(hx, hy - 1, 8, 5), STRIPE, outline=2.4, lift=1.2, hi=0.8))


def tail_rotor(doc, dy, frame):
    x, y = TAIL_HUB[0], TAIL_HUB[1] + dy
    if frame > 4:
        doc.add('<circle cx="%g" cy="%g" r="20" fill="%s" opacity="0.35" stroke="%s" stroke-width="1.4"/>' % (x, y, mix(P["steel"], "#ffffff", 0.3), PLUM))
        a = math.radians((frame - 5) * 37)
        doc.add('<path d="M%g,%g L%g,%g" stroke="%s" stroke-width="2.5" opacity="0.5" stroke-linecap="round"/>' % (
            x - 18 * math.cos(a), y - 18 * math.sin(a), x + 18 * math.cos(a), y + 18 * math.sin(a), PLUM))
    else:
        a = math.radians((frame - 1) * 45)
        for sgn in (1, -1):
            tip = (x + sgn * 19 * math.cos(a), y + sgn * 19 * math.sin(a))
            doc.add('<path d="M%g,%g L%g,%g" stroke="%s" stroke-width="7.5" stroke-linecap="round"/>' % (x, y, tip[0], tip[1], PLUM))
            doc.add('<path d="M%g,%g L%g,%g" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (x, y, tip[0], tip[1], P["steel"]))
    doc.add('<circle cx="%g" cy="%g" r="4.2" fill="%s" stroke="%s" stroke-width="2.2"/>' % (x, y, P["sun"], PLUM))


def frame_svg(doc, frame):
    # at full throttle the airframe shudders and lightens on its skids
    dy = {5: 0, 6: -1.5, 7: -0.5, 8: -2}.get(frame, 0)
    skids(doc, 0)
    tail(doc, dy)
    cabin(doc, dy)
    tail_rotor(doc, dy, frame)
    main_rotor(doc, dy, frame)


def sheet():
    w, h = 2 + (FW + 2) * COLS, 2 + (FH + 2) * ROWS
    doc = Doc(w, h)
    for f in range(1, 9):
        c, r = cell(f)
        x, y = 2 + (FW + 2) * c, 2 + (FH + 2) * r
        cid = doc.uid("hf")
        doc.defs.append('<clipPath id="%s"><rect x="0" y="0" width="%d" height="%d"/></clipPath>' % (cid, FW, FH))
        before = len(doc.body)
        frame_svg(doc, f)
        inner = "".join(doc.body[before:])
        del doc.body[before:]
        doc.add('<g transform="translate(%d,%d)"><g clip-path="url(#%s)">%s</g></g>' % (x, y, cid, inner))
    return w, h, doc.svg()


def all_pieces():
    w, h, svg = sheet()
    return {"helicopter": (w, h, svg)}
