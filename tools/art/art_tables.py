"""Table colours: small seamless textures, a colour for each, shop previews and a vignette."""

import math
import random

from PIL import Image

from art_cards import CARD_H, CARD_W
from draw import Canvas, Shape, minus, rgb, rgrad, shade

TILE = 256
WOOD_TILE = 512


def tile_noise(rng, cells_x, cells_y=None, size=TILE):
    """Seamless value noise over size x size with smooth interpolation; values 0..1."""
    cells_y = cells_y or cells_x
    grid = [[rng.random() for _ in range(cells_x)] for _ in range(cells_y)]
    out = []
    for y in range(size):
        fy = y * cells_y / size
        y0 = int(fy)
        ty = fy - y0
        ty = ty * ty * (3 - 2 * ty)
        r0, r1 = grid[y0 % cells_y], grid[(y0 + 1) % cells_y]
        for x in range(size):
            fx = x * cells_x / size
            x0 = int(fx)
            tx = fx - x0
            tx = tx * tx * (3 - 2 * tx)
            x1 = (x0 + 1) % cells_x
            x0 %= cells_x
            a = r0[x0] + (r0[x1] - r0[x0]) * tx
            b = r1[x0] + (r1[x1] - r1[x0]) * tx
            out.append(a + (b - a) * ty)
    return out


def fbm(rng, octaves, size):
    """Sum of seamless noise layers [(cells, weight)], cells 0 being per-pixel; normalised to 0..1."""
    total = [0.0] * (size * size)
    weight = 0.0
    for cells, w in octaves:
        layer = tile_noise(rng, cells, size=size) if cells > 0 else [rng.random() for _ in range(size * size)]
        total = [t + v * w for t, v in zip(total, layer)]
        weight += w
    return [t / weight for t in total]


def colourise(values, stops, size):
    stops = [(t, rgb(c)) for t, c in stops]
    lut = []
    for i in range(256):
        t = i / 255.0
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t <= t1:
                u = 0.0 if t1 == t0 else max(0.0, (t - t0) / (t1 - t0))
                lut.append(tuple(int(round(c0[k] + (c1[k] - c0[k]) * u)) for k in range(3)))
                break
        else:
            lut.append(stops[-1][1][:3])
    img = Image.new("RGB", (size, size))
    img.putdata([lut[max(0, min(255, int(v * 255)))] for v in values])
    return img


def stretch(values, lo, hi):
    """Maps the range [lo, hi] of noise values to 0..1, clamping outside."""
    return [min(1.0, max(0.0, (v - lo) / (hi - lo))) for v in values]


def felt(seed, base):
    # Only fine grain: anything coarser than a few pixels shows the tile repeating.
    # Large-scale light comes from the vignette and spotlight laid over the table.
    rng = random.Random(seed)
    n = fbm(rng, [(32, 0.3), (64, 0.3), (0, 0.4)], TILE)
    n = stretch(n, 0.25, 0.75)
    return colourise(n, [(0, shade(base, -0.12)), (0.5, base), (1, shade(base, 0.07))], TILE)


def wood(seed):
    size = WOOD_TILE
    rng = random.Random(seed)
    planks = 4
    ph = size // planks
    tone = [rng.uniform(-0.08, 0.08) for _ in range(planks)]
    joint = [rng.randrange(0, size) for _ in range(planks)]
    grain = tile_noise(rng, 2, 24, size)
    fine = tile_noise(rng, 8, 96, size)
    light, dark = rgb("#9A6A45"), rgb("#5E3A22")
    img = Image.new("RGB", (size, size))
    px = img.load()
    for y in range(size):
        p = y // ph
        for x in range(size):
            i = y * size + x
            # Rings: a sine over the plank's height, bent by low-frequency noise.
            ring = 0.5 + 0.5 * math.sin((y % ph) * 0.32 + grain[i] * 9 + p * 2.1)
            v = 0.55 * ring + 0.3 * fine[i] + 0.15 + tone[p]
            if y % ph < 2 or abs(x - joint[p]) < 1.5:
                v -= 0.55
            elif y % ph < 4:
                v += 0.12
            v = min(1.0, max(0.0, v))
            px[x, y] = tuple(int(dark[k] + (light[k] - dark[k]) * v) for k in range(3))
    return img


# name, colour, texture
TABLES = [
    ("table_green", "#2E7D4F", lambda: felt(11, "#2E7D4F")),
    ("table_blue", "#1F5E9E", lambda: felt(12, "#1F5E9E")),
    ("table_red", "#8E2630", lambda: felt(13, "#8E2630")),
    ("table_wood", "#7A5032", lambda: wood(14)),
    ("table_dark", "#2B3238", lambda: felt(15, "#2B3238")),
    ("table_purple", "#5B2C83", lambda: felt(16, "#5B2C83")),
    ("table_teal", "#1C7A78", lambda: felt(17, "#1C7A78")),
    ("table_amber", "#8C6420", lambda: felt(18, "#8C6420")),
]


def tiled(tile, w, h):
    out = Image.new("RGB", (w, h))
    for y in range(0, h, tile.height):
        for x in range(0, w, tile.width):
            out.paste(tile, (x, y))
    return out


def preview(tile, colour):
    """A shop swatch the size of a card: the cloth, its light, and a printed card spot."""
    c = Canvas(CARD_W, CARD_H)
    body = Shape().rrect(0, 0, CARD_W, CARD_H, 20)
    cloth = tiled(tile, CARD_W, CARD_H).convert("RGBA").resize(c.img.size, Image.BICUBIC)
    c.paint(c.shape(body), cloth)
    c.paint(c.shape(body), rgrad(c.size, CARD_W / 2, CARD_H * 0.42, CARD_H * 0.75,
                                 [(0, "#FFFFFF2A"), (0.45, "#FFFFFF00"), (1, "#00000070")], 1.0))
    spot = Shape().rrect(CARD_W / 2 - 52, CARD_H / 2 - 73, CARD_W / 2 + 52, CARD_H / 2 + 73, 10)
    c.paint(minus(c.shape(spot), c.shape(spot, grow=-2.5)), "#FFFFFF", 0.35)
    c.paint(minus(c.shape(body), c.shape(body, grow=-3)), shade(colour, -0.45), 0.8)
    c.paint(minus(c.shape(body, grow=-3), c.shape(body, grow=-4.5)), shade(colour, 0.35), 0.35)
    return c.result()


def vignette():
    """Stretched over the whole table; smooth enough to scale up four times."""
    w, h = 270, 480
    c = Canvas(w, h)
    c.paint(c.shape(Shape().rrect(-10, -10, w + 10, h + 10)),
            rgrad(c.size, w / 2, h * 0.45, h * 0.62,
                  [(0, "#00000000"), (0.35, "#00000000"), (0.75, "#00000050"), (1, "#000000A0")], 1.0))
    return c.result()


def spotlight():
    """A soft light pool laid over the table centre under the cards."""
    w, h = 360, 360
    c = Canvas(w, h)
    c.paint(c.shape(Shape().rrect(0, 0, w, h)),
            rgrad(c.size, w / 2, h / 2, w / 2, [(0, "#FFFFFF38"), (0.6, "#FFFFFF10"), (1, "#FFFFFF00")]))
    return c.result()


def build(reg):
    listing = {}
    for name, colour, make in TABLES:
        tile = make()
        reg.add("tables/" + name, tile, tile=True, color=colour)
        reg.add("tables/" + name + "_preview", preview(tile, colour))
        listing[name] = {"texture": "tables/" + name, "color": colour, "preview": "tables/" + name + "_preview"}
    reg.add("tables/vignette", vignette(), note="stretch over the whole screen")
    reg.add("tables/spotlight", spotlight(), note="stretch over the card area")
    reg.meta["tables"] = listing

