"""Panels of one family: a cream frame, a deep teal field, a brick ribbon for the title."""

from svgkit import OUTLINE, OUTLINE_W, PLUM, WHITE, col, doc, f, light, mix, shade, text, star_points, pts
from widgets import rrect_path, pill_shape, star_shape, TILE_FACE

OW = OUTLINE_W
FRAME = col("cream")
FIELD = mix(col("teal"), PLUM, 0.5)
FIELD_LIGHT = mix(col("teal"), PLUM, 0.34)
RIBBON = col("brick")
TRAY = mix(FIELD, PLUM, 0.35)


def stripes(uid, x, y, w, h, r, color, opacity=0.07, step=26):
    s = ['<clipPath id="%s"><path d="%s"/></clipPath><g clip-path="url(#%s)" opacity="%s">'
         % (uid, rrect_path(x, y, w, h, r), uid, opacity)]
    i = -int(h) - step
    while i < w + h:
        s.append('<path d="M%s %s L%s %s" stroke="%s" stroke-width="%s"/>'
                 % (f(x + i), f(y + h), f(x + i + h), f(y), color, f(step * 0.42)))
        i += step
    s.append("</g>")
    return "".join(s)


def frame(x, y, w, h, r=34, lip=8, uid="p"):
    """Frame and field; returns the SVG and the field's box."""
    s = []
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
             % (rrect_path(x, y + lip, w, h - lip, r), shade(FRAME, 0.32), OUTLINE, OW))
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
             % (rrect_path(x, y, w, h - lip, r), FRAME, OUTLINE, OW))
    # frame highlight and shade
    s.append('<path d="M%s %s H%s" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
             % (f(x + r), f(y + 6), f(x + w * 0.45), WHITE))
    b = 15
    fx, fy, fw, fh = x + b, y + b, w - 2 * b, h - lip - 2 * b
    fr = max(8, r - b + 4)
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
             % (rrect_path(fx, fy, fw, fh, fr), FIELD, shade(FRAME, 0.45), 2.5))
    s.append(stripes(uid + "st", fx, fy, fw, fh, fr, WHITE, 0.05))
    # the field lies a little deeper: a shadow under the frame's upper edge
    s.append('<clipPath id="%s_f"><path d="%s"/></clipPath>' % (uid, rrect_path(fx, fy, fw, fh, fr)))
    s.append('<path d="%s" fill="none" stroke="%s" stroke-width="14" opacity="0.35" '
             'clip-path="url(#%s_f)" transform="translate(4 5)"/>'
             % (rrect_path(fx - 4, fy - 4, fw + 4, fh + 4, fr), PLUM, uid))
    return "".join(s), (fx, fy, fw, fh)


def ribbon(cx, cy, w, h, uid="rb", color=None):
    """A title banner with folded tails; the title text is written on its middle."""
    color = color or RIBBON
    s = []
    tail = h * 0.75
    ty = cy - h / 2 + h * 0.22
    dark = shade(color, 0.35)
    for side in (-1, 1):
        x_in = cx + side * (w / 2 - 14)
        x_out = cx + side * (w / 2 + tail)
        notch = cx + side * (w / 2 + tail * 0.55)
        poly = [(x_in, ty), (x_out, ty), (notch, ty + h / 2), (x_out, ty + h), (x_in, ty + h)]
        s.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                 % (pts(poly), dark, OUTLINE, OW))
        fold = [(cx + side * (w / 2 - 14), ty + h), (cx + side * (w / 2), cy + h / 2),
                (cx + side * (w / 2), ty + h)]
        s.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                 % (pts(fold), shade(color, 0.6), OUTLINE, OW))
    s.append('<rect x="%s" y="%s" width="%s" height="%s" rx="6" fill="%s" stroke="%s" stroke-width="%s"/>'
             % (f(cx - w / 2), f(cy - h / 2), f(w), f(h), color, OUTLINE, OW))
    s.append('<rect x="%s" y="%s" width="%s" height="%s" rx="4" fill="%s"/>'
             % (f(cx - w / 2 + 6), f(cy + h / 2 - h * 0.22), f(w - 12), f(h * 0.22 - 4), shade(color, 0.18)))
    s.append('<path d="M%s %s H%s" stroke="%s" stroke-width="4" stroke-linecap="round" opacity="0.7"/>'
             % (f(cx - w / 2 + 14), f(cy - h / 2 + 7), f(cx + w * 0.1), light(color, 0.5)))
    return "".join(s)


def tray(x, y, w, h, r=20):
    return ('<path d="%s" fill="%s"/><path d="%s" fill="none" stroke="%s" stroke-width="3" opacity="0.5"/>'
            % (rrect_path(x, y, w, h, r), TRAY, rrect_path(x, y + 2, w, h - 2, r), PLUM))


def box_pause(w=645, h=366):
    body, (fx, fy, fw, fh) = frame(8, 34, w - 16, h - 36, uid="bp")
    s = [body]
    s.append(tray(fx + 48, 148, fw - 96, 128, 28))
    for x in (162.5, 322.5, 482.5):
        s.append('<ellipse cx="%s" cy="262" rx="40" ry="8" fill="%s" opacity="0.35"/>' % (x, PLUM))
    s.append(text(w / 2, 312, "CATCH YOUR BREATH  -  THE NURSES WILL WAIT", 24, fill=col("mint")))
    for i, x in enumerate((118, 527)):
        s.append(pill_shape(x, 312, 36, 16, -25 if i == 0 else 25, "bpp%d" % i))
    s.append(ribbon(w / 2, 49, 230, 62, "bpr"))
    return doc(w, h, "".join(s))


def box_fin(w=561, h=554):
    body, (fx, fy, fw, fh) = frame(6, 28, w - 12, h - 30, uid="bf")
    s = [body]
    # three star sockets: earned stars land on them
    for i, x in enumerate((164.5, 280.5, 396.5)):
        so = star_points(x, 153, 37, 18.5)
        s.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                 % (pts(so), TRAY, shade(TRAY, 0.3)))
    # the card for the count of pills
    s.append(tray(fx + 40, 196, fw - 80, 162, 26))
    for side, x in ((0, 88), (1, 473)):
        s.append(pill_shape(x, 292, 48, 22, -30 if side == 0 else 30, "bfp%d" % side))
    s.append(tray(fx + 24, 418, fw - 48, 118, 30))
    s.append(ribbon(w / 2, 39, 290, 60, "bfr"))
    return doc(w, h, "".join(s))


def bg_menu(w=628, h=428):
    body, (fx, fy, fw, fh) = frame(6, 28, w - 12, h - 30, uid="bm")
    s = [body]
    s.append(tray(fx + 18, 146, fw - 36, 106, 30))
    # speaker sign beside AUDIO
    sp = ("M-12 -7 H-4 L7 -16 V16 L-4 7 H-12 Z")
    s.append('<g transform="translate(88 196)"><path d="%s" fill="%s" stroke="%s" stroke-width="3" '
             'stroke-linejoin="round"/><path d="M12 -8 Q17 0 12 8 M16 -13 Q24 0 16 13" fill="none" '
             'stroke="%s" stroke-width="3.5" stroke-linecap="round"/></g>' % (sp, WHITE, OUTLINE, WHITE))
    s.append('<ellipse cx="314" cy="402" rx="44" ry="7" fill="%s" opacity="0.35"/>' % PLUM)
    s.append(ribbon(w / 2, 38, 230, 56, "bmr"))
    return doc(w, h, "".join(s))


def box_level(w=780, h=540):
    """Frames the grid of tiles, the two page arrows and the title ribbon of the level choice."""
    body, (fx, fy, fw, fh) = frame(4, 30, w - 8, h - 32, uid="bl")
    s = [body]
    s.append(ribbon(w / 2, 36, 280, 56, "blr"))
    return doc(w, h, "".join(s))
