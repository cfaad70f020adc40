"""Interface art: panels, buttons, icons, prediction symbols, tutorial pieces, effects."""

import math

from PIL import ImageOps

from art_cards import GREEN_BADGE, RED_BADGE, badge, round_base, suit_shape
from draw import (Canvas, Shape, arc_points, blur, intersect, minus, rgrad, rotate_points, shade,
                  star_points, vgrad)

NAVY = "#1F3350"
CREAM_TOP, CREAM_BOTTOM = "#FFFAF0", "#F5E6CA"
GOLD = "#FFC43D"
BUTTON_COLOURS = {
    "green": "#3FAE3A",
    "orange": "#F58A0B",
    "blue": "#1F80E0",
    "teal": "#16A091",
    "red": "#E0393A",
    "purple": "#8E47D6",
    "white": "#E8E1D3",
}
DISABLED = "#A3AAB2"


# ---------------------------------------------------------------- shared looks

def sticker(size, shape, stops, outline="#FFFFFF", width=5.0, gloss=0.22, shadow=0.35, design=100.0):
    """A filled shape with an outline ring, a top gloss and a soft drop shadow."""
    c = Canvas(size, size)
    k = size / design
    ring = c.shape(shape, grow=width * k, k=k)
    c.shadow(ring, 2.5 * k, 0, 3 * k, opacity=shadow)
    c.paint(ring, outline)
    body = c.shape(shape, k=k)
    box = body.getbbox() or (0, 0, 1, 1)
    top, bottom = box[1] / 4, box[3] / 4  # SS px -> output px
    c.paint(body, vgrad(c.size, stops, top, bottom))
    if gloss:
        band = vgrad(c.size, [(0, "#FFFFFFFF"), (1, "#FFFFFF00")], top, top + (bottom - top) * 0.55)
        c.paint(c.shape(shape, grow=-3 * k, k=k), band, gloss)
    return c.result()


def glyph(size, shape, colour="#FFFFFF", shadow=0.3):
    """A flat glyph (white by default so the engine can tint it) with a soft shadow."""
    c = Canvas(size, size)
    k = size / 100.0
    m = c.shape(shape, k=k)
    c.shadow(m, 2 * k, 0, 2.5 * k, opacity=shadow)
    c.paint(m, colour)
    return c.result()


def ring_mask(c, shape, outer, inner, k=1.0):
    """The band between the shape grown by outer and by inner output px."""
    return minus(c.shape(shape, grow=outer, k=k), c.shape(shape, grow=inner, k=k))


def arrow_head(end, direction, length, half_width):
    """Triangle points of an arrow head whose base centre is at end, pointing along direction."""
    dx, dy = direction
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    return [(end[0] + dx * length, end[1] + dy * length), (end[0] - dy * half_width, end[1] + dx * half_width),
            (end[0] + dy * half_width, end[1] - dx * half_width)]


# ---------------------------------------------------------------- buttons

BTN_W, BTN_H, BTN_R, LIP = 200, 120, 34, 10


def button(base, state):
    """A chunky rounded button; 'pressed' sinks the face into its lip."""
    if state == "disabled":
        base = DISABLED
    c = Canvas(BTN_W, BTN_H)
    sink = 7 if state == "pressed" else 0
    m = 4
    whole = Shape().rrect(m, m + sink, BTN_W - m, BTN_H - m, BTN_R)
    face = Shape().rrect(m, m + sink, BTN_W - m, BTN_H - m - LIP + sink * 0.7, BTN_R)
    c.shadow(c.shape(whole), 2.5, 0, 2.5, opacity=0.3 if state != "pressed" else 0.15)
    c.paint(c.shape(whole, grow=1.5), shade(base, -0.55))
    c.paint(c.shape(whole), shade(base, -0.32))
    f = -0.06 if state == "pressed" else 0.0
    top, bottom = m + sink, BTN_H - m - LIP + sink
    c.paint(c.shape(face), vgrad(c.size, [(0, shade(shade(base, 0.32), f)), (1, shade(base, f))], top, bottom))
    if state != "disabled":
        gloss = Shape().rrect(m + 12, top + 5, BTN_W - m - 12, top + (bottom - top) * 0.48, BTN_R - 12)
        c.paint(c.shape(gloss), vgrad(c.size, [(0, "#FFFFFF70"), (1, "#FFFFFF10")], top + 5, top + 30))
    c.paint(ring_mask(c, face, 0, -2), shade(base, 0.45), 0.35)
    return c.result()


def round_button(base, state, size=128):
    if state == "disabled":
        base = DISABLED
    c = Canvas(size, size)
    k = size / 100.0
    sink = 5 if state == "pressed" else 0
    whole = Shape().circle(50, 50 + sink / 2, 44 - sink / 2)
    face = Shape().circle(50, 46 + sink, 42 - sink / 3)
    c.shadow(c.shape(whole, k=k), 2 * k, 0, 2 * k, opacity=0.3)
    c.paint(c.shape(whole, grow=1.5, k=k), shade(base, -0.55))
    c.paint(c.shape(whole, k=k), shade(base, -0.32))
    f = -0.06 if state == "pressed" else 0.0
    c.paint(c.shape(face, k=k), vgrad(c.size, [(0, shade(shade(base, 0.32), f)), (1, shade(base, f))],
                                      4 * k, 88 * k))
    if state != "disabled":
        gloss = intersect(c.shape(face, grow=-5 * k, k=k), c.shape(Shape().circle(50, 14 + sink, 40), k=k))
        c.paint(gloss, "#FFFFFF", 0.28)
    return c.result()


BUTTON_SLICE = [44, 40, 44, 50]


# ---------------------------------------------------------------- panels

def panel_window():
    w = h = 240
    c = Canvas(w, h)
    body = Shape().rrect(12, 8, w - 12, h - 16, 40)
    c.shadow(c.shape(body), 7, 0, 6, opacity=0.45)
    c.paint(c.shape(body), NAVY)
    inner = Shape().rrect(18, 14, w - 18, h - 22, 34)
    c.paint(c.shape(inner), vgrad(c.size, [(0, CREAM_TOP), (1, CREAM_BOTTOM)], 14, h - 22))
    c.paint(ring_mask(c, inner, 0, -3), "#FFFFFF", 0.6)
    return c.result(), [64, 60, 64, 68]


def panel_flat(size, radius, fill, border=None, border_w=2.0, shadow=0.0, pad=0):
    w, h = size
    c = Canvas(w, h)
    body = Shape().rrect(pad, pad, w - pad, h - pad - (pad / 2 if shadow else 0), radius)
    if shadow:
        c.shadow(c.shape(body), pad / 2, 0, pad / 3, opacity=shadow)
    c.paint(c.shape(body), fill)
    if border:
        c.paint(ring_mask(c, body, 0, -border_w), border)
    return c.result()


def panel_header():
    w, h = 200, 100
    c = Canvas(w, h)
    body = Shape().rrect(4, 4, w - 4, h - 6, 30)
    c.shadow(c.shape(body), 2, 0, 3, opacity=0.35)
    c.paint(c.shape(body, grow=1.5), NAVY)
    c.paint(c.shape(body), vgrad(c.size, [(0, "#4AD3C4"), (1, "#128C80")], 4, h - 6))
    c.paint(c.shape(Shape().rrect(14, 9, w - 14, 40, 18)), vgrad(c.size, [(0, "#FFFFFF66"), (1, "#FFFFFF08")], 9, 40))
    return c.result(), [44, 40, 44, 44]


def panel_inset():
    w, h = 128, 80
    c = Canvas(w, h)
    body = Shape().rrect(2, 2, w - 2, h - 2, 24)
    c.paint(c.shape(body), "#0B1626A8")
    c.paint(minus(c.shape(body), blur(c.shape(body, grow=-5).point(lambda v: v), 3)), "#000000", 0.35)
    c.paint(ring_mask(c, body, 0, -1.5), "#FFFFFF", 0.12)
    return c.result(), [32, 32, 32, 32]


def shop_cell(active):
    w, h = 200, 260
    c = Canvas(w, h)
    body = Shape().rrect(10, 8, w - 10, h - 14, 26)
    if active:
        c.paint(blur(c.shape(body, grow=5), 6), "#7CFF8A", 0.8)
    c.shadow(c.shape(body), 5, 0, 4, opacity=0.4)
    c.paint(c.shape(body, grow=2 if not active else 4), "#3FBF4A" if active else NAVY)
    c.paint(c.shape(body), vgrad(c.size, [(0, "#FFFFFF"), (1, "#EFE4D0")], 8, h - 14))
    c.paint(c.shape(body, grow=-8), "#E3D5BC", 0.5)
    return c.result(), [48, 46, 48, 52]


def shop_cell_glow():
    """Laid over a shop cell that has just been received; same frame as shop_cell."""
    w, h = 200, 260
    c = Canvas(w, h)
    body = Shape().rrect(10, 8, w - 10, h - 14, 26)
    inside = c.shape(body, grow=-1)
    c.paint(minus(blur(c.shape(body, grow=6), 6), inside), "#FFD54F")
    c.paint(ring_mask(c, body, 4, -1), "#FFE58A")
    return c.result(), [48, 46, 48, 52]


def ribbon(stops, tail):
    """A title banner with folded ends; the band between the folds stretches."""
    w, h = 600, 160
    c = Canvas(w, h)
    left_tail = Shape().poly([(6, 56), (110, 56), (110, 138), (6, 138), (40, 97)], 3)
    right_tail = Shape().poly([(w - 6, 56), (w - 110, 56), (w - 110, 138), (w - 6, 138), (w - 40, 97)], 3)
    folds = Shape().poly([(70, 118), (110, 118), (110, 138)]).poly([(w - 70, 118), (w - 110, 118), (w - 110, 138)])
    band = Shape().rrect(70, 22, w - 70, 118, 14)
    everything = Shape().extend(left_tail).extend(right_tail).extend(band)
    c.shadow(c.shape(everything), 5, 0, 5, opacity=0.4)
    c.paint(c.shape(everything, grow=3), NAVY)
    c.paint(c.shape(left_tail), vgrad(c.size, [(0, shade(tail, 0.1)), (1, shade(tail, -0.15))], 56, 138))
    c.paint(c.shape(right_tail), vgrad(c.size, [(0, shade(tail, 0.1)), (1, shade(tail, -0.15))], 56, 138))
    c.paint(c.shape(folds), shade(tail, -0.45))
    c.paint(c.shape(band), vgrad(c.size, stops, 22, 118))
    c.paint(c.shape(Shape().rrect(80, 28, w - 80, 62, 10)), vgrad(c.size, [(0, "#FFFFFF70"), (1, "#FFFFFF00")], 28, 62))
    return c.result(), [132, 0, 132, 0]


# ---------------------------------------------------------------- tab bar, progress, toggle

def tabbar_bg():
    w, h = 128, 180
    c = Canvas(w, h)
    body = Shape().rrect(-40, 14, w + 40, h + 40, 40)
    c.paint(blur(c.shape(body), 6), "#000000", 0.35)
    c.paint(c.shape(body), vgrad(c.size, [(0, "#2C4A70"), (1, "#172A44")], 14, h))
    c.paint(minus(c.shape(body), c.shape(body, grow=-3)), "#6F9BD0", 0.6)
    return c.result(), [44, 58, 44, 40]


def tab_button(stops):
    w, h = 200, 150
    c = Canvas(w, h)
    body = Shape().rrect(6, 6, w - 6, h + 40, 34)
    c.shadow(c.shape(body), 3, 0, 2, opacity=0.35)
    c.paint(c.shape(body, grow=2), NAVY)
    c.paint(c.shape(body), vgrad(c.size, stops, 6, h))
    c.paint(c.shape(Shape().rrect(18, 12, w - 18, 50, 20)), vgrad(c.size, [(0, "#FFFFFF60"), (1, "#FFFFFF00")], 12, 50))
    return c.result(), [46, 46, 46, 20]


def radial_light(w, h, colour, strength):
    c = Canvas(w, h)
    c.paint(c.shape(Shape().rrect(0, 0, w, h)),
            rgrad(c.size, w / 2, h / 2, w / 2, [(0, shade(colour, 0)[:3] + (int(255 * strength),)),
                                                 (1, shade(colour, 0)[:3] + (0,))], h / w))
    return c.result()


def pill(w, h, stops, inner_shadow=False, gloss=True, border=None):
    c = Canvas(w, h)
    body = Shape().rrect(2, 2, w - 2, h - 2, h / 2 - 2)
    if border:
        c.paint(c.shape(body, grow=1.5), border)
    c.paint(c.shape(body), vgrad(c.size, stops, 2, h - 2))
    if inner_shadow:
        c.paint(minus(c.shape(body), blur(shift_down(c.shape(body, grow=-3), 3), 2)), "#000000", 0.35)
    if gloss:
        c.paint(c.shape(Shape().rrect(h / 3, 5, w - h / 3, h * 0.45, h / 5)), "#FFFFFF", 0.3)
    return c.result()


def shift_down(mask, dy):
    from draw import shift
    return shift(mask, 0, dy)


def knob(size):
    c = Canvas(size, size)
    k = size / 100.0
    disc = Shape().circle(50, 48, 42)
    c.shadow(c.shape(disc, k=k), 3 * k, 0, 3 * k, opacity=0.4)
    c.paint(c.shape(disc, k=k), vgrad(c.size, [(0, "#FFFFFF"), (1, "#DCD6CC")], 6 * k, 90 * k))
    c.paint(ring_mask(c, disc, 0, -1.5, k), "#B9B0A2", 0.6)
    return c.result()


def spinner(size=128):
    """Twelve dots fading round a circle; rotate it in steps of 30 degrees."""
    c = Canvas(size, size)
    k = size / 100.0
    for i in range(12):
        a = math.radians(-90 + i * 30)
        dot = Shape().circle(50 + 38 * math.cos(a), 50 + 38 * math.sin(a), 4 + 4.5 * (i / 11.0))
        c.paint(c.shape(dot, k=k), "#FFFFFF", 0.25 + 0.75 * i / 11.0)
    return c.result()


# ---------------------------------------------------------------- icon outlines (100-unit box)

def icon_speaker():
    return Shape().poly([(12, 37), (30, 37), (52, 17), (52, 83), (30, 63), (12, 63)], 3)


def icon_shapes():
    s = {}
    waves = Shape().line(arc_points(52, 50, 15, -42, 42, 24), 7).line(arc_points(52, 50, 29, -45, 45, 32), 7)
    s["sound_on"] = icon_speaker().extend(waves)
    s["sound_off"] = icon_speaker().line([(64, 38), (86, 62)], 8).line([(86, 38), (64, 62)], 8)
    note = (Shape().circle(28, 74, 12).circle(70, 66, 12).line([(38, 74), (38, 24)], 7).line([(80, 66), (80, 16)], 7)
            .poly([(35, 18), (83, 8), (83, 24), (35, 34)], 1))
    s["music_on"] = note
    s["music_off"] = (Shape().extend(note).line([(12, 12), (88, 88)], 20, cut=True).line([(14, 14), (86, 86)], 8))
    phone = Shape().rrect(32, 12, 68, 88, 9).rrect(38, 22, 62, 72, 3, cut=True).circle(50, 80, 3.5, cut=True)
    buzz = (Shape().line([(22, 32), (14, 40), (22, 48), (14, 56), (22, 64)], 5)
            .line([(78, 32), (86, 40), (78, 48), (86, 56), (78, 64)], 5))
    s["vibration_on"] = Shape().extend(phone).extend(buzz)
    s["vibration_off"] = Shape().extend(phone).line([(12, 12), (88, 88)], 20, cut=True).line([(14, 14), (86, 86)], 8)
    gear = Shape().circle(50, 50, 31)
    for i in range(8):
        tooth = rotate_points([(43, 8), (57, 8), (59, 26), (41, 26)], i * 45, 50, 50)
        gear.poly(tooth, 2.5)
    s["settings"] = gear.circle(50, 50, 13, cut=True)
    s["shop"] = (Shape().poly([(16, 36), (84, 36), (88, 88), (12, 88)], 5)
                 .line(arc_points(50, 38, 17, 180, 360, 24), 7).circle(36, 50, 4, cut=True).circle(64, 50, 4, cut=True))
    s["home"] = (Shape().poly([(50, 10), (92, 48), (8, 48)], 4).rrect(20, 40, 80, 88, 5)
                 .rrect(42, 60, 58, 88, 3, cut=True))
    s["lock"] = (Shape().line([(32, 52)] + arc_points(50, 38, 18, 180, 360, 24) + [(68, 52)], 9)
                 .rrect(18, 46, 82, 90, 9).circle(50, 63, 7, cut=True).poly([(46, 64), (54, 64), (56, 79), (44, 79)], 1,
                                                                                cut=True))
    s["close"] = Shape().line([(24, 24), (76, 76)], 15).line([(76, 24), (24, 76)], 15)
    s["check"] = Shape().line([(18, 52), (40, 74), (82, 28)], 15)
    s["back"] = Shape().line([(82, 50), (24, 50)], 13).line([(50, 22), (22, 50), (50, 78)], 13)
    end = math.radians(250)
    tip_base = (50 + 30 * math.cos(end), 54 + 30 * math.sin(end))
    s["repeat"] = (Shape().line(arc_points(50, 54, 30, -50, 250, 48), 11)
                   .poly(arrow_head(tip_base, (-math.sin(end), math.cos(end)), 17, 17), 2.5))
    s["play"] = Shape().poly([(26, 12), (88, 50), (26, 88)], 9)
    s["plus"] = Shape().line([(50, 18), (50, 82)], 15).line([(18, 50), (82, 50)], 15)
    s["ad"] = (Shape().rrect(8, 26, 66, 74, 10).poly([(62, 44), (92, 28), (92, 72), (62, 56)], 4)
               .poly([(28, 38), (48, 50), (28, 62)], 2, cut=True))
    s["tap"] = (Shape().circle(50, 50, 12).line(arc_points(50, 50, 26, 0, 360, 48), 5)
                .line(arc_points(50, 50, 40, 0, 360, 64), 3.5))
    s["menu"] = Shape().line([(20, 28), (80, 28)], 11).line([(20, 50), (80, 50)], 11).line([(20, 72), (80, 72)], 11)
    s["info"] = Shape().circle(50, 24, 8).rrect(42, 38, 58, 84, 6)
    return s


def coin(size=96):
    c = Canvas(size, size)
    k = size / 100.0
    disc = round_base(c, k, 44, "#8A5A06", 2, [(0, "#FFD44D"), (1, "#E08E0B")])
    face = Shape().circle(50, 50, 34)
    c.paint(c.shape(face, grow=2 * k, k=k), "#C27A07", 0.9)
    c.paint(c.shape(face, k=k), rgrad(c.size, 42 * k, 38 * k, 46 * k, [(0, "#FFF1A8"), (0.6, "#FFCC3A"), (1, "#F2A516")]))
    star = Shape().poly(star_points(50, 52, 24, 10.5), 1.5)
    c.paint(c.shape(star, k=k, oy=1.5 * k), "#FFF6C8", 0.8)
    c.paint(c.shape(star, k=k), "#D98A08")
    shine = intersect(c.shape(disc, k=k), c.shape(Shape().poly([(10, 40), (40, 10), (52, 10), (10, 52)]), k=k))
    c.paint(shine, "#FFFFFF", 0.35)
    return c.result()


def heart_icon(stops, outline, cracked=False, size=96):
    s = suit_shape("hearts").transformed(0.86, 7, 9)
    if cracked:
        s.line([(50, 20), (42, 40), (56, 52), (46, 70), (50, 86)], 5, cut=True)
    return sticker(size, s, stops, outline, 5)


def gift(size=96):
    c = Canvas(size, size)
    k = size / 100.0
    lid = Shape().rrect(10, 34, 90, 52, 5)
    body = Shape().rrect(16, 50, 84, 92, 6)
    bow = (Shape().poly([(50, 36), (24, 16), (18, 28), (30, 38)], 5)
           .poly([(50, 36), (76, 16), (82, 28), (70, 38)], 5).circle(50, 36, 7))
    whole = Shape().extend(lid).extend(body).extend(bow)
    c.shadow(c.shape(whole, grow=3 * k, k=k), 2 * k, 0, 3 * k, opacity=0.4)
    c.paint(c.shape(whole, grow=3.5 * k, k=k), "#5A1230")
    c.paint(c.shape(body, k=k), vgrad(c.size, [(0, "#FF5E6C"), (1, "#C81E3C")], 50 * k, 92 * k))
    c.paint(c.shape(lid, k=k), vgrad(c.size, [(0, "#FF8A94"), (1, "#E83A50")], 34 * k, 52 * k))
    c.paint(c.shape(Shape().rrect(16, 52, 84, 57, 0), k=k), "#000000", 0.18)
    ribbon_v = Shape().rrect(43, 34, 57, 92, 0)
    c.paint(intersect(c.shape(ribbon_v, k=k), c.shape(Shape().extend(lid).extend(body), k=k)),
            vgrad(c.size, [(0, "#FFE27A"), (1, "#F2A516")], 34 * k, 92 * k))
    c.paint(c.shape(bow, k=k), vgrad(c.size, [(0, "#FFE27A"), (1, "#F2A516")], 16 * k, 40 * k))
    return c.result()


def hand(size=128):
    """A pointing hand, index finger up; rotate it to point elsewhere. Tip at (47%, 4%)."""
    fingers = (Shape().rrect(38, 4, 57, 62, 9.5).rrect(30, 42, 82, 94, 18).rrect(55, 36, 69, 64, 7)
               .rrect(67, 42, 81, 68, 7).poly([(34, 60), (20, 44), (12, 50), (24, 74), (36, 80)], 6))
    c = Canvas(size, size)
    k = size / 100.0
    ring = c.shape(fingers, grow=4 * k, k=k)
    c.shadow(ring, 3 * k, 2 * k, 4 * k, opacity=0.4)
    c.paint(ring, "#263545")
    c.paint(c.shape(fingers, k=k), vgrad(c.size, [(0, "#FFFFFF"), (0.6, "#F4EFE8"), (1, "#D9D0C4")], 4 * k, 94 * k))
    creases = Shape().line([(56.5, 50), (56.5, 62)], 2).line([(68.5, 54), (68.5, 66)], 2).line([(36, 70), (42, 76)], 2)
    c.paint(c.shape(creases, k=k), "#263545", 0.45)
    return c.result()


def arrow_big(size=200):
    """Curved tutorial arrow; its tip points down at (78%, 97%) of the image."""
    s = Shape().line(arc_points(24, 74, 52, 270, 356, 32), 15).poly([(60, 72), (96, 72), (78, 97)], 3)
    return sticker(size, s, [(0, "#FFB74D"), (1, "#F46A0B")], "#FFFFFF", 5)


def arrow_small(size=120):
    """Straight tutorial arrow; its tip points down at (50%, 94%) of the image."""
    s = Shape().poly([(38, 6), (62, 6), (62, 52), (84, 52), (50, 94), (16, 52), (38, 52)], 4)
    return sticker(size, s, [(0, "#FFB74D"), (1, "#F46A0B")], "#FFFFFF", 5)


def choice_arrow(up):
    pts = [(50, 8), (92, 50), (68, 50), (68, 90), (32, 90), (32, 50), (8, 50)]
    if not up:
        pts = [(x, 100 - y) for x, y in pts]
    stops = [(0, "#8BE36B"), (1, "#2E9E3A")] if up else [(0, "#FF8A65"), (1, "#D8342F")]
    return sticker(128, Shape().poly(pts, 6), stops, "#FFFFFF", 6)


def chip(base, edge):
    c = Canvas(128, 128)
    k = 1.28
    disc = round_base(c, k, 45, shade(base, -0.5), 1.5, [(0, shade(base, 0.18)), (1, shade(base, -0.15))], 0.45)
    spots = Shape()
    for i in range(8):
        spots.poly(rotate_points([(44, 5.5), (56, 5.5), (55, 17), (45, 17)], i * 45, 50, 50), 1)
    c.paint(c.shape(spots, k=k), edge)
    inner = Shape().circle(50, 50, 29)
    c.paint(c.shape(inner, grow=3 * k, k=k), edge)
    c.paint(c.shape(inner, k=k), vgrad(c.size, [(0, shade(base, 0.1)), (1, shade(base, -0.2))], 21 * k, 79 * k))
    dashes = Shape()
    for i in range(16):
        dashes.line(arc_points(50, 50, 24, i * 22.5, i * 22.5 + 11, 6), 2.2)
    c.paint(c.shape(dashes, k=k), edge, 0.6)
    gloss = intersect(c.shape(disc, k=k), c.shape(Shape().circle(50, 10, 44), k=k))
    c.paint(gloss, "#FFFFFF", 0.16)
    return c.result()


def suit_icon(suit):
    stops = [(0, "#E53935"), (1, "#B71C1C")] if suit in ("hearts", "diamonds") else [(0, "#4A4A4A"), (1, "#141414")]
    return sticker(128, suit_shape(suit).transformed(0.8, 10, 10), stops, "#FFFFFF", 6, gloss=0.12)


def star(filled, size=96):
    s = Shape().poly(star_points(50, 53, 45, 21), 4)
    if filled:
        return sticker(size, s, [(0, "#FFE46B"), (1, "#FFA000")], "#B86A00", 4)
    return sticker(size, s, [(0, "#3C4A5C"), (1, "#24303F")], "#5E7088", 4, gloss=0.05)


def frame_quad():
    w = h = 128
    c = Canvas(w, h)
    body = Shape().rrect(24, 24, w - 24, h - 24, 16)
    c.paint(minus(blur(c.shape(body, grow=8), 8), c.shape(body)), "#FFE08A", 0.9)
    c.paint(ring_mask(c, body, 5, 0), "#FFFFFF")
    c.paint(ring_mask(c, body, 5, 3), "#FFD54F")
    return c.result(), [44, 44, 44, 44]


def frame_circle():
    size = 256
    c = Canvas(size, size)
    body = Shape().circle(128, 128, 100)
    c.paint(minus(blur(c.shape(body, grow=10), 10), c.shape(body)), "#FFE08A", 0.9)
    c.paint(ring_mask(c, body, 6, 0), "#FFFFFF")
    c.paint(ring_mask(c, body, 6, 3.5), "#FFD54F")
    return c.result()


def text_panel():
    w = h = 160
    c = Canvas(w, h)
    body = Shape().rrect(10, 8, w - 10, h - 14, 34)
    c.shadow(c.shape(body), 5, 0, 4, opacity=0.45)
    c.paint(c.shape(body, grow=4), "#16A091")
    c.paint(c.shape(body), vgrad(c.size, [(0, "#FFFFFF"), (1, "#F1ECE3")], 8, h - 14))
    return c.result(), [54, 52, 54, 58]


def rays(size=512):
    c = Canvas(size, size)
    wedges = Shape()
    for i in range(16):
        a0, a1 = math.radians(i * 22.5), math.radians(i * 22.5 + 11)
        wedges.poly([(size / 2, size / 2), (size / 2 + size * math.cos(a0), size / 2 + size * math.sin(a0)),
                     (size / 2 + size * math.cos(a1), size / 2 + size * math.sin(a1))])
    fade = rgrad(c.size, size / 2, size / 2, size / 2, [(0, "#FFF6C8D0"), (0.5, "#FFF1B060"), (1, "#FFF1B000")])
    c.paint(c.shape(wedges), fade)
    return c.result()


def confetti(kind, colour):
    c = Canvas(32, 32)
    shapes = {
        "rect": Shape().poly(rotate_points([(10, 4), (22, 4), (22, 28), (10, 28)], 25, 16, 16), 1),
        "circle": Shape().circle(16, 16, 9),
        "triangle": Shape().poly([(16, 4), (28, 26), (4, 26)], 2),
        "curl": Shape().line([(6, 20), (11, 11), (16, 20), (21, 11), (26, 20)], 4.5),
        "star": Shape().poly(star_points(16, 17, 13, 6), 1),
    }
    s = shapes[kind]
    c.paint(c.shape(s), colour)
    c.paint(intersect(c.shape(s), c.shape(Shape().rrect(0, 0, 32, 14))), "#FFFFFF", 0.25)
    return c.result()


def snowflake(size=128):
    s = Shape().circle(50, 50, 7)
    for i in range(6):
        a = i * 60
        arm = rotate_points([(50, 50), (50, 8)], a, 50, 50)
        s.line(arm, 6)
        for t, length in ((0.55, 12), (0.78, 9)):
            base = rotate_points([(50, 50 - 42 * t)], a, 50, 50)[0]
            for side in (-1, 1):
                tip = rotate_points([(50 + side * length * 0.8, 50 - 42 * t - length * 0.7)], a, 50, 50)[0]
                s.line([base, tip], 5)
    return glyph(size, s, "#FFFFFF", 0.35)


def ornament(size=96):
    c = Canvas(size, size)
    k = size / 100.0
    ball = Shape().circle(50, 58, 34)
    cap = Shape().rrect(40, 14, 60, 28, 3)
    loop = Shape().line(arc_points(50, 12, 6, 180, 360, 16), 3)
    whole = Shape().extend(ball).extend(cap).extend(loop)
    c.shadow(c.shape(whole, k=k), 2 * k, 0, 3 * k, opacity=0.4)
    c.paint(c.shape(loop, k=k), "#C9A227")
    c.paint(c.shape(ball, grow=2 * k, k=k), "#6E0E1A")
    c.paint(c.shape(ball, k=k), rgrad(c.size, 40 * k, 46 * k, 42 * k, [(0, "#FF7A7A"), (0.6, "#D81B2A"), (1, "#8E0C18")]))
    c.paint(c.shape(Shape().line([(22, 56), (50, 64), (78, 56)], 5), k=k), "#FFD54F", 0.9)
    c.paint(c.shape(cap, k=k), vgrad(c.size, [(0, "#FFE27A"), (1, "#C98A12")], 14 * k, 28 * k))
    c.paint(c.shape(Shape().circle(38, 44, 7), k=k), "#FFFFFF", 0.5)
    return c.result()


def badge_dot(size=40):
    c = Canvas(size, size)
    round_base(c, size / 100.0, 38, "#FFFFFF", 8, RED_BADGE)
    return c.result()


# ---------------------------------------------------------------- build

def build(reg):
    for colour, base in BUTTON_COLOURS.items():
        for state in ("normal", "pressed", "disabled"):
            reg.add("ui/button_%s_%s" % (colour, state), button(base, state), slice=BUTTON_SLICE)
    for colour, base in BUTTON_COLOURS.items():
        for state in ("normal", "pressed", "disabled"):
            reg.add("ui/button_round_%s_%s" % (colour, state), round_button(base, state))
    image, sl = panel_window()
    reg.add("ui/panel_window", image, slice=sl)
    image, sl = panel_header()
    reg.add("ui/panel_header", image, slice=sl)
    reg.add("ui/panel_dark", panel_flat((128, 128), 30, "#0E1A2BA0", "#FFFFFF20", 2), slice=[40, 40, 40, 40])
    reg.add("ui/panel_light", panel_flat((128, 128), 28, "#FFFFFF", "#E3D7C3", 2, 0.3, 8), slice=[40, 40, 40, 44])
    image, sl = panel_inset()
    reg.add("ui/panel_inset", image, slice=sl)
    for active in (False, True):
        image, sl = shop_cell(active)
        reg.add("ui/shop_cell_active" if active else "ui/shop_cell", image, slice=sl)
    image, sl = shop_cell_glow()
    reg.add("ui/shop_cell_glow", image, slice=sl)
    image, sl = ribbon([(0, "#FFE066"), (1, "#F59E0B")], "#E08A00")
    reg.add("ui/ribbon_gold", image, slice=sl)
    image, sl = ribbon([(0, "#8FA3BA"), (1, "#56687D")], "#4A5B6E")
    reg.add("ui/ribbon_grey", image, slice=sl)
    image, sl = tabbar_bg()
    reg.add("ui/tabbar_bg", image, slice=sl)
    image, sl = tab_button([(0, "#3C5E8A"), (1, "#24426A")])
    reg.add("ui/tab_button", image, slice=sl)
    image, sl = tab_button([(0, "#FFCB52"), (1, "#F08A0A")])
    reg.add("ui/tab_button_active", image, slice=sl)
    reg.add("ui/tab_light", radial_light(256, 160, "#FFF3C4", 0.75))
    reg.add("ui/progress_track", pill(120, 48, [(0, "#0B1626"), (1, "#1D3150")], inner_shadow=True, gloss=False,
                                      border="#FFFFFF30"), slice=[22, 22, 22, 22])
    reg.add("ui/progress_fill", pill(120, 48, [(0, "#FFE066"), (1, "#F59E0B")], border="#A05F00"),
            slice=[22, 22, 22, 22])
    reg.add("ui/spinner", spinner())
    reg.add("ui/toggle_track_on", pill(128, 64, [(0, "#3FAE3A"), (1, "#6FD65A")], inner_shadow=True, gloss=False,
                                       border="#1E5E1C"), slice=[32, 32, 32, 32])
    reg.add("ui/toggle_track_off", pill(128, 64, [(0, "#7C8590"), (1, "#A3AAB2")], inner_shadow=True, gloss=False,
                                        border="#4A525C"), slice=[32, 32, 32, 32])
    reg.add("ui/toggle_knob", knob(60))
    for name, shape in icon_shapes().items():
        reg.add("ui/icon_" + name, glyph(96, shape), tint=True)
    reg.add("ui/icon_coin", coin())
    reg.add("ui/icon_attempt", heart_icon([(0, "#FF6B6B"), (1, "#C62828")], "#FFFFFF"))
    reg.add("ui/icon_attempt_spent", heart_icon([(0, "#8F98A3"), (1, "#5B636D")], "#D5DAE0", cracked=True))
    reg.add("ui/icon_gift", gift())
    reg.add("ui/icon_star", star(True))
    reg.add("ui/icon_star_empty", star(False))
    reg.add("ui/badge_dot", badge_dot())
    icons = icon_shapes()
    reg.add("ui/badge_check", badge(96, icons["check"], GREEN_BADGE))
    reg.add("ui/badge_ad", badge(96, icons["ad"].transformed(0.7, 15, 15), [(0, "#FFB74D"), (1, "#E8590C")]))
    reg.add("ui/badge_lock", badge(96, icons["lock"].transformed(0.66, 17, 15), [(0, "#9AA4AF"), (1, "#56606B")]))
    reg.add("ui/choice_higher", choice_arrow(True))
    reg.add("ui/choice_lower", choice_arrow(False))
    reg.add("ui/choice_red", chip("#D32F2F", "#FFFFFF"))
    reg.add("ui/choice_black", chip("#2A2A2A", "#FFFFFF"))
    for suit in ("clubs", "diamonds", "hearts", "spades"):
        reg.add("ui/choice_" + suit, suit_icon(suit))
    reg.add("ui/tutorial_hand", hand(), tip=[0.475, 0.04])
    arrow = arrow_big()
    reg.add("ui/tutorial_arrow_big", arrow, tip=[0.78, 0.97])
    reg.add("ui/tutorial_arrow_big_mirror", ImageOps.mirror(arrow), tip=[0.22, 0.97])
    reg.add("ui/tutorial_arrow_small", arrow_small(), tip=[0.5, 0.94])
    image, sl = frame_quad()
    reg.add("ui/tutorial_frame", image, slice=sl)
    reg.add("ui/tutorial_frame_circle", frame_circle(), note="inner clear circle is 200 px across")
    image, sl = text_panel()
    reg.add("ui/tutorial_text_panel", image, slice=sl)
    reg.add("ui/rays", rays())
    palette = ["#FF5252", "#FFC107", "#4CAF50", "#29B6F6", "#AB47BC"]
    for i, kind in enumerate(("rect", "circle", "triangle", "curl", "star")):
        reg.add("ui/confetti_%d" % (i + 1), confetti(kind, palette[i]))
    reg.add("ui/deco_snowflake", snowflake())
    reg.add("ui/deco_ornament", ornament())
