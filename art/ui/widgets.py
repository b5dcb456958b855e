"""Buttons, icons, stars, the lock, level tiles, the sound toggle, head-up display pieces."""

from svgkit import (OUTLINE, OUTLINE_W, WHITE, PLUM, col, doc, f, light, mix, pts, shade,
                    star_points, text, polar)

OW = OUTLINE_W

# Button faces: saturated enough that a white icon with a plum rim reads at a glance.
FACE = {
    "teal": col("teal"),
    "coral": col("coral"),
    "sun": col("sun"),
    "sky": mix(col("sky"), "#2f7fd0", 0.45),
    "red": mix(col("coral"), "#d9253a", 0.55),
}


def round_face(cx, cy, r, color, lip=5, uid="b"):
    """A round button seen slightly from above: face, its rim below, one shade, one glint."""
    dark = shade(color, 0.38)
    s = []
    s.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
             % (f(cx), f(cy + lip), f(r), dark, OUTLINE, OW))
    s.append('<clipPath id="%s_face"><circle cx="%s" cy="%s" r="%s"/></clipPath>'
             % (uid, f(cx), f(cy), f(r)))
    s.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx), f(cy), f(r), shade(color, 0.16)))
    s.append('<circle cx="%s" cy="%s" r="%s" fill="%s" clip-path="url(#%s_face)"/>'
             % (f(cx - r * 0.07), f(cy - r * 0.1), f(r * 0.97), color, uid))
    # glint along the upper left rim
    a0, a1 = 195, 255
    x0, y0 = polar(cx, cy, r * 0.74, a0)
    x1, y1 = polar(cx, cy, r * 0.74, a1)
    s.append('<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="%s" stroke-width="%s" '
             'stroke-linecap="round" opacity="0.85"/>'
             % (f(x0), f(y0), f(r * 0.74), f(r * 0.74), f(x1), f(y1), light(color, 0.6), f(r * 0.13)))
    s.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"/>'
             % (f(cx), f(cy), f(r), OUTLINE, OW))
    return "".join(s)


def icon_group(cx, cy, scale, shapes):
    """White icon with a plum rim: shapes are drawn twice, rim first, from one path list."""
    rim = []
    top = []
    for kind, attrs in shapes:
        if kind == "stroke":
            d, w = attrs
            rim.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" '
                       'stroke-linecap="round" stroke-linejoin="round"/>' % (d, OUTLINE, f(w + 2 * OW / scale)))
            top.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" '
                       'stroke-linecap="round" stroke-linejoin="round"/>' % (d, WHITE, f(w)))
        else:
            d = attrs
            rim.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                       % (d, OUTLINE, OUTLINE, f(2 * OW / scale)))
            top.append('<path d="%s" fill="%s"/>' % (d, WHITE))
    return ('<g transform="translate(%s %s) scale(%s)">%s%s</g>'
            % (f(cx), f(cy), f(scale), "".join(rim), "".join(top)))


def rrect_path(x, y, w, h, r):
    return ("M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s V%s "
            "A%s %s 0 0 1 %s %s Z" % (f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r),
                                      f(y + h - r), f(r), f(r), f(x + w - r), f(y + h), f(x + r),
                                      f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r),
                                      f(x + r), f(y)))


ICONS = {
    "pause": [("fill", rrect_path(-15, -17, 10, 34, 3)), ("fill", rrect_path(5, -17, 10, 34, 3))],
    "play": [("stroke", ("M-9 -15 L15 0 L-9 15 Z", 6)), ("fill", "M-9 -15 L15 0 L-9 15 Z")],
    "reload": None,
    "menu": [("fill", rrect_path(-19 + c * 14, -13 + r * 14, 10, 10, 2.5))
             for r in range(2) for c in range(3)],
    "next": [("stroke", ("M-16 -7 H1 V-16 L18 0 L1 16 V7 H-16 Z", 3)),
             ("fill", "M-16 -7 H1 V-16 L18 0 L1 16 V7 H-16 Z")],
    "home": [("stroke", ("M0 -18 L19 -1 H13 V16 H4 V6 H-4 V16 H-13 V-1 H-19 Z", 3)),
             ("fill", "M0 -18 L19 -1 H13 V16 H4 V6 H-4 V16 H-13 V-1 H-19 Z")],
    "ok": [("stroke", ("M-15 1 L-5 12 L15 -11", 9))],
    "quit": [("stroke", ("M-12 -12 L12 12 M12 -12 L-12 12", 9))],
    "jump": [("stroke", ("M-14 2 L0 -12 L14 2", 8)), ("stroke", ("M-14 15 L0 1 L14 15", 8))],
    "gun": [("stroke", ("M-21 -9 H9 L13 -5 H22 V3 H13 L9 6 H-2 L-6 17 H-15 L-12 6 H-21 Z", 3)),
            ("fill", "M-21 -9 H9 L13 -5 H22 V3 H13 L9 6 H-2 L-6 17 H-15 L-12 6 H-21 Z")],
}


def _reload_icon():
    import math
    r = 14.0
    a0, a1 = math.radians(25), math.radians(-62)
    start = (r * math.cos(a0), r * math.sin(a0))
    end = (r * math.cos(a1), r * math.sin(a1))
    t = (-math.sin(a1), math.cos(a1))
    n = (math.cos(a1), math.sin(a1))
    tip = (end[0] + 11 * t[0], end[1] + 11 * t[1])
    b1 = (end[0] - 2 * t[0] + 10 * n[0], end[1] - 2 * t[1] + 10 * n[1])
    b2 = (end[0] - 2 * t[0] - 10 * n[0], end[1] - 2 * t[1] - 10 * n[1])
    arc = "M%s %s A%s %s 0 1 1 %s %s" % (f(start[0]), f(start[1]), f(r), f(r), f(end[0]), f(end[1]))
    head = "M%s %s L%s %s L%s %s Z" % (f(tip[0]), f(tip[1]), f(b1[0]), f(b1[1]), f(b2[0]), f(b2[1]))
    return [("stroke", (arc, 8)), ("fill", head)]


ICONS["reload"] = _reload_icon()


def round_button(w, h, color, icon, icon_scale=1.0, lip=None, uid="b"):
    lip = lip if lip is not None else max(4, h - w + 1)
    r = min(w / 2.0, (h - lip) / 2.0) - OW / 2.0 - 0.5
    cx = w / 2.0
    cy = r + OW / 2.0 + 0.5
    body = round_face(cx, cy, r, FACE.get(color, color), lip=lip, uid=uid)
    if icon:
        extra = ""
        if icon == "gun":
            # the blaster's glowing muzzle
            extra = ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
                     % (f(cx + 22 * r / 42 * icon_scale + 4), f(cy - 1), f(4.5), col("sun"), OUTLINE, 2))
        body += icon_group(cx, cy, r / 42.0 * icon_scale, ICONS[icon]) + extra
    return doc(w, h, body)


def red_button(w, h, pressed):
    """The close button's plate: a red disc, pushed into its rim while held."""
    lip = 5
    r = min(w / 2.0, (h - lip) / 2.0) - OW / 2.0 - 0.5
    cx = w / 2.0
    cy = r + OW / 2.0 + 0.5
    color = FACE["red"]
    if pressed:
        return doc(w, h, round_face(cx, cy + lip - 1, r, shade(color, 0.18), lip=1, uid="p"))
    return doc(w, h, round_face(cx, cy, r, color, lip=lip, uid="r"))


def quit_icon(w, h):
    lip = 5
    r = min(w / 2.0, (h - lip) / 2.0) - OW / 2.0 - 0.5
    return doc(w, h, icon_group(w / 2.0, r + OW / 2.0 + 0.5, r / 42.0, ICONS["quit"]))


def star_shape(cx, cy, r, fill=None, uid="s", glow=True, ow=None):
    fill = fill or col("sun")
    ow = ow or OW
    outer = star_points(cx, cy, r, r * 0.5)
    s = ['<clipPath id="%s_c"><polygon points="%s"/></clipPath>' % (uid, pts(outer))]
    s.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
             % (pts(outer), fill, OUTLINE, f(ow * 2)))
    # shade: the lower right half of the star, cut along a line from upper right to lower left
    s.append('<polygon points="%s" fill="%s" clip-path="url(#%s_c)"/>'
             % (pts([(cx + r * 1.2, cy - r * 0.5), (cx + r * 1.2, cy + r * 1.2),
                     (cx - r * 0.3, cy + r * 1.2), (cx, cy + r * 0.1)]), shade(fill, 0.22), uid))
    if glow:
        s.append('<path d="M%s %s L%s %s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
                 % (f(cx - r * 0.32), f(cy - r * 0.2), f(cx - r * 0.08), f(cy - r * 0.52),
                    light(fill, 0.75), f(r * 0.13)))
    s.append('<polygon points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
             % (pts(outer), OUTLINE, f(ow)))
    return "".join(s)


def star_image(w, h, uid):
    ow = OW if w >= 50 else 2.0
    # the small star keeps a margin, so that on its tile's tray it sits clear of the tray's edges
    r = min(w, h * 1.05) / 2.0 - ow - (1 if w >= 50 else 2.5)
    return doc(w, h, star_shape(w / 2.0, h / 2.0 + r * 0.07, r, uid=uid, ow=ow))


def lock_image(w, h):
    cx = w / 2.0
    body_top = h * 0.42
    shackle = col("mint")
    s = []
    sw = w * 0.16
    x0, x1 = cx - w * 0.25, cx + w * 0.25
    top = OW + sw / 2 + 1
    d = "M%s %s V%s A%s %s 0 0 1 %s %s V%s" % (f(x0), f(body_top + 4), f(top + w * 0.25),
                                               f(w * 0.25), f(w * 0.25), f(x1), f(top + w * 0.25),
                                               f(body_top + 4))
    s.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (d, OUTLINE, f(sw + 2 * OW)))
    s.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (d, shade(shackle, 0.3), f(sw)))
    s.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" transform="translate(-1.5 -1)"/>'
             % (d, shackle, f(sw * 0.45)))
    bx, by, bw, bh = OW, body_top, w - 2 * OW, h - body_top - OW
    body = col("sun")
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
             % (rrect_path(bx, by, bw, bh, 7), shade(body, 0.2), OUTLINE, OW))
    s.append('<path d="%s" fill="%s"/>' % (rrect_path(bx + 1.5, by + 1.5, bw - 7, bh - 8, 6), body))
    s.append('<path d="%s" fill="%s"/>' % (rrect_path(bx + 5, by + 4, bw * 0.35, 4, 2), light(body, 0.6)))
    ky = by + bh * 0.45
    s.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx), f(ky), f(w * 0.09), PLUM))
    s.append('<path d="M%s %s L%s %s H%s Z" fill="%s"/>'
             % (f(cx - w * 0.05), f(ky), f(cx - w * 0.08), f(ky + bh * 0.32), f(cx + w * 0.08), PLUM))
    s.append('<path d="M%s %s L%s %s Z" fill="%s"/>' % (f(cx + w * 0.05), f(ky), f(cx + w * 0.08),
                                                          f(ky + bh * 0.32), PLUM))
    return doc(w, h, "".join(s))


TILE_FACE = mix(col("coral"), col("brick"), 0.55)


def level_tile(w, h):
    """A thumb-sized tile: the number stands above the middle, the stars on a tray at the foot."""
    lip = 6
    face = TILE_FACE
    s = []
    x, y, tw, th = OW / 2 + 0.5, OW / 2 + 0.5, w - OW - 1, h - OW - 1 - lip
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
             % (rrect_path(x, y + lip, tw, th, 22), shade(face, 0.4), OUTLINE, OW))
    s.append('<clipPath id="tface"><path d="%s"/></clipPath>' % rrect_path(x, y, tw, th, 22))
    s.append('<path d="%s" fill="%s"/>' % (rrect_path(x, y, tw, th, 22), shade(face, 0.14)))
    s.append('<path d="%s" fill="%s" clip-path="url(#tface)"/>'
             % (rrect_path(x - 4, y - 4, tw - 2, th - 3, 22), face))
    # star tray along the lower edge, centred on the row of stars the grid lays 111 below the top
    tray_h = 35
    s.append('<path d="%s" fill="%s"/>' % (rrect_path(x + 10, h * 0.79 - tray_h / 2, tw - 20, tray_h, 13),
                                           shade(face, 0.42)))
    # three sockets pressed into the tray where the grid lays the stars: a locked level shows
    # them empty, an open one fills them
    socket = shade(face, 0.58)
    for i in (1, 2, 3):
        points = pts(star_points(w * i / 4.0, 112.4, 12.5, 6.25))
        s.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
                 % (points, socket, socket))
    # glint
    s.append('<path d="M%s %s H%s" stroke="%s" stroke-width="6" stroke-linecap="round" opacity="0.8"/>'
             % (f(x + 20), f(y + 10), f(x + tw * 0.45), light(face, 0.55)))
    s.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>'
             % (rrect_path(x, y, tw, th, 22), OUTLINE, OW))
    return doc(w, h, "".join(s))


def page_arrow(w, h, direction):
    """A chunky arrow button; direction -1 points left, +1 right."""
    face = col("sun")
    lip = 6
    hh = h - lip - OW - 2
    top = OW / 2 + 1
    # arrow pointing right within the box, mirrored for left
    d = ("M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z"
         % (f(6), f(top + hh * 0.12), f(w - 10), f(top + hh * 0.42),
            f(w - 2), f(top + hh * 0.5), f(w - 10), f(top + hh * 0.58),
            f(6), f(top + hh * 0.88), f(1.5), f(top + hh * 0.5 + 0.0), f(6), f(top + hh * 0.12)))
    # simpler, rounder head: a rounded triangle
    tri = [(OW + 2, top + 2), (w - OW - 2, top + hh / 2), (OW + 2, top + hh - 2)]
    d = "M%s %s L%s %s L%s %s Z" % (f(tri[0][0]), f(tri[0][1]), f(tri[1][0]), f(tri[1][1]),
                                    f(tri[2][0]), f(tri[2][1]))
    inner = "M%s %s L%s %s L%s %s Z" % (f(tri[0][0] + 3), f(tri[0][1] + 5), f(tri[1][0] - 8),
                                        f(tri[1][1] - 1), f(tri[2][0] + 3), f(tri[2][1] - 9))
    g = []
    g.append('<path d="%s" transform="translate(0 %s)" fill="%s" stroke="%s" stroke-width="%s" '
             'stroke-linejoin="round"/>' % (d, lip, shade(face, 0.38), OUTLINE, OW * 2 + 6))
    g.append('<path d="%s" transform="translate(0 %s)" fill="%s" stroke="%s" stroke-width="6" '
             'stroke-linejoin="round"/>' % (d, lip, shade(face, 0.38), shade(face, 0.38)))
    g.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
             % (d, OUTLINE, OUTLINE, OW * 2 + 6))
    g.append('<path d="%s" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
             % (d, shade(face, 0.15), shade(face, 0.15)))
    g.append('<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
             % (inner, face, face))
    g.append('<path d="M%s %s L%s %s" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
             % (f(tri[0][0] + 6), f(tri[0][1] + 14), f(tri[0][0] + 6), f(tri[0][1] + hh * 0.45),
                light(face, 0.65)))
    body = "".join(g)
    if direction < 0:
        body = '<g transform="translate(%s 0) scale(-1 1)">%s</g>' % (w, body)
    return doc(w, h, body)


def toggle(w, h, on):
    """The sound switch: a track with its knob on the side of the state, the state written in it."""
    lip = 5
    tr_h = h - lip - OW - 1
    x, y = OW / 2 + 0.5, OW / 2 + 0.5
    tw = w - OW - 1
    track = col("teal") if on else mix("#8a7f96", PLUM, 0.1)
    track_text_bg = shade(track, 0.35)
    s = []
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
             % (rrect_path(x, y + lip, tw, tr_h, tr_h / 2), shade(track, 0.5), OUTLINE, OW))
    s.append('<path d="%s" fill="%s"/>' % (rrect_path(x, y, tw, tr_h, tr_h / 2), track_text_bg))
    s.append('<path d="%s" fill="%s"/>' % (rrect_path(x + 4, y + 6, tw - 8, tr_h - 8, (tr_h - 8) / 2),
                                           shade(track, 0.22)))
    s.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>'
             % (rrect_path(x, y, tw, tr_h, tr_h / 2), OUTLINE, OW))
    kr = tr_h / 2 - 5
    kx = (x + tw - kr - 6) if on else (x + kr + 6)
    ky = y + tr_h / 2
    knob = col("cream")
    s.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
             % (f(kx), f(ky + 2), f(kr), shade(knob, 0.35), OUTLINE, OW))
    s.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
             % (f(kx), f(ky), f(kr), knob, OUTLINE, OW))
    s.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(kx + 2), f(ky + 2), f(kr * 0.55),
                                                           mix(knob, col("sun"), 0.35)))
    label = "ON" if on else "OFF"
    tx = (x + (tw - 2 * kr - 12) / 2 + 4) if on else (x + tw - (tw - 2 * kr - 12) / 2 - 4)
    s.append(text(tx, ky, label, 36, WHITE))
    # a tiny speaker sign beside the word
    return doc(w, h, "".join(s))


def pill_shape(cx, cy, length, thick, angle, uid, a=None, b=None):
    """A two-coloured capsule, light from the upper left."""
    a = a or col("coral")
    b = b or col("cream")
    r = thick / 2.0
    half = length / 2.0 - r
    s = ['<g transform="translate(%s %s) rotate(%s)">' % (f(cx), f(cy), f(angle))]
    s.append('<clipPath id="%s"><rect x="%s" y="%s" width="%s" height="%s" rx="%s"/></clipPath>'
             % (uid, f(-half - r), f(-r), f(length), f(thick), f(r)))
    s.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>'
             % (f(-half - r), f(-r), f(length), f(thick), f(r), b))
    s.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" clip-path="url(#%s)"/>'
             % (f(-half - r - 2), f(-r - 2), f(half + r + 2), f(thick + 4), a, uid))
    # shade band along the lower side
    s.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" opacity="0.9" clip-path="url(#%s)"/>'
             % (f(-half - r - 2), f(r * 0.35), f(length + 4), f(r), PLUM, uid))
    s.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" clip-path="url(#%s)"/>'
             % (f(-half - r - 2), f(r * 0.35), f(half + r + 2), f(r), shade(a, 0.3), uid))
    s.append('<rect x="0" y="%s" width="%s" height="%s" fill="%s" clip-path="url(#%s)"/>'
             % (f(r * 0.35), f(half + r + 2), f(r), shade(b, 0.2), uid))
    # highlight
    s.append('<path d="M%s %s H%s" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.9"/>'
             % (f(-half + r * 0.1), f(-r * 0.45), f(-half * 0.15), light(a, 0.7), f(r * 0.32)))
    s.append('<path d="M0 %s V%s" stroke="%s" stroke-width="%s"/>' % (f(-r), f(r), OUTLINE, f(OW * 0.8)))
    s.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="none" stroke="%s" stroke-width="%s"/>'
             % (f(-half - r), f(-r), f(length), f(thick), f(r), OUTLINE, OW))
    s.append("</g>")
    return "".join(s)


def pill_image(w, h):
    return doc(w, h, pill_shape(w / 2.0, h / 2.0, 62, 28, -24, "pl"))


def bullet(w, h):
    """The toy blaster's shot: a hot round bolt flying right, trailing a tapered coral flame."""
    s = []
    cy = h / 2.0
    r = h / 2.0 - 1.5
    cx = w - r - 1.5
    # the tail: a coral flame with a sun-yellow heart, both tapering to a point behind the bolt
    s.append('<path d="M0.5 %s Q%s %s %s %s L%s %s Q%s %s 0.5 %s Z" fill="%s"/>'
             % (f(cy), f(cx - r * 1.6), f(cy - r * 0.95), f(cx), f(cy - r * 0.95), f(cx), f(cy + r * 0.95),
                f(cx - r * 1.6), f(cy + r * 0.95), f(cy), col("coral")))
    s.append('<path d="M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" fill="%s"/>'
             % (f(w * 0.22), f(cy), f(cx - r * 1.2), f(cy - r * 0.55), f(cx), f(cy - r * 0.55), f(cx),
                f(cy + r * 0.55), f(cx - r * 1.2), f(cy + r * 0.55), f(w * 0.22), f(cy), col("sun")))
    # the bolt: sun yellow in a plum rim, its upper left lit, a white-hot core
    s.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="2"/>'
             % (f(cx), f(cy), f(r), col("sun"), OUTLINE))
    s.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx - r * 0.22), f(cy - r * 0.22), f(r * 0.45), "#fffbe0"))
    return doc(w, h, "".join(s))


def touch_zone(w, h):
    """Marks the area that takes touches; the game shows it at alpha 0, a designer at full."""
    s = ['<rect x="3" y="3" width="%s" height="%s" rx="24" fill="%s" fill-opacity="0.18" stroke="%s" '
         'stroke-width="4" stroke-dasharray="14 10" stroke-opacity="0.6"/>' % (w - 6, h - 6, WHITE, WHITE)]
    s.append('<circle cx="%s" cy="%s" r="34" fill="%s" fill-opacity="0.25"/>' % (w / 2, h / 2, WHITE))
    s.append('<circle cx="%s" cy="%s" r="18" fill="%s" fill-opacity="0.45"/>' % (w / 2, h / 2, WHITE))
    return doc(w, h, "".join(s))


def hud_panel(w, h, kind):
    """A badge on the left and a dark plate in which the game writes the count."""
    s = []
    plate = mix(PLUM, "#000000", 0.1)
    outline = rrect_path(30, 1.5, 104, 33, 14)
    # a pale halo outside the rim keeps the plate apart from a dark dusk sky
    s.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" opacity="0.45"/>'
             % (outline, col("cream"), f(OW + 3)))
    s.append('<path d="%s" fill="%s" fill-opacity="0.9" stroke="%s" stroke-width="%s"/>'
             % (outline, plate, OUTLINE, OW))
    # one glint along the upper right corner, clear of the count the game writes in the middle
    s.append('<path d="M116 6 Q128 6 129.5 15" fill="none" stroke="%s" stroke-width="3" '
             'stroke-linecap="round" opacity="0.4"/>' % light(plate, 0.7))
    cx, cy, r = 27, 26, 23.5
    face = col("teal") if kind == "coin" else col("coral")
    s.append(round_face(cx, cy, r, face, lip=3, uid=kind))
    if kind == "coin":
        s.append(pill_shape(cx, cy - 1, 34, 16, -35, "hp"))
    else:
        heart = ("M0 10 C-14 2 -17 -6 -13 -11 C-9 -16 -2 -14 0 -8 C2 -14 9 -16 13 -11 "
                 "C17 -6 14 2 0 10 Z")
        s.append('<g transform="translate(%s %s) scale(1.15)">'
                 '<path d="%s" fill="%s" stroke="%s" stroke-width="2.6" stroke-linejoin="round"/>'
                 '<path d="M-9 -7 Q-7 -11 -4 -10" stroke="%s" stroke-width="2.6" fill="none" '
                 'stroke-linecap="round"/></g>'
                 % (cx, cy, heart, WHITE, OUTLINE, col("coral")))
    return doc(w, h, "".join(s))
