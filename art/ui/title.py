"""The title screen's pictures: logo, the hero's portrait, the signposts and the other-games panel."""

from svgkit import (OUTLINE, OUTLINE_W, PLUM, WHITE, col, doc, f, light, mix, outlined_text, pts,
                    shade, star_points, text)
from widgets import rrect_path, pill_shape, star_shape, round_face
from panels import frame, ribbon, tray, FIELD

OW = OUTLINE_W

SIGN = {
    "settings": mix(col("teal"), PLUM, 0.32),
    "play": col("brick"),
    "more": mix(col("sky"), PLUM, 0.45),
    "rate": mix(PLUM, "#9b5fe0", 0.62),
}


# ---------------------------------------------------------------- logo

def logo(w=552, h=355):
    s = []
    cx = w / 2.0
    # ROOFTOP: white capitals on a plum block, a mint shade on their lower part
    size1, y1 = 158, 118
    word1 = "ROOFTOP"
    for d in range(10, 0, -2):
        s.append(outlined_text(cx + d * 0.5, y1 + d, word1, size1, fill=PLUM, sw=14))
    s.append(outlined_text(cx, y1, word1, size1, fill=WHITE, sw=14))
    s.append('<clipPath id="w1"><rect x="0" y="%s" width="%s" height="200"/></clipPath>' % (f(y1 + 18), w))
    s.append('<g clip-path="url(#w1)">%s</g>' % text(cx, y1, word1, size1, fill=col("mint")))
    s.append('<clipPath id="w1h"><rect x="0" y="%s" width="%s" height="10"/></clipPath>' % (f(y1 - 50), w))
    # REMEDY on a banner
    by = 262
    s.append('<g transform="rotate(-3 %s %s)">' % (f(cx), by))
    s.append(ribbon(cx, by, 380, 104, "lgr", color=col("coral")))
    word2 = "REMEDY"
    size2 = 104
    for d in range(6, 0, -2):
        s.append(outlined_text(cx + d * 0.4, by + d, word2, size2, fill=PLUM, sw=10))
    s.append(outlined_text(cx, by, word2, size2, fill=WHITE, sw=10))
    s.append('<clipPath id="w2"><rect x="0" y="%s" width="%s" height="200"/></clipPath>' % (f(by + 14), w))
    s.append('<g clip-path="url(#w2)">%s</g>' % text(cx, by, word2, size2, fill=col("cream")))
    s.append("</g>")
    # a tossed pill and a cross badge as stickers on the word
    s.append(pill_shape(486, 46, 74, 34, 32, "lgp"))
    bx, byy = 62, 44
    s.append('<circle cx="%s" cy="%s" r="30" fill="%s" stroke="%s" stroke-width="%s"/>' % (bx, byy + 3, shade(col("teal"), 0.4), OUTLINE, OW))
    s.append('<circle cx="%s" cy="%s" r="30" fill="%s" stroke="%s" stroke-width="%s"/>' % (bx, byy, col("teal"), OUTLINE, OW))
    cross = "M-7 -19 H7 V-7 H19 V7 H7 V19 H-7 V7 H-19 V-7 H-7 Z"
    s.append('<path d="%s" transform="translate(%s %s)" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
             % (cross, bx, byy, WHITE, OUTLINE))
    for (x, y, r) in ((22, 190, 9), (534, 168, 11), (505, 326, 8)):
        s.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
                 % (pts(star_points(x, y, r, r * 0.42, n=4, rot=0)), WHITE, OUTLINE))
    return doc(w, h, "".join(s))


# ---------------------------------------------------------------- signposts

def gear(cx, cy, r, color):
    p = []
    import math
    teeth = 8
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4) - 90 + 360.0 / (teeth * 8))
        rr = r if (i % 4) in (0, 1) else r * 0.78
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    s = '<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (pts(p), color, OUTLINE, OW)
    s += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx + 2), f(cy + 2), f(r * 0.6), shade(color, 0.2))
    s += '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (f(cx), f(cy), f(r * 0.3), shade(color, 0.55), OUTLINE, OW)
    return s


def controller(cx, cy, color):
    body = ("M-34 -12 Q-34 -20 -24 -20 H24 Q34 -20 34 -12 L40 12 Q42 22 32 22 Q25 22 20 12 H-20 "
            "Q-25 22 -32 22 Q-42 22 -40 12 Z")
    s = '<g transform="translate(%s %s)">' % (f(cx), f(cy))
    s += '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (body, color, OUTLINE, OW)
    s += '<path d="M-26 -14 H10" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % light(color, 0.6)
    s += '<path d="M-22 -4 H-8 M-15 -11 V3" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % PLUM
    s += '<circle cx="14" cy="-6" r="4.5" fill="%s" stroke="%s" stroke-width="2"/>' % (col("coral"), OUTLINE)
    s += '<circle cx="24" cy="1" r="4.5" fill="%s" stroke="%s" stroke-width="2"/>' % (col("teal"), OUTLINE)
    s += "</g>"
    return s


def play_badge(cx, cy, r):
    s = round_face(cx, cy, r, col("sun"), lip=4, uid="pb")
    s += ('<path d="M%s %s L%s %s L%s %s Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
          % (f(cx - r * 0.3), f(cy - r * 0.42), f(cx + r * 0.48), f(cy), f(cx - r * 0.3), f(cy + r * 0.42),
             WHITE, OUTLINE))
    return s


def signpost(name, w, h, board, pressed):
    """A street sign on a pole: the board holds the label, the emblem above says what it does."""
    bx, by, bw, bh = board
    color = SIGN[name]
    if pressed:
        color = shade(color, 0.22)
    dy = 4 if pressed else 0
    s = []
    pole = mix(col("sky"), PLUM, 0.55)
    px = w / 2.0
    # the pole and its foot stay put; the board and emblem give under the finger
    s.append('<rect x="%s" y="%s" width="14" height="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
             % (f(px - 7), f(by + bh - 4), f(h - (by + bh) - 8), pole, OUTLINE, OW))
    s.append('<rect x="%s" y="%s" width="4" height="%s" fill="%s"/>' % (f(px - 4), f(by + bh), f(h - (by + bh) - 14), light(pole, 0.35)))
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (rrect_path(px - 24, h - 16, 48, 20, 7), shade(pole, 0.25), OUTLINE, OW))
    if h - (by + bh) > 150:
        for yy in (by + bh + 70, by + bh + 150):
            s.append('<rect x="%s" y="%s" width="22" height="9" rx="3" fill="%s" stroke="%s" stroke-width="%s"/>'
                     % (f(px - 11), f(yy), col("coral"), OUTLINE, OW))
    s.append('<g transform="translate(0 %s)">' % dy)
    # emblem
    ex = bx + bw / 2.0
    if name == "settings":
        s.append(gear(ex - 4, by - 34, 30, col("sun") if not pressed else shade(col("sun"), 0.2)))
    elif name == "play":
        s.append(play_badge(ex - 6, by - 30, 32))
    elif name == "more":
        s.append(controller(ex, by - 28, col("mint") if not pressed else shade(col("mint"), 0.2)))
    elif name == "rate":
        for i, (sx, sy, r) in enumerate(((ex - 36, by - 26, 18), (ex + 36, by - 26, 18), (ex, by - 44, 26))):
            s.append(star_shape(sx, sy, r, fill=col("sun") if not pressed else shade(col("sun"), 0.2), uid="rs%d%d" % (i, pressed)))
    # board
    lip = 0 if pressed else 6
    if name == "settings":
        tip = bx - 26
        shape = lambda yy, hh: ("M%s %s H%s Q%s %s %s %s V%s Q%s %s %s %s H%s L%s %s Z"
                                % (f(bx), f(yy), f(bx + bw - 10), f(bx + bw), f(yy), f(bx + bw), f(yy + 10),
                                   f(yy + hh - 10), f(bx + bw), f(yy + hh), f(bx + bw - 10), f(yy + hh),
                                   f(bx), f(tip), f(yy + hh / 2)))
    else:
        shape = lambda yy, hh: rrect_path(bx, yy, bw, hh, 12)
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
             % (shape(by + lip, bh), shade(color, 0.4), OUTLINE, OW))
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
             % (shape(by, bh), color, OUTLINE, OW))
    s.append('<clipPath id="bd%s"><path d="%s"/></clipPath>' % (name, shape(by, bh)))
    s.append('<rect x="%s" y="%s" width="%s" height="10" fill="%s" clip-path="url(#bd%s)"/>'
             % (f(bx - 40), f(by + bh - 10), f(bw + 60), shade(color, 0.18), name))
    if not pressed:
        s.append('<path d="M%s %s H%s" stroke="%s" stroke-width="4" stroke-linecap="round" opacity="0.6"/>'
                 % (f(bx + 12), f(by + 7), f(bx + bw * 0.5), light(color, 0.5)))
    for x in (bx + 9, bx + bw - 9):
        s.append('<circle cx="%s" cy="%s" r="2.6" fill="%s"/>' % (f(x), f(by + bh / 2.0), shade(color, 0.45)))
    s.append("</g>")
    return doc(w, h, "".join(s))


SIGNS = {
    # name: (width, height, board x, y, w, h), the label's centre at the board's middle
    "settings": (169, 184, (47, 76, 104, 50)),
    "play": (158, 246, (26, 62, 118, 60)),
    "more": (169, 184, (24, 84, 125, 46)),
    "rate": (169, 399, (21, 112, 115, 52)),
}


# ---------------------------------------------------------------- portrait

SKIN = "#f7c8a0"
SKIN_SH = "#e2a27a"
HAIR = mix(col("coral"), col("brick"), 0.45)
HAIR_HI = light(col("coral"), 0.25)
GOWN = col("mint")
GOWN_SH = mix(col("mint"), col("teal"), 0.38)
SHOE = col("teal")


def limb(d, width, color, sh=None):
    s = '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (d, OUTLINE, f(width + 2 * OW))
    s += '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (d, color, f(width))
    if sh:
        s += '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" transform="translate(%s %s)" opacity="0.9"/>' % (d, sh, f(width * 0.35), f(width * 0.28), f(width * 0.1))
    return s


def fill(d, color, extra=""):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" %s/>' % (d, color, OUTLINE, OW, extra)


def portrait(w=206, h=640):
    s = ['<ellipse cx="112" cy="633" rx="74" ry="7" fill="%s" opacity="0.28"/>' % PLUM]
    # streaming hair behind the head
    back_hair = ("M118 54 C80 50 52 70 44 96 C30 92 14 88 2 94 C18 100 28 108 34 116 C20 122 8 134 4 150 "
                 "C18 140 32 138 44 140 C36 154 32 172 36 196 C46 176 60 166 74 164 C84 170 96 170 104 160 "
                 "L150 100 C152 70 140 56 118 54 Z")
    s.append('<g transform="translate(0 8)">' + fill(back_hair, HAIR))
    s.append('<path d="M30 104 C40 106 50 112 56 118 M26 146 C40 144 52 146 62 150 M48 180 C54 170 64 164 74 162" '
             'fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % shade(HAIR, 0.35))
    s.append('<path d="M40 100 C52 100 66 106 76 114 M22 150 C36 146 50 146 60 150" fill="none" '
             'stroke="%s" stroke-width="4" stroke-linecap="round"/></g>' % HAIR_HI)
    # legs
    s.append(limb("M94 450 Q90 522 78 596", 26, SKIN, SKIN_SH))
    s.append(limb("M126 450 Q138 522 144 596", 26, SKIN, SKIN_SH))
    # sneakers
    for sx, d in ((80, -1), (142, 1)):
        shoe = ("M%s 590 Q%s 588 %s 604 Q%s 614 %s 618 Q%s 628 %s 630 H%s Q%s 630 %s 620 Z"
                % (f(sx - 16 * d), f(sx + 4 * d), f(sx + 18 * d), f(sx + 30 * d), f(sx + 34 * d),
                   f(sx + 38 * d), f(sx + 30 * d), f(sx - 16 * d), f(sx - 20 * d), f(sx - 18 * d)))
        s.append(fill(shoe, SHOE))
        s.append('<path d="M%s 629 H%s" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % (f(sx - 16 * d), f(sx + 30 * d), WHITE))
        s.append('<path d="M%s 631 H%s" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (f(sx - 18 * d), f(sx + 33 * d), OUTLINE))
        s.append('<path d="M%s 600 L%s 606 M%s 604 L%s 611" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (f(sx), f(sx + 8 * d), f(sx + 6 * d), f(sx + 13 * d), WHITE))
    # gown
    gown = ("M74 180 Q110 196 146 180 Q158 184 164 198 L178 240 Q170 248 158 246 L162 300 L180 464 "
            "Q168 474 154 466 Q141 476 128 468 Q116 478 104 468 Q92 478 80 468 Q67 476 54 464 "
            "L64 300 L62 248 Q50 250 42 242 L58 196 Q64 184 74 180 Z")
    s.append('<clipPath id="gw"><path d="%s"/></clipPath>' % gown)
    s.append(fill(gown, GOWN))
    dots = []
    for yy in range(200, 480, 22):
        for xx in range(40, 190, 22):
            ox = 11 if (yy // 22) % 2 else 0
            dots.append('<circle cx="%s" cy="%s" r="3.2"/>' % (xx + ox, yy))
    s.append('<g clip-path="url(#gw)" fill="%s" opacity="0.55">%s</g>' % (col("teal"), "".join(dots)))
    s.append('<g clip-path="url(#gw)"><path d="M146 180 Q152 300 182 478 H200 V170 Z" fill="%s" opacity="0.55"/>'
             '<path d="M96 250 Q92 350 84 466 M124 300 Q130 380 134 468" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
             '</g>' % (GOWN_SH, GOWN_SH))
    s.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (gown, OUTLINE, OW))
    # neckline and neck
    s.append(fill("M98 150 L100 186 Q110 196 122 186 L124 150 Z", SKIN))
    s.append('<path d="M100 168 Q112 176 123 166" fill="none" stroke="%s" stroke-width="4"/>' % SKIN_SH)
    s.append('<path d="M88 184 Q110 206 134 184" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (OUTLINE, OW))
    # arm on the hip
    s.append(limb("M56 238 Q30 274 30 298 Q34 322 64 330", 20, SKIN, SKIN_SH))
    s.append('<path d="M52 333 L60 315" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % OUTLINE)
    s.append('<path d="M52 333 L60 315" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % WHITE)
    s.append(fill("M60 318 Q74 314 78 326 Q80 338 68 340 Q58 338 60 318 Z", SKIN))
    # the blaster, held up beside her face
    gx, gy = 178, 178
    s.append('<g transform="rotate(-12 %s %s)">' % (gx, gy))
    s.append(fill("M164 88 H192 Q198 88 198 96 V176 Q198 184 190 184 H166 Q160 184 160 176 V96 Q160 88 164 88 Z", col("sun")))
    s.append('<rect x="187" y="96" width="7" height="80" rx="3" fill="%s"/>' % shade(col("sun"), 0.22))
    s.append('<path d="M167 98 V150" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % light(col("sun"), 0.6))
    s.append(fill("M168 52 H188 V90 H168 Z", col("teal")))
    s.append(fill("M162 44 H194 Q198 44 198 48 V56 Q198 60 194 60 H162 Q158 60 158 56 V48 Q158 44 162 44 Z", col("coral")))
    s.append('<ellipse cx="178" cy="44" rx="14" ry="5" fill="%s" stroke="%s" stroke-width="%s"/>' % (col("mint"), OUTLINE, OW))
    s.append(fill("M168 70 H188 V76 H168 Z", shade(col("teal"), 0.3)))
    for yy in (112, 128, 144):
        s.append('<circle cx="179" cy="%s" r="4" fill="%s" stroke="%s" stroke-width="2"/>' % (yy, col("coral"), OUTLINE))
    s.append(fill("M166 184 H186 L182 222 H168 Z", col("coral")))
    s.append("</g>")
    # arm raising the blaster
    s.append(limb("M160 236 Q190 262 192 236 Q190 214 178 196", 20, SKIN, SKIN_SH))
    s.append(fill("M166 192 Q170 178 184 180 Q194 186 190 200 Q184 210 172 206 Q162 202 166 192 Z", SKIN))
    s.append('<path d="M172 186 Q178 184 184 188 M170 194 Q178 192 186 196" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % OUTLINE)
    # sleeves over the shoulders
    s.append(fill("M60 194 Q50 220 42 242 Q54 252 68 246 Z", GOWN))
    s.append(fill("M156 190 Q168 212 178 240 Q166 250 154 244 Z", GOWN_SH))
    # head, set a little low on the neck
    s.append('<g transform="translate(0 8)">')
    s.append(fill("M76 116 Q74 72 112 64 Q150 62 154 104 Q158 140 138 156 Q122 166 104 160 Q80 150 76 116 Z", SKIN))
    s.append('<path d="M140 150 Q152 132 152 110" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" opacity="0.8"/>' % SKIN_SH)
    s.append(fill("M74 112 Q64 110 66 124 Q70 136 80 132 Z", SKIN))
    # face: big eyes looking ahead, a grin, cheeks
    for ex, ey, rx in ((108, 112, 8.5), (136, 110, 7.5)):
        s.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="2.5"/>' % (ex, ey, rx, rx * 1.25, WHITE, OUTLINE))
        s.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(ex + 2), f(ey + 1), f(rx * 0.62), PLUM))
        s.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(ex + 3.5), f(ey - 2), f(rx * 0.22), WHITE))
    s.append('<path d="M97 96 Q106 90 116 96 M128 94 Q137 89 146 94" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % PLUM)
    s.append('<path d="M124 118 Q128 126 122 128" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>' % SKIN_SH)
    s.append(fill("M108 136 Q124 140 140 133 Q138 150 124 152 Q110 150 108 136 Z", PLUM))
    s.append('<path d="M111 138 Q124 142 137 136 L136 140 Q124 145 112 141 Z" fill="%s"/>' % WHITE)
    s.append('<path d="M116 148 Q124 144 132 148 Q126 152 118 150 Z" fill="%s"/>' % col("coral"))
    s.append('<ellipse cx="99" cy="132" rx="7" ry="4" fill="%s" opacity="0.5"/>' % col("coral"))
    s.append('<ellipse cx="148" cy="128" rx="5" ry="3.5" fill="%s" opacity="0.5"/>' % col("coral"))
    # bangs sweeping back with the wind
    bangs = ("M72 110 Q66 70 100 58 Q132 48 152 72 Q160 86 156 104 Q146 86 128 82 Q134 92 132 100 "
             "Q118 84 98 88 Q104 96 100 104 Q92 96 84 98 Q78 104 72 110 Z")
    s.append(fill(bangs, HAIR))
    s.append('<path d="M92 68 Q114 58 138 66" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % HAIR_HI)
    # a ribbon of hair band
    s.append('<path d="M82 80 Q116 58 150 80" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % col("sun"))
    s.append("</g>")
    return doc(w, h, "".join(s))


# ---------------------------------------------------------------- other games

def app_icon(cx, cy, size, color, kind, uid):
    half = size / 2.0
    s = ['<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (rrect_path(cx - half, cy - half + 5, size, size, 24), shade(color, 0.4), OUTLINE, OW)]
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (rrect_path(cx - half, cy - half, size, size, 24), color, OUTLINE, OW))
    s.append('<path d="M%s %s H%s" stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.7"/>' % (f(cx - half + 18), f(cy - half + 10), f(cx), light(color, 0.5)))
    g = '<g transform="translate(%s %s)">' % (f(cx), f(cy))
    if kind == "rocket":
        g += fill("M0 -34 Q18 -18 14 14 H-14 Q-18 -18 0 -34 Z", WHITE)
        g += fill("M-14 0 L-26 20 L-13 16 Z", col("coral")) + fill("M14 0 L26 20 L13 16 Z", col("coral"))
        g += '<circle cx="0" cy="-8" r="7" fill="%s" stroke="%s" stroke-width="3"/>' % (col("sky"), OUTLINE)
        g += fill("M-8 16 H8 L4 30 Q0 36 -4 30 Z", col("sun"))
    elif kind == "ball":
        g += '<circle cx="0" cy="0" r="28" fill="%s" stroke="%s" stroke-width="3"/>' % (WHITE, OUTLINE)
        g += '<polygon points="%s" fill="%s"/>' % (pts(star_points(0, 0, 11, 11, n=5)), PLUM)
        for a in range(5):
            import math
            x, y = 22 * math.cos(math.radians(a * 72 - 90)), 22 * math.sin(math.radians(a * 72 - 90))
            g += '<circle cx="%s" cy="%s" r="5.5" fill="%s"/>' % (f(x), f(y), PLUM)
    elif kind == "crown":
        g += fill("M-28 16 L-30 -16 L-14 0 L0 -24 L14 0 L30 -16 L28 16 Z", col("sun"))
        g += '<rect x="-28" y="12" width="56" height="10" rx="3" fill="%s" stroke="%s" stroke-width="3"/>' % (shade(col("sun"), 0.2), OUTLINE)
        for x in (-14, 0, 14):
            g += '<circle cx="%s" cy="4" r="4" fill="%s" stroke="%s" stroke-width="2"/>' % (x, col("coral"), OUTLINE)
    elif kind == "puzzle":
        d = ("M-24 -24 H-6 Q-10 -36 0 -36 Q10 -36 6 -24 H24 V-6 Q36 -10 36 0 Q36 10 24 6 V24 H-24 Z")
        g += fill(d, col("mint"))
        g += '<path d="M-16 -16 H-4" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % WHITE
    g += "</g>"
    s.append(g)
    return "".join(s)


def other_games(w=800, h=557):
    body, (fx, fy, fw, fh) = frame(8, 22, w - 16, h - 24, uid="og")
    s = [body]
    s.append(ribbon(w / 2, 42, 300, 62, "ogr"))
    s.append(text(w / 2, 38, "MORE GAMES", 46))
    s.append(text(w / 2, 120, "LIKED THE RUN? THERE IS MORE ON THE ROOFTOPS!", 30))
    s.append(text(w / 2, 156, "FRESH GAMES FROM THE SAME TEAM, FREE TO TRY", 22, fill=col("mint")))
    # the lower part is all one big invitation to tap
    s.append(tray(fx + 22, 192, fw - 44, 324, 30))
    icons = (("rocket", col("sky")), ("ball", col("coral")), ("crown", mix(PLUM, "#9b5fe0", 0.6)), ("puzzle", col("teal")))
    for i, (kind, c) in enumerate(icons):
        s.append(app_icon(184 + i * 144, 290 - (8 if i % 2 else 0), 112, c, kind, "ai%d" % i))
    bw, bh = 470, 78
    bx, by = (w - bw) / 2.0, 404
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (rrect_path(bx, by + 7, bw, bh, 39), shade(col("brick"), 0.4), OUTLINE, OW))
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (rrect_path(bx, by, bw, bh, 39), col("brick"), OUTLINE, OW))
    s.append('<path d="M%s %s H%s" stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.6"/>' % (f(bx + 34), f(by + 10), f(bx + 200), light(col("brick"), 0.5)))
    s.append(text(w / 2 - 20, by + bh / 2, "TAP TO SEE ALL OUR GAMES", 40))
    # a pointing hand tapping the button
    hx, hy = bx + bw - 22, by + 52
    hand = ("M0 0 V-30 Q0 -38 7 -38 Q14 -38 14 -30 V-12 Q22 -16 28 -10 Q36 -14 40 -6 Q48 -8 50 2 "
            "V18 Q50 36 34 40 H14 Q2 38 -4 28 L-16 8 Q-20 0 -12 -2 Q-6 -2 0 6 Z")
    s.append('<g transform="translate(%s %s) rotate(-14)">%s' % (f(hx), f(hy), fill(hand, WHITE)))
    s.append('<path d="M14 -10 V6 M28 -10 V6 M40 -4 V8" stroke="%s" stroke-width="2.5" stroke-linecap="round"/></g>' % shade(WHITE, 0.3))
    for r, op in ((16, 0.9), (26, 0.55)):
        s.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="3" opacity="%s"/>'
                 % (f(hx + 6), f(hy - 36), r, col("sun"), op))
    return doc(w, h, "".join(s))


def pictures():
    p = {
        "logo": (552, 355, logo),
        "splash_H": (206, 640, portrait),
        "otherGames": (800, 557, other_games),
    }
    for name, (w, h, board) in SIGNS.items():
        p["splash_btn_" + name] = (w, h, lambda n=name, w=w, h=h, b=board: signpost(n, w, h, b, False))
        p["splash_btn_%sHover" % name] = (w, h, lambda n=name, w=w, h=h, b=board: signpost(n, w, h, b, True))
    return p
