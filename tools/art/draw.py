"""Small vector-like drawing layer over Pillow.

Shapes are lists of primitives in design units; they render to 8-bit coverage
masks at SS times the output size and are downsampled at the end, which gives
clean anti-aliased edges without a vector library. Every shape can be grown
(dilated) or shrunk by a distance, which is how outlines, glows and insets are
made without morphological filters.
"""

import math

from PIL import Image, ImageChops, ImageDraw

SS = 4  # supersampling factor
FONT_DIR = "/usr/share/fonts/truetype/dejavu/"


def font_path(name):
    return FONT_DIR + name + ".ttf"


# ---------------------------------------------------------------- colours

def rgb(value):
    """'#RRGGBB' or '#RRGGBBAA' or a tuple -> RGBA tuple."""
    if isinstance(value, tuple):
        return value if len(value) == 4 else value + (255,)
    v = value.lstrip("#")
    r, g, b = int(v[0:2], 16), int(v[2:4], 16), int(v[4:6], 16)
    a = int(v[6:8], 16) if len(v) == 8 else 255
    return (r, g, b, a)


def mix(c1, c2, t):
    a, b = rgb(c1), rgb(c2)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def shade(c, f):
    """f > 0 lightens towards white, f < 0 darkens towards black; alpha kept."""
    c = rgb(c)
    target = (255, 255, 255, c[3]) if f > 0 else (0, 0, 0, c[3])
    return mix(c, target, abs(f))


# ---------------------------------------------------------------- geometry

def arc_points(cx, cy, r, a0, a1, steps=48):
    """Points along a circle from angle a0 to a1 (degrees, 0 = +x, clockwise on screen)."""
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rotate_points(pts, angle, cx, cy):
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in pts]


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def quad_bezier(p0, p1, p2, steps=16):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        pts.append((u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                    u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]))
    return pts


def tangent_point(p, c, r, side):
    """Tangent point on circle (c, r) of a line through external point p; side = +1/-1."""
    dx, dy = c[0] - p[0], c[1] - p[1]
    d = math.hypot(dx, dy)
    base = math.atan2(p[1] - c[1], p[0] - c[0])
    a = base + side * math.acos(r / d)
    return (c[0] + r * math.cos(a), c[1] + r * math.sin(a))


# ---------------------------------------------------------------- shapes

class Shape:
    """An ordered list of added and cut primitives in design units.

    Primitives: circle(cx, cy, r), rrect(x0, y0, x1, y1, r), poly(points, round)
    with rounded corners, and line(points, width) with round caps and joins.
    """

    def __init__(self):
        self.items = []

    def _push(self, sign, kind, params):
        self.items.append((sign, kind, params))
        return self

    def circle(self, cx, cy, r, cut=False):
        return self._push(-1 if cut else 1, "circle", (cx, cy, r))

    def rrect(self, x0, y0, x1, y1, r=0, cut=False):
        return self._push(-1 if cut else 1, "rrect", (x0, y0, x1, y1, r))

    def poly(self, pts, round_=0, cut=False):
        return self._push(-1 if cut else 1, "poly", (list(pts), round_))

    def line(self, pts, width, cut=False):
        return self._push(-1 if cut else 1, "line", (list(pts), width))

    def transformed(self, k, ox=0.0, oy=0.0):
        """A copy with every point mapped p * k + o and every length scaled by k."""
        def pts(ps):
            return [(x * k + ox, y * k + oy) for x, y in ps]
        out = Shape()
        for sign, kind, p in self.items:
            if kind == "circle":
                q = (p[0] * k + ox, p[1] * k + oy, p[2] * k)
            elif kind == "rrect":
                q = (p[0] * k + ox, p[1] * k + oy, p[2] * k + ox, p[3] * k + oy, p[4] * k)
            else:  # poly and line: points and one length
                q = (pts(p[0]), p[1] * k)
            out.items.append((sign, kind, q))
        return out

    def extend(self, other):
        self.items.extend(other.items)
        return self

    def mask(self, size, grow=0.0, k=1.0, ox=0.0, oy=0.0):
        """Coverage mask ('L', SS x size) with design units mapped p * k + o (output px)."""
        out = Image.new("L", (size[0] * SS, size[1] * SS), 0)
        d = ImageDraw.Draw(out)
        for sign, kind, params in self.items:
            # Drawing at SS is binary, so a cut simply paints zero over what came before.
            _render_item(d, kind, params, grow if sign > 0 else -grow, k, ox, oy, 255 if sign > 0 else 0)
        return out


def _render_item(d, kind, params, g, k, ox, oy, fill):
    f = SS

    def pt(x, y):
        return ((x * k + ox) * f, (y * k + oy) * f)

    def disc(x, y, r):
        if r <= 0:
            return
        cx, cy = pt(x, y)
        d.ellipse([cx - r * f, cy - r * f, cx + r * f, cy + r * f], fill=fill)

    def stroke(pts, width):
        if width <= 0:
            return
        p = [pt(x, y) for x, y in pts]
        d.line(p, fill=fill, width=max(1, int(round(width * f))), joint="curve")
        for x, y in pts:
            disc(x, y, width / 2)

    if kind == "circle":
        cx, cy, r = params
        disc(cx, cy, r * k + g)
    elif kind == "rrect":
        x0, y0, x1, y1, r = params
        a, b = pt(x0, y0), pt(x1, y1)
        a = (a[0] - g * f, a[1] - g * f)
        b = (b[0] + g * f, b[1] + g * f)
        if b[0] > a[0] and b[1] > a[1]:
            rad = max(0.0, (r * k + g) * f)
            rad = min(rad, (b[0] - a[0]) / 2, (b[1] - a[1]) / 2)
            d.rounded_rectangle([a, b], radius=rad, fill=fill)
    elif kind == "poly":
        pts, rnd = params
        # Rounded corners: offset the outline in by 'inset', then grow it back by
        # 'grow' with round joins. The net offset is g and the corner radius rnd + g.
        grow = max(0.0, rnd * k + g)
        inset = grow - g
        base = [(x * k + ox, y * k + oy) for x, y in pts]
        if inset > 0:
            base = offset_polygon(base, -inset)
        p = [(x * f, y * f) for x, y in base]
        d.polygon(p, fill=fill)
        if grow > 0:
            r = grow * f
            d.line(p + p[:2], fill=fill, width=max(1, int(round(2 * r))), joint="curve")
            for x, y in p:
                d.ellipse([x - r, y - r, x + r, y + r], fill=fill)
    elif kind == "line":
        pts, width = params
        stroke(pts, width * k + 2 * g)


def offset_polygon(pts, dist):
    """Moves every edge of a simple polygon outwards by dist (inwards when negative)."""
    n = len(pts)
    area = sum(pts[i][0] * pts[(i + 1) % n][1] - pts[(i + 1) % n][0] * pts[i][1] for i in range(n))
    orient = 1.0 if area > 0 else -1.0  # screen coordinates: y grows downwards
    lines = []
    for i in range(n):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
        ex, ey = x1 - x0, y1 - y0
        length = math.hypot(ex, ey) or 1.0
        nx, ny = ey / length * orient, -ex / length * orient
        lines.append(((x0 + nx * dist, y0 + ny * dist), (ex, ey)))
    out = []
    for i in range(n):
        (p1, d1), (p2, d2) = lines[i - 1], lines[i]
        den = d1[0] * d2[1] - d1[1] * d2[0]
        if abs(den) < 1e-9:
            out.append(p2)
            continue
        t = ((p2[0] - p1[0]) * d2[1] - (p2[1] - p1[1]) * d2[0]) / den
        out.append((p1[0] + d1[0] * t, p1[1] + d1[1] * t))
    return out


# ---------------------------------------------------------------- masks

def blur(mask, radius):
    """Gaussian blur; radius in output px."""
    from PIL import ImageFilter
    return mask.filter(ImageFilter.GaussianBlur(radius * SS)) if radius > 0 else mask


def shift(mask, dx, dy):
    """Moves a mask by (dx, dy) output px, filling with nothing."""
    out = Image.new(mask.mode, mask.size, 0)
    out.paste(mask, (int(round(dx * SS)), int(round(dy * SS))))
    return out


def union(*masks):
    out = masks[0]
    for m in masks[1:]:
        out = ImageChops.lighter(out, m)
    return out


def minus(a, b):
    return ImageChops.subtract(a, b)


def intersect(a, b):
    return ImageChops.multiply(a, b)


def scale_mask(mask, factor):
    return mask.point(lambda v: int(round(v * factor)))


# ---------------------------------------------------------------- paints

def vgrad(size, stops, y0=0.0, y1=None):
    """Vertical RGBA gradient at SS scale from row y0 to y1 (output px); stops [(t, colour)]."""
    w, h = size[0] * SS, size[1] * SS
    y1 = size[1] if y1 is None else y1
    a, b = y0 * SS, y1 * SS
    stops = [(t, rgb(c)) for t, c in stops]
    column = Image.new("RGBA", (1, h))
    px = column.load()
    for i in range(h):
        t = 0.0 if b == a else min(1.0, max(0.0, (i + 0.5 - a) / (b - a)))
        px[0, i] = _stop_colour(stops, t)
    return column.resize((w, h), Image.NEAREST)


def rgrad(size, cx, cy, radius, stops, squash=1.0):
    """Radial RGBA gradient at SS scale centred at (cx, cy) output px; squash stretches y."""
    w, h = size[0] * SS, size[1] * SS
    stops = [(t, rgb(c)) for t, c in stops]
    lut = [_stop_colour(stops, i / 255.0) for i in range(256)]
    base = _distance_ramp()
    span = int(round(radius * 2 * SS))
    spanh = int(round(radius * 2 * SS * squash))
    dist = base.resize((max(1, span), max(1, spanh)), Image.BILINEAR)
    full = Image.new("L", (w, h), 255)
    full.paste(dist, (int(round(cx * SS - span / 2)), int(round(cy * SS - spanh / 2))))
    bands = [full.point([lut[i][ch] for i in range(256)]) for ch in range(4)]
    return Image.merge("RGBA", bands)


_RAMP = []


def _distance_ramp():
    """256 x 256: distance from the centre scaled so that 255 falls on the inscribed circle and beyond.

    (Pillow's own radial gradient reaches 255 only in the corners, which leaves a
    seam where it meets the area outside it.)
    """
    if not _RAMP:
        img = Image.new("L", (256, 256))
        img.putdata([min(255, int(math.hypot(x - 127.5, y - 127.5) / 128.0 * 255)) for y in range(256) for x in range(256)])
        _RAMP.append(img)
    return _RAMP[0]


def _stop_colour(stops, t):
    if t <= stops[0][0]:
        return stops[0][1]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            u = 0.0 if t1 == t0 else (t - t0) / (t1 - t0)
            return tuple(int(round(c0[i] + (c1[i] - c0[i]) * u)) for i in range(4))
    return stops[-1][1]


# ---------------------------------------------------------------- canvas

class Canvas:
    """An RGBA surface at SS times the output size."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.size = (w, h)
        self.img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))

    def shape(self, shape, grow=0.0, k=1.0, ox=0.0, oy=0.0):
        return shape.mask(self.size, grow, k, ox, oy)

    def paint(self, mask, paint, opacity=1.0):
        """Composites paint (colour or SS-sized RGBA image) over the canvas through mask."""
        if isinstance(paint, Image.Image):
            src = paint.copy()
        else:
            src = Image.new("RGBA", self.img.size, rgb(paint))
        alpha = ImageChops.multiply(src.getchannel("A"), mask)
        if opacity < 1.0:
            alpha = scale_mask(alpha, opacity)
        src.putalpha(alpha)
        self.img = Image.alpha_composite(self.img, src)

    def shadow(self, mask, radius, dx=0.0, dy=0.0, colour=(0, 0, 0, 255), opacity=0.35):
        self.paint(blur(shift(mask, dx, dy), radius), colour, opacity)

    def layer(self, other):
        """Composites another canvas of the same size over this one."""
        self.img = Image.alpha_composite(self.img, other.img)

    def result(self):
        """The final image at output size; alpha is premultiplied while resampling."""
        small = self.img.convert("RGBa").resize((self.w, self.h), Image.LANCZOS)
        return small.convert("RGBA")
