"""The game's logo and app icon, drawn into images so the game needs no font for them."""

from PIL import Image, ImageDraw, ImageFont

from art_cards import CARD_H
from draw import SS, Canvas, Shape, font_path, rgrad, shift, union, vgrad

NAME = "Turnup"
OUTLINE = "#1B2A44"
FILL = [(0, "#FFF3B0"), (0.45, "#FFC83D"), (1, "#F07F0C")]
TILTS = [-7, 4, -3, 5, -4, 6]
BOUNCE = [0, -6, 4, -4, 5, -3]


def letter_masks(size, cap, outline_w, cy):
    """Per-letter (fill, outline) masks at SS scale centred on row cy, tilted and bounced."""
    fnt = ImageFont.truetype(font_path("DejaVuSans-Bold"), int(round(cap * SS / 0.729)))
    w, h = size[0] * SS, size[1] * SS
    stroke = int(round(outline_w * SS))
    advances = [fnt.getlength(ch) for ch in NAME]
    tracking = -0.02 * cap * SS
    total = sum(advances) + tracking * (len(NAME) - 1)
    x = (w - total) / 2
    baseline = (cy + cap * 0.5) * SS
    fill, ring = Image.new("L", (w, h), 0), Image.new("L", (w, h), 0)
    for i, ch in enumerate(NAME):
        box = int(cap * SS * 2.2)
        for target, sw in ((fill, 0), (ring, stroke)):
            m = Image.new("L", (box, box), 0)
            ImageDraw.Draw(m).text((box / 2, box * 0.5 + cap * SS * 0.5), ch, font=fnt, fill=255, anchor="ms",
                                   stroke_width=sw, stroke_fill=255)
            m = m.rotate(-TILTS[i], resample=Image.BICUBIC, center=(box / 2, box / 2))
            cx = x + advances[i] / 2
            pos = (int(round(cx - box / 2)), int(round(baseline - cap * SS * 0.5 - box / 2 + BOUNCE[i] * SS)))
            layer = Image.new("L", (w, h), 0)
            layer.paste(m, pos)
            target.paste(union(target, layer))
        x += advances[i] + tracking
    return fill, ring


def fitting_cap(width, cap):
    """The largest capital height up to cap at which the word fits into width."""
    fnt = ImageFont.truetype(font_path("DejaVuSans-Bold"), int(round(cap / 0.729)))
    total = sum(fnt.getlength(ch) for ch in NAME) * 0.98
    return min(cap, cap * width / total)


def small_card(reg, name, height):
    img = reg.image(name)
    k = height / img.height
    return img.convert("RGBa").resize((round(img.width * k), round(height)), Image.LANCZOS).convert("RGBA")


def place(canvas, img, cx, cy, angle):
    """Composites an output-size image rotated by angle onto the SS canvas, centred at (cx, cy)."""
    big = img.resize((img.width * SS, img.height * SS), Image.LANCZOS)
    big = big.rotate(angle, resample=Image.BICUBIC, expand=True)
    layer = Image.new("RGBA", canvas.img.size, (0, 0, 0, 0))
    layer.paste(big, (int(round(cx * SS - big.width / 2)), int(round(cy * SS - big.height / 2))))
    canvas.img = Image.alpha_composite(canvas.img, layer)


def card_fan(reg, c, cx, cy, height, spread):
    back = small_card(reg, "backs/back_01", height)
    face = small_card(reg, "samples/card_queen_of_hearts", height)
    shadow = small_card(reg, "cards/card_shadow", height * (CARD_H + 48) / CARD_H)
    place(c, shadow, cx - spread, cy + 6, spread * 0.5)
    place(c, back, cx - spread, cy, spread * 0.5)
    place(c, shadow, cx + spread, cy + 6, -spread * 0.5)
    place(c, face, cx + spread, cy, -spread * 0.5)


def logo(reg):
    w, h = 1000, 400
    c = Canvas(w, h)
    card_fan(reg, c, w / 2, 118, 190, 34)
    cap = fitting_cap(w - 110, 176)
    cy = 236
    fill, ring = letter_masks((w, h), cap, 16, cy)
    top, bottom = cy - cap * 0.5, cy + cap * 0.5
    depth = shift(ring, 0, 12)
    c.shadow(depth, 10, 0, 10, opacity=0.5)
    c.paint(union(ring, depth), OUTLINE)
    c.paint(fill, vgrad(c.size, FILL, top - 10, bottom + 10))
    shine = vgrad(c.size, [(0, "#FFFFFF90"), (1, "#FFFFFF00")], top - 10, top + cap * 0.45)
    c.paint(fill, shine)
    return c.result()


def app_icon(reg):
    size = 512
    c = Canvas(size, size)
    body = Shape().rrect(0, 0, size, size, 112)
    c.paint(c.shape(body), vgrad(c.size, [(0, "#3C9A62"), (1, "#1B5E3A")]))
    c.paint(c.shape(body), rgrad(c.size, size / 2, size * 0.42, size * 0.7,
                                 [(0, "#FFFFFF30"), (0.5, "#FFFFFF00"), (1, "#00000060")]))
    card_fan(reg, c, size / 2, size / 2 + 8, 300, 56)
    return c.result()


def build(reg):
    reg.add("logo/logo", logo(reg))
    icon = app_icon(reg)
    reg.add("logo/app_icon", icon)
    # The browser tab's and home screen's picture, a download of its own beside the page.
    # Premultiplied while scaled, so the transparent corners leave no dark fringe.
    reg.add("logo/page_icon", icon.convert("RGBa").resize((192, 192), Image.LANCZOS).convert("RGBA"))

