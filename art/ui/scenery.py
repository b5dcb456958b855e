"""The six background strips (day and dusk: sky, far and near skyline) and the title's yellow.

Each strip is 960 x 640 and repeats every 960 units: everything is drawn once in a group that
is placed three times, 960 apart, so what leaves one edge comes back at the other.
"""

import random

from svgkit import PLUM, WHITE, col, doc, f, mix, pts, shade, star_points

W, H = 960, 640

MOODS = {
    "day": {
        "sky": [(0, "#2668b8"), (0.22, "#3f8fdc"), (0.5, col("sky")), (0.75, mix(col("sky"), WHITE, 0.45)),
                (1, mix(col("mint"), WHITE, 0.4))],
        "cloud": WHITE, "cloud_shade": mix(col("sky"), WHITE, 0.55), "cloud_far": mix(col("sky"), WHITE, 0.45),
        "far": mix(col("sky"), WHITE, 0.42), "far_win": mix(col("sky"), WHITE, 0.58),
        "near": mix(mix(col("sky"), PLUM, 0.28), "#7d8fa3", 0.35), "near_shade": None,
        "near_win": mix(col("sky"), WHITE, 0.3), "near_lit": mix(col("cream"), col("sky"), 0.2),
        "haze": mix(col("mint"), WHITE, 0.35),
    },
    "dusk": {
        "sky": [(0, "#24184f"), (0.2, "#4a2a74"), (0.42, "#9a3f86"), (0.62, "#e8677a"),
                (0.8, "#ffa768"), (1, "#ffd48a")],
        "cloud": "#f49aa5", "cloud_shade": "#c46a8e", "cloud_far": "#d27f9d",
        "far": "#c77a9c", "far_win": "#e39aae",
        "near": "#5e3d80", "near_shade": None,
        "near_win": "#7a5898", "near_lit": col("sun"),
        "haze": "#ffc08f",
    },
}


def wrap(body, uid):
    """Draws body at -960, 0 and +960."""
    return ('<g id="%s">%s</g><use xlink:href="#%s" x="-960"/><use xlink:href="#%s" x="960"/>'
            % (uid, body, uid, uid))


def gradient(uid, stops, x1=0, y1=0, x2=0, y2=1):
    st = "".join('<stop offset="%s" stop-color="%s"/>' % (f(o), c) for o, c in stops)
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (uid, x1, y1, x2, y2, st))


def cloud(x, y, s, top, under):
    """A flat cloud: a row of puffs on a flat base, its underside one shade darker."""
    puffs = [(-0.9, 0.05, 0.42), (-0.45, -0.22, 0.55), (0.1, -0.38, 0.68), (0.62, -0.12, 0.5),
             (1.0, 0.08, 0.36)]
    g = []
    for px, py, pr in puffs:
        g.append('<circle cx="%s" cy="%s" r="%s"/>' % (f(x + px * s), f(y + py * s), f(pr * s)))
    g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s"/>'
             % (f(x - 1.25 * s), f(y - 0.1 * s), f(2.5 * s), f(0.48 * s), f(0.24 * s)))
    shape = "".join(g)
    return ('<g fill="%s">%s</g><g fill="%s" transform="translate(0 %s)">%s</g><g fill="%s">%s</g>'
            % (under, shape, under, f(-0.0), "", top,
               "".join(g[:-1]) + '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"/>'
               % (f(x - 1.2 * s), f(y - 0.16 * s), f(2.4 * s), f(0.36 * s), f(0.18 * s))))


def sky(mood):
    m = MOODS[mood]
    rng = random.Random(11 if mood == "day" else 23)
    defs = gradient("g", m["sky"])
    s = ['<rect width="%d" height="%d" fill="url(#g)"/>' % (W, H)]
    body = []
    if mood == "dusk":
        # a low sun behind the skylines, with a soft ring
        body.append('<circle cx="610" cy="350" r="150" fill="#ffd9a0" opacity="0.25"/>')
        body.append('<circle cx="610" cy="350" r="112" fill="#ffe6b0" opacity="0.45"/>')
        body.append('<circle cx="610" cy="350" r="88" fill="#fff1c8"/>')
        for i in range(40):
            x, y = rng.uniform(0, W), rng.uniform(40, 170)
            r = rng.choice((1.2, 1.5, 2.0))
            body.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>'
                        % (f(x), f(y), r, WHITE, f(rng.uniform(0.45, 0.9))))
        for x, y in ((120, 90), (820, 60)):
            body.append('<polygon points="%s" fill="%s" opacity="0.9"/>'
                        % (pts(star_points(x, y, 6, 2.2, n=4, rot=0)), WHITE))
        # long thin streaks of cloud
        for (x, y, w) in ((90, 300, 260), (430, 262, 200), (700, 330, 300), (300, 380, 180), (860, 250, 150)):
            body.append('<rect x="%s" y="%s" width="%s" height="14" rx="7" fill="%s" opacity="0.8"/>'
                        % (f(x - w / 2), f(y), f(w), m["cloud"]))
            body.append('<rect x="%s" y="%s" width="%s" height="9" rx="4.5" fill="%s" opacity="0.8"/>'
                        % (f(x - w / 2 + 30), f(y + 12), f(w * 0.7), m["cloud_shade"]))
    else:
        # far, small pale clouds first, then a few big near ones; none high enough to lie under
        # the level's name at the top of the screen
        for (x, y, sz) in ((70, 250, 26), (380, 215, 22), (610, 270, 30), (840, 225, 20)):
            body.append(cloud(x, y, sz, m["cloud_far"], m["cloud_far"]))
        for (x, y, sz) in ((190, 150, 52), (520, 120, 44), (800, 175, 58)):
            body.append(cloud(x, y, sz, m["cloud"], m["cloud_shade"]))
    s.append(wrap("".join(body), "sk"))
    return doc(W, H, "".join(s), defs)


def building(rng, x, w, top, color, win, lit, near, detail):
    """One silhouette; the roof gets a shape that nobody takes for a floor."""
    g = []
    bottom = H + 2
    g.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (f(x), f(top), f(w), f(bottom - top), color))
    kind = detail
    cx = x + w / 2
    if kind == "pitch":
        g.append('<polygon points="%s" fill="%s"/>' % (pts([(x - 3, top + 1), (cx, top - w * 0.32),
                                                             (x + w + 3, top + 1)]), color))
    elif kind == "dome":
        r = w * 0.3
        g.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (f(cx - r - 4), f(top - 12), f(2 * r + 8), 13, color))
        g.append('<path d="M%s %s A%s %s 0 0 1 %s %s Z" fill="%s"/>' % (f(cx - r), f(top - 11), f(r), f(r),
                                                                          f(cx + r), f(top - 11), color))
        g.append('<rect x="%s" y="%s" width="3" height="%s" fill="%s"/>' % (f(cx - 1.5), f(top - 11 - r - 16), 17, color))
    elif kind == "spire":
        g.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (f(x + w * 0.2), f(top - 26), f(w * 0.6), 27, color))
        g.append('<polygon points="%s" fill="%s"/>' % (pts([(x + w * 0.22, top - 25), (cx, top - 25 - w * 0.9),
                                                             (x + w * 0.78, top - 25)]), color))
    elif kind == "tank":
        tx = x + w * rng.uniform(0.25, 0.6)
        g.append('<path d="M%s %s L%s %s M%s %s L%s %s" stroke="%s" stroke-width="3"/>'
                 % (f(tx + 3), f(top), f(tx + 6), f(top - 16), f(tx + 27), f(top), f(tx + 24), f(top - 16), color))
        g.append('<rect x="%s" y="%s" width="30" height="26" rx="4" fill="%s"/>' % (f(tx), f(top - 40), color))
        g.append('<polygon points="%s" fill="%s"/>' % (pts([(tx - 3, top - 39), (tx + 15, top - 54), (tx + 33, top - 39)]), color))
    elif kind == "step":
        g.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (f(x + w * 0.15), f(top - 22), f(w * 0.7), 23, color))
        g.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (f(x + w * 0.32), f(top - 40), f(w * 0.36), 19, color))
        g.append('<rect x="%s" y="%s" width="3" height="40" fill="%s"/>' % (f(cx - 1.5), f(top - 78), color))
    elif kind == "antenna":
        g.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (f(x + w * 0.55), f(top - 16), f(w * 0.3), 17, color))
        g.append('<rect x="%s" y="%s" width="3" height="%s" fill="%s"/>' % (f(x + w * 0.3), f(top - 62), 63, color))
        g.append('<rect x="%s" y="%s" width="16" height="3" fill="%s"/>' % (f(x + w * 0.3 - 6.5), f(top - 48), color))
    elif kind == "slant":
        g.append('<polygon points="%s" fill="%s"/>' % (pts([(x, top + 1), (x, top - w * 0.35), (x + w, top + 1)]), color))
    # windows: columns of small panes, brighter now and then
    if win:
        cols = max(2, int((w - 12) // 16))
        pad = (w - cols * 16) / 2 + 4
        y = top + 14
        row = 0
        while y < H:
            for c in range(cols):
                if rng.random() < (0.82 if near else 0.7):
                    wx = x + pad + c * 16
                    fill = lit if (lit and rng.random() < (0.22 if near else 0.1)) else win
                    g.append('<rect x="%s" y="%s" width="8" height="%s" fill="%s"/>' % (f(wx), f(y), 11 if near else 8, fill))
            y += 22 if near else 18
            row += 1
    if near:
        # light from the upper left: the right-hand face is one shade darker
        g.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" opacity="0.18"/>'
                 % (f(x + w * 0.78), f(top), f(w * 0.22), f(bottom - top), PLUM))
    return "".join(g)


def skyline(mood, near):
    m = MOODS[mood]
    rng = random.Random((5 if near else 3) + (0 if mood == "day" else 100))
    color = m["near"] if near else m["far"]
    win = m["near_win"] if near else m["far_win"]
    lit = m["near_lit"] if near else (None if mood == "day" else "#f7c58a")
    kinds = ["pitch", "dome", "spire", "tank", "step", "antenna", "slant"]
    parts = []
    x = 0.0
    # widths chosen to fill exactly one period
    widths = []
    while x < W:
        w = rng.uniform(70, 130) if near else rng.uniform(50, 100)
        widths.append(w)
        x += w
    scale = W / x
    widths = [w * scale for w in widths]
    x = 0.0
    items = []
    for i, w in enumerate(widths):
        top = rng.uniform(270, 370) if near else rng.uniform(250, 350)
        kind = rng.choice(kinds)
        gap = rng.uniform(6, 18) if near else rng.choice((0, 4, 10, 24))
        items.append((x + gap / 2, w - gap, top, kind))
        x += w
    # a few taller ones behind the row give the skyline rhythm
    back = []
    if not near:
        for i in range(5):
            bx = rng.uniform(0, W)
            bw = rng.uniform(44, 70)
            back.append(building(rng, bx, bw, rng.uniform(200, 240), mix(color, m["haze"], 0.35), None, None,
                                 False, rng.choice(["spire", "antenna", "step"])))
    for bx, bw, top, kind in items:
        parts.append(building(rng, bx, bw, top, color, win, lit, near, kind))
    body = "".join(back) + "".join(parts)
    defs = gradient("hz", [(0, m["haze"]), (1, m["haze"])])
    fade = gradient("fd", [(0, "#000000"), (1, "#000000")])
    # mist rising from the streets: the lower part melts into haze, so a gap reads as a drop
    hz_top, hz_op = (470, 0.92) if near else (380, 0.75)
    mist = ('<linearGradient id="mist" x1="0" y1="%d" x2="0" y2="%d" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="%s" stop-opacity="0"/><stop offset="1" stop-color="%s" '
            'stop-opacity="%s"/></linearGradient>' % (hz_top, H, m["haze"], m["haze"], hz_op))
    s = wrap(body, "row") + '<rect x="0" y="%d" width="%d" height="%d" fill="url(#mist)"/>' % (hz_top, W, H - hz_top)
    return doc(W, H, s, mist)


def yellow():
    """The title's background: a sunburst behind the logo over a warm row of rooftops."""
    sun = col("sun")
    ray = mix(sun, col("cream"), 0.38)
    cx, cy = 480, 220
    s = ['<rect width="%d" height="%d" fill="%s"/>' % (W, H, sun)]
    n = 28
    for i in range(n):
        if i % 2:
            continue
        a0 = i * 360.0 / n
        a1 = (i + 1) * 360.0 / n
        import math
        p = [(cx, cy)]
        for a in (a0, a1):
            p.append((cx + 1400 * math.cos(math.radians(a)), cy + 1400 * math.sin(math.radians(a))))
        s.append('<polygon points="%s" fill="%s"/>' % (pts(p), ray))
    defs = ('<radialGradient id="vg" cx="480" cy="220" r="640" gradientUnits="userSpaceOnUse">'
            '<stop offset="0.35" stop-color="%s" stop-opacity="0"/><stop offset="1" stop-color="%s" '
            'stop-opacity="0.55"/></radialGradient>' % (sun, mix(sun, col("coral"), 0.55)))
    s.append('<rect width="%d" height="%d" fill="url(#vg)"/>' % (W, H))
    rng = random.Random(7)
    far = mix(sun, col("coral"), 0.35)
    near = mix(sun, col("brick"), 0.5)
    x = 0
    while x < W:
        w = rng.uniform(60, 120)
        top = rng.uniform(520, 570)
        s.append(building(rng, x, w - 6, top, far, None, None, False, rng.choice(["pitch", "tank", "antenna", "step"])))
        x += w
    x = -20
    while x < W:
        w = rng.uniform(90, 150)
        top = rng.uniform(580, 605)
        s.append(building(rng, x, w - 4, top, near, mix(near, sun, 0.3), None, False, rng.choice(["flat", "tank", "slant"])))
        x += w
    return doc(W, H, "".join(s), defs)


def pictures():
    p = {"bgYellow": (W, H, yellow)}
    for mood, pre in (("day", "bgA"), ("dusk", "bgB")):
        p[pre + "_01"] = (W, H, lambda m=mood: sky(m))
        p[pre + "_02"] = (W, H, lambda m=mood: skyline(m, False))
        p[pre + "_03"] = (W, H, lambda m=mood: skyline(m, True))
    return p
