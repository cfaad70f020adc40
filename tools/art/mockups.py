"""Screens put together from the generated images, for the contact sheet only.

They exercise the nine-slice borders and the card layout the way the game uses
them, so a bad border or a clashing colour shows up on the sheet.
"""

from PIL import Image, ImageDraw, ImageFont

from art_cards import compose_card
from draw import font_path

W, H = 1080, 1920


def nine_slice(img, borders, w, h):
    """Stretches img to w x h keeping the four corners and stretching edges and centre."""
    left, top, right, bottom = borders
    iw, ih = img.size
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    xs = [(0, left, 0, left), (left, iw - right, left, w - right), (iw - right, iw, w - right, w)]
    ys = [(0, top, 0, top), (top, ih - bottom, top, h - bottom), (ih - bottom, ih, h - bottom, h)]
    for sx0, sx1, dx0, dx1 in xs:
        for sy0, sy1, dy0, dy1 in ys:
            if sx1 <= sx0 or sy1 <= sy0 or dx1 <= dx0 or dy1 <= dy0:
                continue
            part = img.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0), Image.BILINEAR)
            out.paste(part, (dx0, dy0))
    return out


class Screen:
    def __init__(self, reg, table):
        self.reg = reg
        self.img = Image.new("RGBA", (W, H))
        tile = reg.image("tables/" + table).convert("RGBA")
        for y in range(0, H, tile.height):
            for x in range(0, W, tile.width):
                self.img.paste(tile, (x, y))
        self.put_stretched("tables/vignette", 0, 0, W, H)

    def info(self, name):
        return self.reg.entries[name][1]

    def put(self, name, cx, cy, scale=1.0, angle=0.0, image=None):
        img = image if image is not None else self.reg.image(name).convert("RGBA")
        if scale != 1.0:
            img = img.resize((max(1, round(img.width * scale)), max(1, round(img.height * scale))), Image.LANCZOS)
        if angle:
            img = img.rotate(angle, resample=Image.BICUBIC, expand=True)
        self.img.alpha_composite(img, (int(cx - img.width / 2), int(cy - img.height / 2)))

    def put_stretched(self, name, x, y, w, h):
        img = self.reg.image(name).convert("RGBA")
        borders = self.info(name).get("slice")
        part = nine_slice(img, borders, w, h) if borders else img.resize((w, h), Image.BILINEAR)
        self.img.alpha_composite(part, (x, y))

    def text(self, s, cx, cy, size, colour=(255, 255, 255), bold=True, outline=None):
        fnt = ImageFont.truetype(font_path("DejaVuSans-Bold" if bold else "DejaVuSans"), size)
        d = ImageDraw.Draw(self.img)
        d.text((cx, cy), s, font=fnt, fill=colour, anchor="mm",
               stroke_width=4 if outline else 0, stroke_fill=outline)

    def coin_counter(self, amount):
        self.put_stretched("ui/panel_inset", 640, 50, 400, 96)
        self.put("ui/icon_coin", 690, 98, 0.8)
        self.text(amount, 860, 98, 48)

    def button(self, colour, cx, cy, w, h, icon=None, label=None, icon_scale=0.8):
        self.put_stretched("ui/button_%s_normal" % colour, int(cx - w / 2), int(cy - h / 2), w, h)
        if icon:
            self.put(icon, cx, cy - 5, icon_scale)
        if label:
            self.text(label, cx, cy - 5, 44, outline=(0, 0, 0, 90))


def level_screen(reg):
    s = Screen(reg, "table_green")
    s.put("tables/spotlight", W / 2, 820, 2.6)
    s.put_stretched("ui/panel_dark", 20, 40, W - 40, 150)
    s.put("ui/button_round_orange_normal", 110, 115, 0.85)
    s.put("ui/icon_back", 110, 111, 0.7)
    s.put("ui/button_round_blue_normal", W - 110, 115, 0.85)
    s.put("ui/icon_repeat", W - 110, 111, 0.7)
    s.text("Level 4", W / 2, 92, 46)
    for i, name in enumerate(("ui/icon_attempt_spent", "ui/icon_attempt", "ui/icon_attempt")):
        s.put(name, W / 2 - 70 + i * 70, 150, 0.62)
    back = reg.image("backs/back_02").convert("RGBA")
    shadow = reg.image("cards/card_shadow").convert("RGBA")
    face = compose_card(reg.image("cards/card_face"), reg.image("cards/suit_spades"), reg.image("cards/rank_black_7"))
    for (cx, cy, n) in ((250, 520, 3), (830, 520, 2), (250, 1130, 2), (830, 1130, 3)):
        for i in range(n):
            s.put(None, cx, cy + 6 - i * 10, image=shadow)
            s.put(None, cx, cy - i * 10, image=back)
    s.put("cards/card_highlight", 830, 1110)
    s.put(None, W / 2, 832, image=shadow)
    s.put(None, W / 2, 826, angle=-4, image=face)
    s.put("cards/mark_right", W / 2 + 110, 680, 0.8)
    s.put_stretched("ui/panel_dark", 20, 1380, W - 40, 500)
    rows = [(1480, [("ui/choice_higher", "white"), ("ui/choice_lower", "white")], "+5"),
            (1620, [("ui/choice_red", "white"), ("ui/choice_black", "white")], "+10"),
            (1760, [("ui/choice_clubs", "white"), ("ui/choice_diamonds", "white"), ("ui/choice_hearts", "white"),
                    ("ui/choice_spades", "white")], "+25")]
    for y, buttons, coins in rows:
        step = 200
        x0 = W / 2 - 60 - (len(buttons) - 1) * step / 2
        for i, (icon, colour) in enumerate(buttons):
            s.button(colour, x0 + i * step, y, 180, 120, icon, icon_scale=0.72)
        s.put("ui/icon_coin", W - 150, y - 4, 0.55)
        s.text(coins, W - 85, y - 4, 40, (255, 214, 90))
    return s.img


def lobby_screen(reg):
    s = Screen(reg, "table_blue")
    s.coin_counter("1250")
    s.put("ui/button_round_teal_normal", 110, 98, 0.9)
    s.put("ui/icon_settings", 110, 94, 0.75)
    s.put("logo/logo", W / 2, 470, 0.95)
    s.put("backs/back_05", W / 2 - 150, 900, 1.1, 10)
    s.put("backs/back_07", W / 2 + 150, 900, 1.1, -10)
    s.put_stretched("ui/panel_window", 140, 1080, W - 280, 330)
    s.put_stretched("ui/panel_header", 300, 1050, W - 600, 90)
    s.text("Daily gift", W / 2, 1090, 44, outline=(0, 0, 0, 90))
    s.put("ui/icon_gift", W / 2 - 150, 1260, 1.4)
    s.put("ui/badge_dot", W / 2 - 100, 1200, 1.0)
    s.button("orange", W / 2 + 110, 1260, 300, 130, label="Open")
    s.button("green", W / 2, 1560, 520, 170, label="Play 12")
    s.put_stretched("ui/tabbar_bg", 0, 1700, W, 220)
    s.put_stretched("ui/tab_button", 90, 1725, 400, 170)
    s.put("ui/icon_shop", 290, 1800, 1.0)
    s.put("ui/tab_light", 790, 1800, 1.4)
    s.put_stretched("ui/tab_button_active", 590, 1700, 400, 200)
    s.put("ui/icon_home", 790, 1790, 1.1)
    s.put("ui/tutorial_hand", 330, 1650, 1.0, 20)
    return s.img


def shop_screen(reg):
    s = Screen(reg, "table_purple")
    s.coin_counter("340")
    s.put("ui/ribbon_gold", W / 2, 250, 1.2)
    s.text("Shop", W / 2, 232, 58, outline=(120, 60, 0))
    rows = [("back_01", "table_green", "check", "check"), ("back_04", "table_purple", "use", "ad"),
            ("back_05", "table_wood", "price", "lock")]
    for r, (back, table, left_state, right_state) in enumerate(rows):
        y = 380 + r * 420
        for col, (name, state) in enumerate((("backs/" + back, left_state), ("tables/" + table + "_preview",
                                                                               right_state))):
            x = 150 + col * 410
            active = state == "check"
            s.put_stretched("ui/shop_cell_active" if active else "ui/shop_cell", x, y, 370, 400)
            s.put(name, x + 185, y + 180, 0.92)
            if state == "check":
                s.put("ui/badge_check", x + 320, y + 50, 0.8)
            elif state == "ad":
                s.button("orange", x + 185, y + 340, 220, 90, "ui/icon_ad", icon_scale=0.6)
            elif state == "lock":
                s.put("ui/badge_lock", x + 185, y + 180, 1.2)
                s.text("Level 20", x + 185, y + 338, 36, (90, 70, 50), outline=(255, 255, 255))
            elif state == "price":
                s.button("green", x + 185, y + 340, 220, 90)
                s.put("ui/icon_coin", x + 130, y + 334, 0.5)
                s.text("500", x + 205, y + 334, 38, outline=(0, 0, 0, 90))
            elif state == "use":
                s.button("blue", x + 185, y + 340, 220, 90, "ui/icon_check", icon_scale=0.55)
    dark = Image.new("RGBA", (W, H), (8, 14, 26, 170))
    hole = (560, 380 + 420 - 10, 560 + 370 + 20, 380 + 420 + 410)
    ImageDraw.Draw(dark).rounded_rectangle(hole, 20, fill=(0, 0, 0, 0))
    s.img.alpha_composite(dark)
    s.put_stretched("ui/tutorial_frame", hole[0] - 24, hole[1] - 24, hole[2] - hole[0] + 48, hole[3] - hole[1] + 48)
    s.put("ui/tutorial_arrow_big_mirror", 470, 700, 1.2)
    s.put_stretched("ui/tutorial_text_panel", 90, 1300, W - 180, 260)
    s.text("Watch a short video", W / 2, 1395, 48, (40, 50, 64))
    s.text("to get this table for free!", W / 2, 1460, 40, (40, 50, 64), bold=False)
    s.put("ui/icon_tap", W - 170, 1580, 0.8)
    s.put("ui/tutorial_hand", 760, 1160, 1.1, 15)
    return s.img


def screens(reg, height):
    out = []
    for make in (level_screen, lobby_screen, shop_screen):
        img = make(reg)
        k = height / H
        out.append(img.resize((round(W * k), height), Image.LANCZOS))
    return out
