"""The pill: a bright two-colour capsule lying aslant, with a shine and a sparkle."""

import math

from svgkit import P, PLUM, Doc, capsule, poly, shade_of, light_of

W, H = 68, 52


def pill():
    doc = Doc(W, H)
    cx, cy, half, r = 33, 27, 17, 12.5
    a = math.radians(-24)
    ux, uy = math.cos(a), math.sin(a)
    p1 = (cx - ux * half, cy - uy * half)
    p2 = (cx + ux * half, cy + uy * half)
    whole = capsule(p1, p2, r, steps=16)
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (whole, PLUM, PLUM))
    # two halves, each clipped from the whole capsule by the line across its middle
    nx, ny = -uy, ux
    big = 60
    left = poly([(cx + nx * big, cy + ny * big), (cx - nx * big, cy - ny * big),
                 (cx - nx * big - ux * big, cy - ny * big - uy * big), (cx + nx * big - ux * big, cy + ny * big - uy * big)])
    right = poly([(cx + nx * big, cy + ny * big), (cx - nx * big, cy - ny * big),
                  (cx - nx * big + ux * big, cy - ny * big + uy * big), (cx + nx * big + ux * big, cy + ny * big + uy * big)])
    doc.defs.append('<clipPath id="pl"><path d="%s"/></clipPath><clipPath id="pr"><path d="%s"/></clipPath>' % (left, right))
    doc.add('<g clip-path="url(#pl)">%s</g>' % doc.shape(whole, P["coral"], outline=0, lift=3.2, hi=2.2))
    doc.add('<g clip-path="url(#pr)">%s</g>' % doc.shape(whole, P["sun"], outline=0, lift=3.2, hi=2.2, shade=shade_of(P["sun"], 0.22)))
    # the seam between the halves
    doc.add('<path d="M%.2f,%.2f L%.2f,%.2f" stroke="%s" stroke-width="2.4"/>' % (cx + nx * r, cy + ny * r, cx - nx * r, cy - ny * r, PLUM))
    # a long shine along the upper side
    s1 = (cx - ux * 13 - nx * 7, cy - uy * 13 - ny * 7)
    s2 = (cx + ux * 14 - nx * 7, cy + uy * 14 - ny * 7)
    doc.add('<path d="M%.2f,%.2f L%.2f,%.2f" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.85"/>' % (s1 + s2))
    doc.add('<path d="M%.2f,%.2f l0.1,0" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.85"/>' % (cx - ux * 19 - nx * 4.5, cy - uy * 19 - ny * 4.5))
    # sparkle
    sx, sy, k = 59, 8, 6
    star = poly([(sx, sy - k), (sx + 1.6, sy - 1.6), (sx + k, sy), (sx + 1.6, sy + 1.6), (sx, sy + k), (sx - 1.6, sy + 1.6), (sx - k, sy), (sx - 1.6, sy - 1.6)])
    doc.add('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>' % (star, light_of(P["sun"], 0.2)))
    return doc.svg()


def all_pieces():
    return {"antibio": (W, H, pill())}
