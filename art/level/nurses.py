"""The four nurse sprite sheets, posed with the figure rig.

Each sheet holds 20 frames in 10 columns and 2 rows, with a 2-pixel margin and 2-pixel gaps.
Frames 1-16 (columns 0-7, top then bottom in each column) are a looping walk; frames 17-20
(column 8 top, column 9 top, column 8 bottom, column 9 bottom) topple the nurse onto her back.
Every nurse faces right with her feet on the frame's lower edge.
"""

import math

from svgkit import P, PLUM, Doc, mix, shade_of, light_of, rect
from rig import Figure, down, rot, OUT

FRAMES = 20
COLS, ROWS = 10, 2


def cell(frame):
    """Column and row of a frame number (1-based) in the sheet."""
    if frame <= 16:
        return (frame - 1) // 2, (frame - 1) % 2
    return {17: (8, 0), 18: (9, 0), 19: (8, 1), 20: (9, 1)}[frame]


def sheet_size(fw, fh):
    return 2 + (fw + 2) * COLS, 2 + (fh + 2) * ROWS


# --- characters -------------------------------------------------------------------------------

CHARACTERS = {
    "nurseboy01": dict(
        frame=(179, 120), scale=1.0, width=1.0, skin=P["skin2"], hair=P["hair_dark"], hairstyle="short",
        top=P["teal"], legs=shade_of(P["teal"], 0.12), shoes="#ffffff", moustache=True, prop="syringe"),
    "nurseboy02": dict(
        frame=(180, 121), scale=1.04, width=1.22, skin=P["skin3"], hair=P["hair_dark"], hairstyle="cap",
        top=mix(P["sky"], P["plum"], 0.22), legs=mix(P["sky"], P["plum"], 0.32), shoes=P["sun"], glasses=True,
        cap=P["coral"], belly=True),
    "nursegirl01": dict(
        frame=(168, 122), scale=0.98, width=0.95, skin=P["skin1"], hair=P["hair_blond"], hairstyle="bun",
        top=mix("#ffffff", P["mint"], 0.55), legs=mix("#ffffff", P["steel"], 0.12), shoes=P["coral"], dress=True,
        nursecap=True),
    "nursegirl02": dict(
        frame=(167, 120), scale=0.97, width=0.95, skin=P["skin2"], hair=P["hair_brown"], hairstyle="ponytail",
        top=P["coral"], legs=shade_of(P["coral"], 0.15), shoes="#ffffff", stethoscope=True),
}


# --- poses ------------------------------------------------------------------------------------

def walk_pose(t):
    s, c = math.sin(2 * math.pi * t), math.cos(2 * math.pi * t)
    return dict(
        turn=0, lean=5 + 1.5 * math.cos(4 * math.pi * t), head=-2 + 1.5 * math.cos(4 * math.pi * t + 0.6),
        thighN=24 * s, kneeN=6 + 42 * max(0.0, c) ** 2,
        thighF=-24 * s, kneeF=6 + 42 * max(0.0, -c) ** 2,
        shN=-30 * s, elN=22 + 28 * max(0.0, -s), shF=30 * s, elF=22 + 28 * max(0.0, s),
        swing=14 * math.sin(2 * math.pi * (2 * t) + 1.2), face="stern", t=t)


DIE = [
    dict(turn=0, lean=-7, head=-8, thighN=6, kneeN=8, thighF=-6, kneeF=6, shN=35, elN=85, shF=-150, elF=-20,
         swing=-20, face="shock", prop_at=(0.85, 70, -70)),
    dict(turn=-30, lean=-6, head=-4, thighN=38, kneeN=28, thighF=10, kneeF=10, shN=70, elN=50, shF=-140, elF=30,
         swing=-30, face="shock", prop_at=(0.7, 100, 40)),
    dict(turn=-64, lean=-3, head=4, thighN=44, kneeN=18, thighF=24, kneeF=20, shN=62, elN=35, shF=-165, elF=16,
         swing=-40, face="out", prop_at=(0.78, 50, 150)),
    dict(turn=-90, lean=0, head=6, thighN=26, kneeN=40, thighF=4, kneeF=4, shN=14, elN=40, shF=-12, elF=10,
         swing=-70, face="out", prop_at=(0.72, 0, 0), stars=True),
]


# --- building a figure ------------------------------------------------------------------------

def polar(a, r, c=(0.0, 0.0)):
    return (c[0] + r * math.cos(math.radians(a)), c[1] + r * math.sin(math.radians(a)))


def leg(fig, ch, hip, thigh, knee, far):
    sc = ch["scale"]
    col = shade_of(ch["legs"], 0.2) if far else ch["legs"]
    shoe = shade_of(ch["shoes"], 0.2) if far else ch["shoes"]
    kp = down(thigh, 19.5 * sc, hip)
    shin = thigh - knee
    ap = down(shin, 18.5 * sc, kp)
    phi = -0.7 * shin
    fig.cap(hip, kp, 6.6, 6.0, col)
    fig.cap(kp, ap, 5.8, 4.6, col)
    c, k = math.cos(math.radians(phi)), math.sin(math.radians(phi))
    sole = [(-4.5, 4.6), (3, 4.7), (11, 4.6), (13, 2), (12, -2.5), (4, -4.2), (-4, -3.8), (-6, 0.5)]
    fig.shape([(ap[0] + x * c - y * k, ap[1] + 2 + x * k + y * c) for x, y in sole], shoe, tag="foot")
    return ap


def arm(fig, ch, sh, ang, elbow, far, hand_open=False):
    sc = ch["scale"]
    skin = shade_of(ch["skin"], 0.18) if far else ch["skin"]
    sleeve = shade_of(ch["top"], 0.2) if far else ch["top"]
    ep = down(ang, 16 * sc, sh)
    hp = down(ang + elbow, 15 * sc, ep)
    fig.cap(sh, ep, 4.6, 4.2, skin)
    fig.cap(ep, hp, 4.2, 3.8, skin)
    fig.circle(hp, 4.6, skin)
    sleeve_end = down(ang, 8 * sc, sh)
    fig.cap(sh, sleeve_end, 6.2, 5.6, sleeve)
    return hp


def torso(fig, ch, lean, height):
    w = ch["width"]
    belly = 2.5 if ch.get("belly") else 0
    pts = [(-11 * w, 5), (11 * w + belly * 0.5, 5), (12 * w + belly, -9), (11 * w + belly * 0.4, -23),
           (8 * w, -height + 3), (3, -height), (-4, -height), (-9 * w, -height + 3), (-11 * w, -17)]
    pts = [rot(p, lean) for p in pts]
    fig.shape(pts, ch["top"])
    # v-neck and pocket
    neck = [rot(p, lean) for p in [(-1, -height + 0.5), (4, -height + 8), (7.5, -height + 1)]]
    fig.line(neck, 1.6, shade_of(ch["top"], 0.45))
    if not ch.get("dress"):
        pk = [rot(p, lean) for p in [(2, -22), (8 * w, -22), (8 * w, -16), (2, -16), (2, -22)]]
        fig.line(pk, 1.4, shade_of(ch["top"], 0.35))


def dress(fig, ch, lean):
    w = ch["width"]
    pts = [(-11.5 * w, -4), (11.5 * w, -4), (15 * w, 16), (-14 * w, 17)]
    pts = [rot(p, lean) for p in pts]
    fig.shape(pts, ch["top"], curved=False)
    belt = [rot(p, lean) for p in [(-11.5 * w, -5), (11.8 * w, -5)]]
    fig.line(belt, 3.4, P["coral"])
    hem = [rot(p, lean) for p in [(-13.6 * w, 14), (14.6 * w, 13)]]
    fig.line(hem, 2, P["coral"])


def head(fig, ch, centre, ang, face, swing):
    r = 13.0
    k = 1.1  # heads a little large, so faces read at play size
    skin = ch["skin"]

    def H(p):
        q = rot((p[0] * k, p[1] * k), ang)
        return (q[0] + centre[0], q[1] + centre[1])

    style = ch["hairstyle"]
    if style == "bun":
        fig.circle(H(polar(-140, r + 1.5)), 6.5 * k, ch["hair"])
    if style == "ponytail":
        base = (-r + 2, -r * 0.45)
        tip = rot((-r - 13, 9), swing, base)
        mid1 = rot((-r - 9, -4), swing * 0.6, base)
        mid2 = rot((-r - 3, 7), swing * 0.6, base)
        fig.shape([H(base), H((base[0], base[1] - 4)), H(mid1), H(tip), H(mid2), H((base[0] + 1, base[1] + 5))], ch["hair"])
        fig.circle(H(base), 2.6 * k, P["sun"], outline=1.6, lift=0, hi=0)
    fig.circle(centre, r * k, skin)
    # nose, ear
    fig.circle(H((r - 0.5, 2.2)), 3.2 * k, skin, outline=2, lift=1, hi=0.8)
    fig.circle(H((-2.5, 1.5)), 3.4 * k, skin, outline=2, lift=1, hi=0)
    # hair
    if style in ("short", "bun", "ponytail"):
        back = -212 if style == "short" else -232
        pts = [polar(a, r + 2.2) for a in range(-32, back - 1, -18)]
        pts += [(-r * 0.62, r * 0.12) if style == "short" else (-r * 0.5, r * 0.35), (-r * 0.3, -r * 0.1), (r * 0.2, -r * 0.5), (r * 0.62, -r * 0.58)]
        fig.shape([H(p) for p in pts], ch["hair"], outline=2.4)
    elif style == "cap":
        pts = [(r + 1.6, -4.5)] + [polar(a, r + 2.4) for a in range(-22, -200, -22)] + [(-r - 2.2, -1.5), (-2, -5.5)]
        fig.shape([H(p) for p in pts], ch["cap"], outline=2.4)
        for d in ((-4, -9), (3, -10), (-8, -4), (7, -6)):
            fig.circle(H(d), 1.2, light_of(ch["cap"], 0.5), outline=0, lift=0, hi=0)
    if ch.get("nursecap"):
        cap = [(-7, -r - 0.5), (7, -r - 1.5), (5.5, -r - 8.5), (-6.5, -r - 7.5)]
        fig.shape([H(p) for p in cap], "#ffffff", curved=False, outline=2.2)
        cx, cy = -0.5, -r - 4.5
        fig.line([H((cx - 2.6, cy)), H((cx + 2.6, cy))], 1.9, P["coral"])
        fig.line([H((cx, cy - 2.6)), H((cx, cy + 2.6))], 1.9, P["coral"])
    # face
    ex, ey = 5.2, -1.2
    if face == "out":
        for sgn in (1, -1):
            fig.line([H((ex - 2.6, ey - 2.6 * sgn)), H((ex + 2.6, ey + 2.6 * sgn))], 1.8, PLUM)
        fig.line([H((5.5, 7.2)), H((7.5, 6.0)), H((9.5, 7.4)), H((11, 6.2))], 1.5, PLUM, curved=True)
    else:
        big = face == "shock"
        ew, eh = (3.6, 4.4) if big else (3.0, 3.6)
        eye = [H((ex + ew * math.cos(math.radians(a)), ey + eh * math.sin(math.radians(a)))) for a in range(0, 360, 45)]
        fig.shape(eye, "#ffffff", outline=1.3, lift=0, hi=0)
        fig.circle(H((ex + (0.8 if big else 1.3), ey + 0.4)), (1.3 if big else 1.8) * k, PLUM, outline=0, lift=0, hi=0)
        if big:
            fig.line([H((ex - 3, ey - 6.5)), H((ex + 3.5, ey - 7.5))], 1.7, ch["hair"] if ch["hairstyle"] != "cap" else PLUM)
            fig.circle(H((8.5, 7.2)), 2.2, PLUM, outline=0, lift=0, hi=0)
        else:
            fig.line([H((ex - 3, ey - 5.8)), H((ex + 3.5, ey - 4.2))], 1.9, ch["hair"] if ch["hairstyle"] != "cap" else PLUM)
            fig.line([H((5.5, 7.6)), H((8.5, 8.2)), H((11, 6.8))], 1.5, PLUM, curved=True)
    if ch.get("moustache"):
        m = [(6.5, 5.4), (10, 4.6), (13.5, 5.2), (14, 7.4), (10, 7.0), (6.8, 7.8)]
        fig.shape([H(p) for p in m], ch["hair"], outline=1.6, lift=0.8, hi=0.6)
    if ch.get("glasses"):
        rim = [H((ex + 4.2 * math.cos(math.radians(a)), ey + 4.0 * math.sin(math.radians(a)))) for a in range(0, 361, 30)]
        fig.line(rim, 1.7, P["sun"], outlined=True, outline=0.9)
        fig.line([H((ex - 4.2, ey - 0.5)), H((-2, ey - 1.5))], 1.7, P["sun"], outlined=True, outline=0.9)
    if ch.get("cheeks", True):
        fig.circle(H((4, 4.2)), 1.8, mix(skin, P["coral"], 0.45), outline=0, lift=0, hi=0)


def syringe(fig, at, ang, scale=0.8):
    """A big comic syringe; at is the grip (the plunger end), ang its direction in degrees."""
    def S(p):
        q = rot((p[0] * scale, p[1] * scale), ang)
        return (q[0] + at[0], q[1] + at[1])
    fig.shape([S(p) for p in [(-2, -7), (2, -7), (2, 7), (-2, 7)]], P["steel"], curved=False, outline=1.6, lift=0.8, hi=0)
    fig.cap(S((1, 0)), S((8, 0)), 2, 2, P["steel"], outline=1.6, lift=0.8, hi=0)
    fig.shape([S(p) for p in [(8, -6), (32, -6), (32, 6), (8, 6)]], "#eefaff", curved=False, outline=1.8, lift=1.2, hi=0.8)
    fig.shape([S(p) for p in [(18, -4.2), (31, -4.2), (31, 4.2), (18, 4.2)]], P["teal"], curved=False, outline=0, lift=1, hi=0)
    fig.shape([S(p) for p in [(32, -3), (36, -3), (36, 3), (32, 3)]], P["steel"], curved=False, outline=1.6, lift=0.6, hi=0)
    fig.line([S((36, 0)), S((47, 0))], 1.6, "#ffffff", outlined=True, outline=1.1)


def stethoscope(fig, lean, height):
    loop = [rot(p, lean) for p in [(-5, -height + 1.5), (-1, -height + 12), (4, -height + 14), (9, -height + 5)]]
    fig.line(loop, 2.2, P["teal"], curved=True, outlined=True, outline=1.2)
    drop = [rot(p, lean) for p in [(4, -height + 14), (6, -18), (7, -13)]]
    fig.line(drop, 2.2, P["teal"], curved=True, outlined=True, outline=1.2)
    fig.circle(rot((7, -11.5), lean), 3, P["steel"], outline=1.6, lift=0.8, hi=0.6)


def build(ch, pose):
    fig = Figure()
    sc = ch["scale"]
    lean = pose["lean"]
    height = 30 * sc
    hipN, hipF = (1.5, 1), (-1.5, 1)
    sh = rot((-1, -height + 6), lean)
    shF = rot((-4, -height + 6.5), lean)
    neck = rot((1, -height), lean)
    head_ang = lean + pose["head"]
    hc = rot((2, -13.5), head_ang)
    head_c = (neck[0] + hc[0], neck[1] + hc[1])
    prop = ch.get("prop")
    dying = pose.get("face") != "stern"

    # far side first
    arm(fig, ch, shF, pose["shF"], pose["elF"], far=True)
    leg(fig, ch, hipF, pose["thighF"], pose["kneeF"], far=True)
    leg(fig, ch, hipN, pose["thighN"], pose["kneeN"], far=False)
    fig.shape([rot(p, lean) for p in [(-10.5 * ch["width"], -3), (10.5 * ch["width"], -3), (9 * ch["width"], 7), (-9 * ch["width"], 7)]], ch["legs"])
    torso(fig, ch, lean, height)
    if ch.get("dress"):
        dress(fig, ch, lean)
    if ch.get("stethoscope"):
        stethoscope(fig, lean, height)
    fig.cap(neck, rot((1.5, -height - 4), lean), 4, 4, ch["skin"], outline=2)
    head(fig, ch, head_c, head_ang, pose["face"], pose["swing"])

    if prop == "syringe" and not dying:
        # carried out in front, bobbing with the step
        bob = 2.0 * math.cos(4 * math.pi * pose["t"])
        hand = arm(fig, ch, sh, 62 + bob, 58, far=False)
        syringe(fig, (hand[0] - 1, hand[1] + 0.5), -8 + bob)
        fig.circle(hand, 4.6, ch["skin"])
    else:
        arm(fig, ch, sh, pose["shN"], pose["elN"], far=False)
    return fig


def place(fig, fw, fh, mode):
    """Moves a figure into its frame: feet on the lower edge, centred across."""
    if mode == "walk":
        low = fig.lowest("foot")
        dx, dy = fw / 2.0, fh + 0.6 - low  # soles just past the edge, so they sit flat on it
    else:
        x0, y0, x1, y1 = fig.bounds()
        dx, dy = fw / 2.0 - (x0 + x1) / 2.0, fh + 0.6 - y1
    fig.transform(lambda p: (p[0] + dx, p[1] + dy))


def frame_figure(name, frame):
    ch = CHARACTERS[name]
    fw, fh = ch["frame"]
    if frame <= 16:
        pose = walk_pose((frame - 1) / 16.0)
        fig = build(ch, pose)
        place(fig, fw, fh, "walk")
        return fig
    pose = DIE[frame - 17]
    fig = build(ch, pose)
    # topple about the ankles
    fig.transform(lambda p: rot(p, pose["turn"], (0, 39 * ch["scale"])))
    place(fig, fw, fh, "die")
    x0, y0, x1, y1 = fig.bounds()
    if ch.get("prop") == "syringe":
        fx, up, spin = pose["prop_at"]
        syringe(fig, (x0 + (x1 - x0) * fx, fh - 6.5 - up), spin, 0.8)
    if pose.get("stars"):
        hx, hy = x0 + 12, y0 - 2
        for k, (ox, oy) in enumerate(((0, -8), (14, -14), (28, -6))):
            star(fig, (hx + ox, hy + oy), 4.2 if k != 1 else 5)
    return fig


def star(fig, c, r):
    pts = []
    for i in range(10):
        a = -90 + 36 * i
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((c[0] + rr * math.cos(math.radians(a)), c[1] + rr * math.sin(math.radians(a))))
    fig.shape(pts, P["sun"], curved=False, outline=1.6, lift=0.8, hi=0.6, ignore_bounds=True)


def sheet(name):
    fw, fh = CHARACTERS[name]["frame"]
    w, h = sheet_size(fw, fh)
    doc = Doc(w, h)
    for f in range(1, FRAMES + 1):
        c, r = cell(f)
        x, y = 2 + (fw + 2) * c, 2 + (fh + 2) * r
        cid = doc.uid("f")
        doc.defs.append('<clipPath id="%s"><rect x="0" y="0" width="%d" height="%d"/></clipPath>' % (cid, fw, fh))
        sub = Doc(fw, fh)
        sub.n = doc.n
        frame_figure(name, f).write(sub)
        doc.n = sub.n
        doc.defs.extend(sub.defs)
        doc.add('<g transform="translate(%d,%d)"><g clip-path="url(#%s)">%s</g></g>' % (x, y, cid, "".join(sub.body)))
    return w, h, doc.svg()


def all_pieces():
    out = {}
    for name in CHARACTERS:
        w, h, svg = sheet(name)
        out[name] = (w, h, svg)
    return out
