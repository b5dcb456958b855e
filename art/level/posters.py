"""Four hospital posters on posts. They stand behind the roofs, so their posts may be hidden;
they are scenery, so they carry a lighter outline than what can be stood on."""

import math

from svgkit import P, PLUM, Doc, mix, poly, rect, ellipse, capsule, shade_of, light_of, text

LINE = 1.8
SOFT = 0.12  # a touch of haze: posters stand behind the playfield


def soft(c):
    return mix(c, P["sky"], SOFT)


def posts(doc, xs, y0, y1):
    for x in xs:
        doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%g"/>' % (rect(x - 4, y0, 8, y1 - y0 + 4), soft(P["steel"]), PLUM, LINE))
        doc.add('<path d="%s" fill="%s"/>' % (rect(x - 3, y0, 2.5, y1 - y0 + 4), soft(light_of(P["steel"], 0.4))))
        doc.add('<path d="%s" fill="%s"/>' % (rect(x + 1.2, y0, 2, y1 - y0 + 4), soft(shade_of(P["steel"], 0.2))))
        for by in range(int(y0) + 18, int(y1) - 6, 40):
            doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.2"/>' % (rect(x - 5.5, by, 11, 4), soft(P["steel"]), PLUM))


def board(doc, x, y, w, h, color):
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%g"/>' % (rect(x, y, w, h, 4), soft(mix(P["cream"], P["steel"], 0.3)), PLUM, LINE))
    doc.add('<path d="%s" fill="%s"/>' % (rect(x + 4, y + 4, w - 8, h - 8, 2), soft(color)))
    doc.add('<path d="%s" fill="%s"/>' % (rect(x + 4, y + h - 10, w - 8, 6), soft(shade_of(color, 0.18))))
    doc.add('<path d="%s" fill="%s" opacity="0.5"/>' % (poly([(x + 4, y + 4), (x + w * 0.45, y + 4), (x + 4, y + h * 0.35)]), soft(light_of(color, 0.3))))


def syringe(doc, cx, cy, s, angle):
    g = []
    body = rect(-34 * s, -11 * s, 60 * s, 22 * s, 4 * s)
    g.append('<path d="%s" fill="%s" stroke="%s" stroke-width="2.2"/>' % (body, "#eefaff", PLUM))
    g.append('<path d="%s" fill="%s"/>' % (rect(-10 * s, -8 * s, 34 * s, 16 * s, 2 * s), P["teal"]))
    for k in range(5):
        g.append('<path d="M%g,%g v%g" stroke="%s" stroke-width="1.6"/>' % ((-30 + 10 * k) * s, -11 * s, 8 * s, PLUM))
    g.append('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (rect(-56 * s, -3.5 * s, 22 * s, 7 * s), P["steel"], PLUM))
    g.append('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (rect(-62 * s, -14 * s, 7 * s, 28 * s, 2 * s), P["steel"], PLUM))
    g.append('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (rect(26 * s, -5 * s, 8 * s, 10 * s), P["steel"], PLUM))
    g.append('<path d="M%g,0 H%g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (34 * s, 62 * s, PLUM, 4 * s))
    g.append('<path d="M%g,0 H%g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (34 * s, 61 * s, "#ffffff", 1.6 * s))
    g.append('<path d="M%g,%g h%g" stroke="#ffffff" stroke-width="%g" stroke-linecap="round" opacity="0.8"/>' % (-28 * s, -5.5 * s, 48 * s, 2.5 * s))
    doc.add('<g transform="translate(%g,%g) rotate(%g)">%s</g>' % (cx, cy, angle, "".join(g)))


def poster01():
    w, h = 171, 309
    doc = Doc(w, h)
    posts(doc, (42, 129), 205, h - 4)
    board(doc, 3, 3, w - 6, 206, P["coral"])
    # bulbs along the top
    for i in range(7):
        bx = 18 + i * 22.5
        doc.add('<circle cx="%g" cy="9.5" r="3.6" fill="%s" stroke="%s" stroke-width="1.3"/>' % (bx, soft(P["sun"]), PLUM))
    doc.add(text(w / 2, 58, "SMILE!", 46, "#ffffff"))
    syringe(doc, w / 2, 110, 1.05, -18)
    doc.add(text(w / 2, 165, "IT'S ONLY A", 21, "#ffffff"))
    doc.add(text(w / 2, 192, "LITTLE PINCH", 25, soft(P["sun"])))
    return doc.svg()


def poster02():
    w, h = 125, 167
    doc = Doc(w, h)
    posts(doc, (30, 95), 108, h - 4)
    board(doc, 3, 3, w - 6, 112, P["sun"])
    # pictogram: a running patient in a gown, crossed out
    cx, cy = w / 2, 43
    doc.add('<circle cx="%g" cy="%g" r="27" fill="#ffffff" stroke="%s" stroke-width="2"/>' % (cx, cy, PLUM))
    fig = PLUM
    limbs = [
        [(cx + 6, cy - 6), (cx + 13, cy - 1), (cx + 18, cy - 7)],
        [(cx - 1, cy - 6), (cx - 8, cy - 1), (cx - 14, cy - 5)],
        [(cx + 2, cy + 6), (cx + 11, cy + 10), (cx + 12, cy + 20)],
        [(cx - 3, cy + 6), (cx - 7, cy + 15), (cx - 16, cy + 15)],
    ]
    for pts in limbs:
        doc.add('<path d="%s" stroke="%s" stroke-width="4.2" fill="none" stroke-linecap="round" stroke-linejoin="round"/>' % (poly(pts, close=False), fig))
    gown = [(cx - 2, cy - 10), (cx + 6, cy - 9), (cx + 8, cy + 9), (cx - 4, cy + 9), (cx - 9, cy + 11), (cx - 7, cy + 3)]
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>' % (poly(gown), fig, fig))
    doc.add('<circle cx="%g" cy="%g" r="5.2" fill="%s"/>' % (cx + 6, cy - 16.5, fig))
    doc.add('<circle cx="%g" cy="%g" r="25" fill="none" stroke="%s" stroke-width="5"/>' % (cx, cy, P["coral"]))
    doc.add('<path d="M%g,%g L%g,%g" stroke="%s" stroke-width="5"/>' % (cx - 17.7, cy - 17.7, cx + 17.7, cy + 17.7, P["coral"]))
    doc.add(text(w / 2, 89, "NO RUNNING", 20, PLUM))
    doc.add(text(w / 2, 106, "ON THE ROOF", 16, PLUM))
    return doc.svg()


def jelly(doc, cx, base):
    plate = ellipse(cx, base, 34, 6)
    doc.add('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="2"/>' % (plate, PLUM))
    jd = "M%g,%g C%g,%g %g,%g %g,%g L%g,%g C%g,%g %g,%g %g,%g Z" % (
        cx - 25, base - 1, cx - 24, base - 20, cx - 20, base - 36, cx - 14, base - 38,
        cx + 14, base - 38, cx + 20, base - 36, cx + 24, base - 20, cx + 25, base - 1)
    doc.add(doc.shape(jd, "#7be35a", outline=2, lift=3, hi=2))
    for k in (-9, 0, 9):
        doc.add('<path d="M%g,%g v-26" stroke="%s" stroke-width="1.6" opacity="0.6"/>' % (cx + k, base - 4, shade_of("#7be35a", 0.3)))
    doc.add('<circle cx="%g" cy="%g" r="4.5" fill="%s" stroke="%s" stroke-width="1.5"/>' % (cx + 2, base - 42, P["coral"], PLUM))
    # wobble marks
    for sgn in (-1, 1):
        doc.add('<path d="M%g,%g q%g,6 0,12 M%g,%g q%g,5 0,10" stroke="#ffffff" stroke-width="2" fill="none" stroke-linecap="round"/>'
                % (cx + sgn * 31, base - 30, sgn * 4, cx + sgn * 37, base - 27, sgn * 3))


def poster03():
    w, h = 125, 167
    doc = Doc(w, h)
    posts(doc, (30, 95), 108, h - 4)
    board(doc, 3, 3, w - 6, 112, P["teal"])
    doc.add(text(w / 2, 29, "TODAY'S MENU", 19, "#ffffff"))
    jelly(doc, w / 2, 78)
    doc.add(text(w / 2, 105, "JELLY. AGAIN.", 19, P["sun"]))
    return doc.svg()


def poster04():
    w, h = 117, 211
    doc = Doc(w, h)
    posts(doc, (58.5,), 150, h - 4)
    board(doc, 3, 3, w - 6, 152, mix(P["plum"], P["teal"], 0.35))
    doc.add(text(w / 2, 30, "VISITING", 24, "#ffffff"))
    doc.add(text(w / 2, 52, "HOURS", 24, "#ffffff"))
    cx, cy, r = w / 2, 88, 23
    doc.add(doc.shape(ellipse(cx, cy, r, r), "#ffffff", outline=2, lift=2, hi=0, shade=mix("#ffffff", P["steel"], 0.5)))
    for i in range(12):
        a = math.radians(i * 30)
        doc.add('<path d="M%g,%g L%g,%g" stroke="%s" stroke-width="%g"/>' % (cx + math.sin(a) * (r - 3), cy - math.cos(a) * (r - 3), cx + math.sin(a) * (r - 7), cy - math.cos(a) * (r - 7), PLUM, 2 if i % 3 == 0 else 1))
    # the two minutes allowed, coloured in
    doc.add('<path d="M%g,%g L%g,%g A%g,%g 0 0 1 %g,%g Z" fill="%s" opacity="0.85"/>' % (cx, cy, cx, cy - (r - 2), r - 2, r - 2, cx + math.sin(math.radians(30)) * (r - 2), cy - math.cos(math.radians(30)) * (r - 2), P["coral"]))
    doc.add('<path d="M%g,%g L%g,%g M%g,%g L%g,%g" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (cx, cy, cx + 12, cy, cx, cy, cx, cy - 17, PLUM))
    doc.add(text(w / 2, 132, "3:00 - 3:05", 22, P["sun"]))
    doc.add(text(w / 2, 148, "NO EXCEPTIONS", 12, "#ffffff"))
    return doc.svg()


def all_pieces():
    return {
        "affiche01": (171, 309, poster01()),
        "affiche02": (125, 167, poster02()),
        "affiche03": (125, 167, poster03()),
        "affiche04": (117, 211, poster04()),
    }
