"""Card faces, suit and rank symbols, card backs, highlights and marks."""

import math

from PIL import Image, ImageDraw, ImageFont

from draw import (SS, Canvas, Shape, blur, font_path, intersect, minus, quad_bezier, rgrad, shade, star_points,
                  tangent_point, vgrad)

CARD_W, CARD_H, CARD_R = 250, 350, 20
SUIT_SIZE = 160
RANK_W, RANK_H = 96, 112
RANK_CAP, RANK_BASELINE, RANK_MAX_INK = 80, 94, 90

RED = "#D32F2F"
BLACK = "#212121"
SUIT_PAINT = {
    "red": [(0, "#E53935"), (1, "#B71C1C")],
    "black": [(0, "#484848"), (1, "#161616")],
}

SUITS = ["clubs", "diamonds", "hearts", "spades"]  # in the order of the Suit enumeration
SUIT_COLOUR = {"clubs": "black", "diamonds": "red", "hearts": "red", "spades": "black"}
DIGNITIES = [("Two", "2"), ("Three", "3"), ("Four", "4"), ("Five", "5"), ("Six", "6"), ("Seven", "7"),
             ("Eight", "8"), ("Nine", "9"), ("Ten", "10"), ("Jack", "J"), ("Queen", "Q"), ("King", "K"),
             ("Ace", "A")]

# Where the card view puts the pieces, in card pixels (centre x, centre y, drawn height, rotation).
CARD_LAYOUT = {
    "rank_top_left": {"center": [38, 50], "height": 62, "rotation": 0},
    "suit_top_left": {"center": [38, 104], "height": 38, "rotation": 0},
    "suit_center": {"center": [125, 190], "height": 124, "rotation": 0},
    "rank_bottom_right": {"center": [CARD_W - 38, CARD_H - 50], "height": 62, "rotation": 180},
    "suit_bottom_right": {"center": [CARD_W - 38, CARD_H - 104], "height": 38, "rotation": 180},
}


# ---------------------------------------------------------------- suit outlines (100-unit box)

def _stem():
    left = quad_bezier((46.5, 62), (46, 88), (29, 97))
    right = quad_bezier((71, 97), (54, 88), (53.5, 62))
    return left + right


def suit_shape(suit):
    s = Shape()
    if suit == "hearts":
        c1, c2, r, tip = (29.5, 33), (70.5, 33), 25.5, (50, 93)
        t1 = min((tangent_point(tip, c1, r, sd) for sd in (1, -1)), key=lambda p: p[0])
        t2 = max((tangent_point(tip, c2, r, sd) for sd in (1, -1)), key=lambda p: p[0])
        s.circle(*c1, r).circle(*c2, r).poly([tip, t1, c1, (50, 40), c2, t2], 1.5)
    elif suit == "spades":
        c1, c2, r, tip = (29, 57), (71, 57), 23.5, (50, 4)
        t1 = min((tangent_point(tip, c1, r, sd) for sd in (1, -1)), key=lambda p: p[0])
        t2 = max((tangent_point(tip, c2, r, sd) for sd in (1, -1)), key=lambda p: p[0])
        s.circle(*c1, r).circle(*c2, r).poly([tip, t2, c2, (50, 52), c1, t1], 1.5)
        s.poly(_stem(), 1)
    elif suit == "clubs":
        r = 21
        s.circle(50, 26, r).circle(27, 57, r).circle(73, 57, r).circle(50, 50, 13)
        s.poly([(50, 26), (73, 57), (27, 57)])
        s.poly(_stem(), 1)
    else:  # diamonds
        top, right, bottom, left = (50, 2), (88, 50), (50, 98), (12, 50)
        pts = []
        for a, b in ((top, right), (right, bottom), (bottom, left), (left, top)):
            mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
            ctrl = (mid[0] + (50 - mid[0]) * 0.16, mid[1] + (50 - mid[1]) * 0.16)
            pts += quad_bezier(a, ctrl, b)[:-1]
        s.poly(pts, 1.2)
    return s


def draw_suit(c, suit, k, ox, oy):
    c.paint(c.shape(suit_shape(suit), k=k, ox=ox, oy=oy),
            vgrad(c.size, SUIT_PAINT[SUIT_COLOUR[suit]], oy, oy + 100 * k))


def suit_image(suit):
    c = Canvas(SUIT_SIZE, SUIT_SIZE)
    k = SUIT_SIZE / 100.0 * 0.96
    off = SUIT_SIZE * 0.02
    draw_suit(c, suit, k, off, off)
    return c.result()


# ---------------------------------------------------------------- rank symbols

def _char_ink(ch, font, cap_px):
    """Ink of one character at SS scale: (mask cropped to ink, ink top relative to baseline)."""
    size = int(round(cap_px * SS / 0.729))
    fnt = ImageFont.truetype(font_path(font), size)
    m = Image.new("L", (size * 2, size * 2), 0)
    ImageDraw.Draw(m).text((size // 2, int(size * 1.4)), ch, font=fnt, fill=255, anchor="ls")
    box = m.getbbox()
    return m.crop(box), box[1] - int(size * 1.4)


def _fit_descender(m, top, cap):
    """Scales a glyph that hangs below the baseline so that it stands on it, a little taller than a capital."""
    target = cap * SS * 1.06
    scale = target / m.height
    m = m.resize((max(1, round(m.width * scale * 1.1)), round(target)), Image.LANCZOS)
    return m, -m.height


def rank_mask(text, w, h, cap, baseline, max_ink, font="DejaVuSans-Bold", gap=0.05):
    """Rank text as an SS-scale mask of size (w, h): centred, fixed baseline, squeezed to max_ink."""
    parts = [_fit_descender(*_char_ink(ch, font, cap), cap) if ch == "J" else _char_ink(ch, font, cap)
             for ch in text]
    spacing = int(round(cap * SS * gap))
    ink_w = sum(p[0].width for p in parts) + spacing * (len(parts) - 1)
    top = min(p[1] for p in parts)
    bottom = max(p[1] + p[0].height for p in parts)
    strip = Image.new("L", (ink_w, bottom - top), 0)
    x = 0
    for m, t in parts:
        strip.paste(m, (x, t - top))
        x += m.width + spacing
    limit = max_ink * SS
    if strip.width > limit:
        strip = strip.resize((int(limit), strip.height), Image.LANCZOS)
    out = Image.new("L", (w * SS, h * SS), 0)
    out.paste(strip, (int(round((w * SS - strip.width) / 2)), int(round(baseline * SS)) + top))
    return out


def rank_image(text, colour):
    c = Canvas(RANK_W, RANK_H)
    m = rank_mask(text, RANK_W, RANK_H, RANK_CAP, RANK_BASELINE, RANK_MAX_INK)
    top = RANK_BASELINE - RANK_CAP
    stops = [(0, shade(colour, 0.08)), (1, shade(colour, -0.12))]
    c.paint(m, vgrad(c.size, stops, top, RANK_BASELINE))
    return c.result()


# ---------------------------------------------------------------- face, shadow, highlights

def card_outline(inset=0.0):
    return Shape().rrect(inset, inset, CARD_W - inset, CARD_H - inset, max(0.0, CARD_R - inset))


def card_face():
    c = Canvas(CARD_W, CARD_H)
    c.paint(c.shape(card_outline()), "#BDB4A3")
    c.paint(c.shape(card_outline(inset=1.5)), vgrad(c.size, [(0, "#FFFFFF"), (0.6, "#FDFBF6"), (1, "#F3EEE3")]))
    ring = minus(c.shape(card_outline(inset=8)), c.shape(card_outline(inset=9.5)))
    c.paint(ring, "#EFE7D8")
    return c.result()


PAD_SHADOW = 24
PAD_GLOW = 28


def card_shadow():
    w, h = CARD_W + 2 * PAD_SHADOW, CARD_H + 2 * PAD_SHADOW
    c = Canvas(w, h)
    body = Shape().rrect(PAD_SHADOW, PAD_SHADOW, PAD_SHADOW + CARD_W, PAD_SHADOW + CARD_H, CARD_R)
    c.paint(blur(c.shape(body, grow=-2), 9), (0, 0, 0, 255), 0.55)
    return c.result()


def card_glow(colour):
    w, h = CARD_W + 2 * PAD_GLOW, CARD_H + 2 * PAD_GLOW
    c = Canvas(w, h)
    body = Shape().rrect(PAD_GLOW, PAD_GLOW, PAD_GLOW + CARD_W, PAD_GLOW + CARD_H, CARD_R)
    inside = c.shape(body, grow=-1)
    ring = minus(c.shape(body, grow=7), inside)
    c.paint(minus(blur(c.shape(body, grow=10), 9), inside), colour, 0.9)
    c.paint(ring, colour)
    c.paint(minus(c.shape(body, grow=3), inside), shade(colour, 0.55), 0.9)
    return c.result()


def mark_shape(kind):
    if kind == "right":
        return Shape().line([(27, 52), (43, 68), (74, 35)], 13)
    return Shape().line([(32, 32), (68, 68)], 13).line([(68, 32), (32, 68)], 13)


def round_base(c, k, radius, rim, rim_width, stops, shadow=0.4):
    """Shadowed, rimmed disc centred in a 100-unit design box; returns its shape."""
    disc = Shape().circle(50, 50, radius)
    c.shadow(c.shape(disc, k=k), 3 * k, 0, 3 * k, opacity=shadow)
    c.paint(c.shape(disc, grow=rim_width * k, k=k), rim)
    c.paint(c.shape(disc, k=k), vgrad(c.size, stops, (50 - radius) * k, (50 + radius) * k))
    return disc


def badge(size, symbol, stops, ring="#FFFFFF"):
    """A round glossy badge with a white symbol (100-unit design box)."""
    c = Canvas(size, size)
    k = size / 100.0
    disc = round_base(c, k, 42, ring, 5, stops)
    gloss = intersect(c.shape(disc, k=k), c.shape(Shape().circle(50, 8, 46), k=k))
    c.paint(gloss, "#FFFFFF", 0.18)
    c.shadow(c.shape(symbol, k=k), 1.5 * k, 0, 2 * k, opacity=0.3)
    c.paint(c.shape(symbol, k=k), "#FFFFFF")
    return c.result()


GREEN_BADGE = [(0, "#81C784"), (1, "#2E7D32")]
RED_BADGE = [(0, "#EF5350"), (1, "#B71C1C")]


# ---------------------------------------------------------------- card backs

BACK_BORDER = 11


def _back_area():
    return Shape().rrect(BACK_BORDER, BACK_BORDER, CARD_W - BACK_BORDER, CARD_H - BACK_BORDER, 11)


def _paint_sets(c, col, sets):
    """Paints each colour's shape once; sets maps a colour key to a Shape."""
    for key, shape in sets.items():
        c.paint(c.shape(shape), col[key])


def _pattern_lattice(c, col):
    # Two families of diagonals, x - y = const and x + y = const, crossing at the card's centre.
    step = 26
    cx, cy = CARD_W / 2, CARD_H / 2
    lines, dots = Shape(), Shape()
    for i in range(-20, 20):
        a = cx - cy + i * step
        b = cx + cy + i * step
        lines.line([(a - 10, -10), (a + CARD_H + 10, CARD_H + 10)], 2.2)
        lines.line([(b + 10, -10), (b - CARD_H - 10, CARD_H + 10)], 2.2)
    for i in range(-20, 20):
        for j in range(-20, 20):
            a, b = cx - cy + i * step, cx + cy + j * step
            x, y = (a + b) / 2, (b - a) / 2
            if -5 < x < CARD_W + 5 and -5 < y < CARD_H + 5:
                dots.circle(x, y, 2.6)
    _paint_sets(c, col, {"line": lines, "dot": dots})


def _frame_rings(insets, width, r):
    s = Shape()
    for inset in insets:
        s.rrect(inset, inset, CARD_W - inset, CARD_H - inset, r)
        s.rrect(inset + width, inset + width, CARD_W - inset - width, CARD_H - inset - width, r - width, cut=True)
    return s


def _pattern_frames(c, col):
    insets = list(range(22, 120, 12))
    _paint_sets(c, col, {"line": _frame_rings(insets[0::2], 3, 10), "dot": _frame_rings(insets[1::2], 3, 10)})


def _pattern_dots(c, col):
    step = 22
    dots, shine = Shape(), Shape()
    for yi in range(0, 20):
        for xi in range(-1, 14):
            x = xi * step + (step / 2 if yi % 2 else 0)
            y = yi * step * 0.87
            dots.circle(x, y, 6.5)
            shine.circle(x - 1.5, y - 1.5, 2.2)
    _paint_sets(c, col, {"dot": dots, "line": shine})


def _pattern_chevron(c, col):
    step, amp = 20, 12
    odd, even = Shape(), Shape()
    for yi in range(-2, 22):
        pts = [(xi * step, yi * 18 + (amp if xi % 2 else 0)) for xi in range(-1, 15)]
        (odd if yi % 2 else even).line(pts, 6)
    _paint_sets(c, col, {"line": odd, "dot": even})


def _pattern_sunburst(c, col):
    cx, cy = CARD_W / 2, CARD_H / 2
    rays = Shape()
    for i in range(36):
        a0, a1 = math.radians(i * 10), math.radians(i * 10 + 4.5)
        rays.poly([(cx, cy), (cx + 400 * math.cos(a0), cy + 400 * math.sin(a0)),
                   (cx + 400 * math.cos(a1), cy + 400 * math.sin(a1))])
    _paint_sets(c, col, {"line": rays, "dot": _frame_rings((22, 28), 2, 8)})


def _pattern_stripes(c, col):
    stripes = Shape()
    for i in range(-20, 30):
        x = i * 22
        stripes.poly([(x, 0), (x + 11, 0), (x + 11 + CARD_H * 0.6, CARD_H), (x + CARD_H * 0.6, CARD_H)])
    _paint_sets(c, col, {"line": stripes})


def _pattern_scales(c, col):
    # Later rows overlap earlier ones, so each scale is an outer ring colour then a fill.
    r = 17
    art = Canvas(CARD_W, CARD_H)
    for yi in range(-1, 26):
        row_outer, row_inner = Shape(), Shape()
        for xi in range(-1, 10):
            x = xi * 2 * r + (r if yi % 2 else 0)
            y = yi * r * 0.78
            row_outer.circle(x, y, r)
            row_inner.circle(x, y, r - 2.5)
        art.paint(art.shape(row_outer), col["line"])
        art.paint(art.shape(row_inner), col["dot"])
    c.layer(art)


def _pattern_stars(c, col):
    step = 30
    big, small = Shape(), Shape()
    for yi in range(-1, 14):
        for xi in range(-1, 10):
            x = xi * step + (step / 2 if yi % 2 else 0)
            y = yi * step * 0.9
            if (xi + yi) % 2 == 0:
                big.poly(star_points(x, y, 8, 3.4), 0.6)
            else:
                small.poly(star_points(x, y, 4.5, 2), 0.6)
    _paint_sets(c, col, {"dot": big, "line": small})


def _emblem_ring(c, col, symbol):
    cx, cy = CARD_W / 2, CARD_H / 2
    disc = Shape().circle(cx, cy, 38)
    c.shadow(c.shape(disc), 4, 0, 3, opacity=0.4)
    c.paint(c.shape(disc, grow=5), col["rim"])
    c.paint(c.shape(disc), vgrad(c.size, list(enumerate(col["emblem"])), cy - 38, cy + 38))
    c.paint(minus(c.shape(disc, grow=-4), c.shape(disc, grow=-6)), col["rim"], 0.8)
    c.paint(c.shape(symbol), col["rim"])


def _emblem_diamond(c, col, symbol):
    cx, cy = CARD_W / 2, CARD_H / 2
    pts = [(cx, cy - 56), (cx + 40, cy), (cx, cy + 56), (cx - 40, cy)]
    body = Shape().poly(pts, 4)
    c.shadow(c.shape(body), 4, 0, 3, opacity=0.4)
    c.paint(c.shape(body, grow=5), col["rim"])
    c.paint(c.shape(body), vgrad(c.size, list(enumerate(col["emblem"])), cy - 56, cy + 56))
    c.paint(c.shape(symbol), col["rim"])


def _suit_symbol(suit, size):
    k = size / 100.0
    return suit_shape(suit).transformed(k, CARD_W / 2 - 50 * k, CARD_H / 2 - 50 * k)


def _star_symbol(r):
    return Shape().poly(star_points(CARD_W / 2, CARD_H / 2 + 2, r, r * 0.45), 1.5)


# name, pattern, base gradient, line colour, dot colour, emblem kind, emblem stops, rim, symbol
BACKS = [
    ("back_01", _pattern_lattice, ["#D84343", "#A81F24"], "#E96B66", "#F7C4B8", _emblem_ring,
     ["#B71C1C", "#7F1016"], "#FFD27A", lambda: _suit_symbol("hearts", 44)),
    ("back_02", _pattern_frames, ["#2C6FD1", "#143E8C"], "#4F8BE6", "#9CC3FF", _emblem_ring,
     ["#1E56B0", "#0D2C66"], "#FFD27A", lambda: _star_symbol(24)),
    ("back_03", _pattern_dots, ["#2E9E5B", "#146B3A"], "#8EE0AE", "#1F8049", _emblem_diamond,
     ["#1E7F47", "#0D4D2A"], "#FFE08A", lambda: _suit_symbol("clubs", 40)),
    ("back_04", _pattern_chevron, ["#7B3FC4", "#4A1E8C"], "#9D6BE0", "#5E2AA8", _emblem_ring,
     ["#6A2FB5", "#3B136E"], "#F3D27A", lambda: _suit_symbol("spades", 44)),
    ("back_05", _pattern_sunburst, ["#2A2F45", "#121521"], "#343A55", "#D9B45A", _emblem_diamond,
     ["#1D2133", "#0B0D15"], "#E7C46A", lambda: _suit_symbol("diamonds", 44)),
    ("back_06", _pattern_stripes, ["#FF8A3D", "#E2531B"], "#FFA766", "#FFFFFF", _emblem_ring,
     ["#F06A26", "#B53C10"], "#FFFFFF", lambda: _star_symbol(24)),
    ("back_07", _pattern_scales, ["#1FA3A0", "#0E6E73"], "#66D1C9", "#17898A", _emblem_ring,
     ["#128486", "#0A5054"], "#FFE08A", lambda: _suit_symbol("hearts", 44)),
    ("back_08", _pattern_stars, ["#EC5C9B", "#B82B6C"], "#F58DB9", "#FFE0EE", _emblem_diamond,
     ["#D6457F", "#8E1E50"], "#FFFFFF", lambda: _star_symbol(20)),
]


def card_back(entry):
    _, pattern, base, line, dot, emblem, emblem_stops, rim, symbol = entry
    col = {"line": line, "dot": dot, "emblem": emblem_stops, "rim": rim}
    c = Canvas(CARD_W, CARD_H)
    c.paint(c.shape(card_outline()), "#BDB4A3")
    c.paint(c.shape(card_outline(inset=1.5)), vgrad(c.size, [(0, "#FFFFFF"), (1, "#F1ECE2")]))
    area = c.shape(_back_area())
    art = Canvas(CARD_W, CARD_H)
    art.paint(art.shape(_back_area(), grow=20), vgrad(art.size, [(0, base[0]), (1, base[1])]))
    pattern(art, col)
    art.paint(art.shape(_back_area(), grow=20), rgrad(art.size, CARD_W / 2, CARD_H / 2, 230,
                                                      [(0, "#00000000"), (0.55, "#00000000"), (1, "#00000055")], 1.4))
    emblem(art, col, symbol())
    c.paint(area, art.img)
    # A thin inner keyline and a soft gloss keep the backs reading as printed card stock.
    c.paint(minus(area, c.shape(_back_area(), grow=-2.5)), shade(base[1], -0.25), 0.7)
    c.paint(area, vgrad(c.size, [(0, "#FFFFFF22"), (1, "#FFFFFF00")], 0, CARD_H * 0.55))
    return c.result()


# ---------------------------------------------------------------- composition (for docs and previews)

def compose_card(face, suit_img, rank_img):
    """Lays the pieces on a face exactly as the card view does, from CARD_LAYOUT."""
    card = face.copy()
    for key, where in CARD_LAYOUT.items():
        src = rank_img if key.startswith("rank") else suit_img
        scale = where["height"] / src.height
        w, h = max(1, round(src.width * scale)), max(1, round(src.height * scale))
        piece = src.convert("RGBa").resize((w, h), Image.LANCZOS).convert("RGBA")
        if where["rotation"]:
            piece = piece.rotate(where["rotation"], resample=Image.BICUBIC, expand=True)
        cx, cy = where["center"]
        card.alpha_composite(piece, (int(round(cx - piece.width / 2)), int(round(cy - piece.height / 2))))
    return card


def build(reg):
    for suit in SUITS:
        reg.add("cards/suit_" + suit, suit_image(suit))
    for colour_name, colour in (("red", RED), ("black", BLACK)):
        for _, text in DIGNITIES:
            reg.add("cards/rank_%s_%s" % (colour_name, text), rank_image(text, colour))
    reg.add("cards/card_face", card_face())
    reg.add("cards/card_shadow", card_shadow(), pad=PAD_SHADOW, note="centre on the card, offset (0, 6)")
    reg.add("cards/card_highlight", card_glow("#FFD54F"), pad=PAD_GLOW)
    reg.add("cards/card_highlight_right", card_glow("#66E08A"), pad=PAD_GLOW)
    reg.add("cards/card_highlight_wrong", card_glow("#FF5A5A"), pad=PAD_GLOW)
    reg.add("cards/mark_right", badge(128, mark_shape("right"), GREEN_BADGE))
    reg.add("cards/mark_wrong", badge(128, mark_shape("wrong"), RED_BADGE))
    for entry in BACKS:
        reg.add("backs/" + entry[0], card_back(entry))
    face = reg.image("cards/card_face")
    sample = compose_card(face, reg.image("cards/suit_hearts"), reg.image("cards/rank_red_Q"))
    reg.add("samples/card_queen_of_hearts", sample, note="pre-composed example of CARD_LAYOUT")
    reg.meta["card"] = {
        "size": [CARD_W, CARD_H],
        "corner_radius": CARD_R,
        "layout": CARD_LAYOUT,
        "face": "cards/card_face",
        "suits": {name.capitalize(): "cards/suit_" + name for name in SUITS},
        "ranks": {enum: {"red": "cards/rank_red_" + text, "black": "cards/rank_black_" + text}
                  for enum, text in DIGNITIES},
        "red_suits": ["Diamonds", "Hearts"],
    }
