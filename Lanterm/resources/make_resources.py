#!/usr/bin/env python3
"""Generates the program's own images and sounds (simple drawn icons and
short tones). Run from this folder: python3 make_resources.py"""
import math
import os
import struct
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


# ---------------------------------------------------------------- sounds
def tone(path, notes, rate=22050, volume=0.45):
    """notes: list of (frequency Hz, seconds); 16-bit mono with soft edges."""
    frames = bytearray()
    for freq, secs in notes:
        n = int(rate * secs)
        fade = max(1, int(rate * 0.01))
        for i in range(n):
            env = min(1.0, i / fade, (n - i) / fade)
            v = 0.0 if freq == 0 else math.sin(2 * math.pi * freq * i / rate)
            frames += struct.pack('<h', int(32767 * volume * env * v))
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


SOUNDS = {
    'sound_Speech Off.wav': [(660, 0.08), (440, 0.12)],
    'sound_Speech On.wav': [(440, 0.08), (660, 0.12)],
    'sound_chord.wav': [(523, 0.10), (659, 0.10), (784, 0.16)],
    'sound_Windows Notify Calendar.wav': [(880, 0.10), (0, 0.04), (880, 0.10)],
    'sound_Windows Notify Email.wav': [(988, 0.08), (740, 0.14)],
    'sound_Windows Notify Messaging.wav': [(587, 0.07), (880, 0.07), (1175, 0.10)],
    'sound_Windows Proximity Notification.wav': [(392, 0.12), (523, 0.18)],
    'sound_volume.wav': [(700, 0.12)],
}


# ---------------------------------------------------------------- images
class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(bg) for _ in range(w * h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = list(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, width, c):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 3) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            r = width / 2
            for yy in range(int(y - r), int(y + r) + 1):
                for xx in range(int(x - r), int(x + r) + 1):
                    if (xx + 0.5 - x) ** 2 + (yy + 0.5 - y) ** 2 <= r * r:
                        self.put(xx, yy, c)

    def poly(self, points, c):
        """Filled polygon by even-odd scanlines."""
        for y in range(self.h):
            yc = y + 0.5
            xs = []
            for i in range(len(points)):
                (ax, ay), (bx, by) = points[i], points[(i + 1) % len(points)]
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                    self.put(x, y, c)

    def png(self):
        raw = b''.join(b'\x00' + bytes(v for p in self.px[y * self.w:(y + 1) * self.w] for v in p)
                       for y in range(self.h))

        def chunk(tag, data):
            return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)
        return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 6, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def rgb(h, a=255):
    h = h.lstrip('#')
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


WHITE = rgb('FFFFFF')
BLUE = rgb('11508B')
ORANGE = rgb('E45929')
GREY = rgb('A1ABB8')
DARK = rgb('333333')


def icon(size=20):
    return Canvas(size, size)


def arrow_down(color):
    c = Canvas(10, 10)
    c.poly([(1, 3), (9, 3), (5, 8)], color)
    return c


def images():
    out = {}
    c = icon(32); c.disc(16, 16, 15, rgb('24B719')); c.line(9, 16, 14, 21, 3.5, WHITE); c.line(14, 21, 23, 11, 3.5, WHITE)
    out['status_connect.png'] = c
    c = icon(32); c.disc(16, 16, 15, rgb('E34D4E')); c.line(10, 10, 22, 22, 3.5, WHITE); c.line(22, 10, 10, 22, 3.5, WHITE)
    out['status_disconnect.png'] = c
    out['combobox_arrow.png'] = arrow_down(GREY)
    out['combobox_arrow_hover.png'] = arrow_down(ORANGE)
    c = icon(16); c.poly([(4, 2), (13, 8), (4, 14)], rgb('24B719')); out['stgy_play.png'] = c
    c = icon(16); c.rect(4, 3, 7, 13, ORANGE); c.rect(9, 3, 12, 13, ORANGE); out['stgy_pause.png'] = c
    c = icon(16); c.line(4, 12, 12, 4, 3, BLUE); c.poly([(2, 14), (3, 10), (6, 13)], BLUE); out['stgy_edit.png'] = c
    c = icon(16); c.rect(4, 5, 12, 14, rgb('E13636')); c.rect(3, 3, 13, 4, rgb('E13636')); c.rect(6, 2, 10, 3, rgb('E13636'))
    out['stgy_delete.png'] = c
    c = icon(20); c.disc(10, 10, 9, BLUE); c.rect(9, 13, 11, 15, WHITE); c.line(7.5, 7.5, 10, 5.5, 2, WHITE)
    c.line(10, 5.5, 12.5, 7.5, 2, WHITE); c.line(12.5, 7.5, 10, 11, 2, WHITE); out['help.png'] = c
    c = icon(20); c.disc(10, 10, 8, WHITE); c.disc(10, 10, 4, (0, 0, 0, 0))
    for k in range(8):
        a = k * math.pi / 4
        c.line(10 + 6 * math.cos(a), 10 + 6 * math.sin(a), 10 + 9 * math.cos(a), 10 + 9 * math.sin(a), 3, WHITE)
    out['setting.png'] = c
    for name, color in (('login_close_black.png', DARK), ('login_close_white.png', WHITE), ('close.png', WHITE)):
        c = icon(16); c.line(4, 4, 12, 12, 2, color); c.line(12, 4, 4, 12, 2, color); out[name] = c
    c = icon(20); c.rect(5, 9, 15, 17, WHITE); c.line(7, 9, 7, 5, 2, WHITE); c.line(13, 9, 13, 5, 2, WHITE)
    c.line(7, 5, 13, 5, 2, WHITE); out['screen_lock.png'] = c
    for name, color in (('hotkey_on.png', WHITE), ('hotkey_off.png', GREY)):
        c = icon(20); c.rect(2, 5, 18, 15, color); c.rect(4, 7, 16, 13, BLUE)
        c.rect(6, 9, 14, 11, color); out[name] = c
    c = icon(20); c.rect(3, 3, 17, 17, WHITE); c.rect(5, 5, 15, 9, BLUE); c.rect(5, 11, 9, 15, BLUE)
    c.rect(11, 11, 15, 15, BLUE); out['templates.png'] = c
    for prefix, fg in (('', WHITE), ('toolbar_', DARK), ('subwin_', WHITE)):
        c = icon(16); c.rect(3, 11, 13, 13, fg); out[prefix + 'min.png'] = c
        c = icon(16); c.rect(3, 3, 13, 13, fg); c.rect(4, 5, 12, 12, (0, 0, 0, 0)); out[prefix + 'max.png'] = c
        c = icon(16); c.rect(5, 2, 14, 10, fg); c.rect(6, 4, 13, 9, (0, 0, 0, 0)); c.rect(2, 6, 11, 14, fg)
        c.rect(3, 8, 10, 13, (0, 0, 0, 0)); out[prefix + 'normal.png'] = c
        c = icon(16); c.line(4, 4, 12, 12, 2, fg); c.line(12, 4, 4, 12, 2, fg); out[prefix + 'close.png'] = c
    for name in ('toolbar_min', 'toolbar_normal', 'toolbar_close'):
        hover = Canvas(16, 16)
        hover.px = [list(WHITE) if p[3] else list(p) for p in out[name + '.png'].px]
        out[name + '_hover.png'] = hover
    del out['subwin_normal.png'], out['toolbar_max.png']
    c = icon(16); c.rect(3, 3, 13, 13, GREY); c.rect(4, 5, 12, 12, (0, 0, 0, 0)); out['subwin_max_disabled.png'] = c
    c = icon(16); c.rect(5, 2, 14, 10, WHITE); c.rect(6, 4, 13, 9, (0, 0, 0, 0)); c.rect(2, 6, 11, 14, WHITE)
    c.rect(3, 8, 10, 13, (0, 0, 0, 0)); out['subwin_normal.png'] = c
    c = icon(12); c.poly([(6, 2), (11, 9), (1, 9)], rgb('FF0000')); out['upward_arrow.png'] = c
    c = icon(12); c.poly([(1, 3), (11, 3), (6, 10)], rgb('009600')); out['downward_arrow.png'] = c
    c = icon(12); c.poly([(9, 1), (9, 11), (2, 6)], DARK); out['leftarrow.png'] = c
    c = icon(12); c.poly([(3, 1), (3, 11), (10, 6)], DARK); out['rightarrow.png'] = c
    c = icon(16); c.poly([(2, 6), (6, 6), (11, 2), (11, 14), (6, 10), (2, 10)], BLUE); out['sound_play.png'] = c
    c = icon(16); c.rect(2, 2, 7, 14, ORANGE); c.rect(9, 2, 14, 14, ORANGE); out['seperate_ON.png'] = c
    c = icon(16)
    for y in (4, 8, 12):
        c.rect(3, y - 1, 13, y + 1, DARK)
    out['drag-handle_black.png'] = c
    c = icon(20); c.disc(10, 7, 4, GREY); c.disc(10, 19, 8, GREY); out['login_account.png'] = c
    c = icon(20); c.rect(4, 9, 16, 18, GREY); c.line(7, 9, 7, 5, 2, GREY); c.line(13, 9, 13, 5, 2, GREY)
    c.line(7, 4, 13, 4, 2, GREY); out['login_password.png'] = c
    c = icon(20); c.poly([(10, 2), (17, 5), (16, 12), (10, 18), (4, 12), (3, 5)], GREY); out['login_verification.png'] = c
    c = icon(24); c.rect(1, 6, 23, 19, GREY)
    for y in (8, 12):
        for x in range(3, 21, 4):
            c.rect(x, y, x + 3, y + 3, WHITE)
    c.rect(6, 16, 18, 18, WHITE); out['login_virtualkeyboard2.png'] = c
    c = Canvas(480, 270, BLUE)
    for y in range(270):
        for x in range(480):
            t = (x + y) / 750.0
            c.px[y * 480 + x] = [int(17 + 40 * t), int(80 + 50 * t), int(139 + 60 * t), 255]
    c.rect(0, 258, 480, 262, ORANGE)
    c.poly([(200, 150), (240, 70), (280, 150)], WHITE); c.rect(170, 156, 310, 164, WHITE)
    out['Startup_Bar.png'] = c
    logo = icon(32); logo.disc(16, 16, 15, BLUE); logo.poly([(8, 22), (16, 7), (24, 22)], WHITE)
    logo.rect(6, 24, 26, 26, ORANGE)
    out['logo_png'] = logo
    return out


# ---------------------------------------------------------------- login pictures
# Files beside the program (image/ of the program folder), not resources:
# the broker replaces them without a new build.
def gradient(w, h, top, bottom):
    c = Canvas(w, h)
    for y in range(h):
        t = y / (h - 1)
        col = [int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)] + [255]
        for x in range(w):
            c.px[y * w + x] = list(col)
    return c


def candles(c, base, colors):
    """A small candlestick chart across the lower half."""
    x = 28
    for i, (o, cl) in enumerate(base):
        color = colors[0] if cl >= o else colors[1]
        lo, hi = min(o, cl), max(o, cl)
        c.rect(x + 5, 240 - hi - 12, x + 7, 240 - lo + 10, color)
        c.rect(x, 240 - hi, x + 12, 240 - lo + 1, color)
        x += 22


def login_pictures():
    out = {}
    c = gradient(260, 260, (17, 80, 139), (40, 120, 190))
    c.disc(130, 110, 62, WHITE)
    c.disc(130, 110, 54, BLUE)
    c.poly([(92, 142), (130, 70), (168, 142)], WHITE)
    c.rect(88, 150, 172, 158, ORANGE)
    c.rect(40, 200, 220, 204, (255, 255, 255, 120))
    out['Default.png'] = c
    c = gradient(260, 260, (12, 52, 96), (24, 96, 160))
    candles(c, [(60, 80), (80, 70), (70, 100), (100, 95), (95, 130), (130, 120), (120, 150), (150, 170), (170, 160)],
            (rgb('E34D4E'), rgb('24B719')))
    c.line(20, 60, 240, 30, 3, ORANGE)
    out['login_1.png'] = c
    c = gradient(260, 260, (228, 89, 41), (250, 160, 90))
    for i, h in enumerate((60, 95, 80, 130, 115, 160, 190)):
        c.rect(30 + i * 30, 230 - h, 50 + i * 30, 230, WHITE)
    c.disc(205, 60, 26, (255, 255, 255, 200))
    out['login_2.png'] = c
    c = gradient(260, 260, (30, 30, 40), (60, 70, 90))
    pts = [(20, 200), (60, 170), (100, 185), (140, 120), (180, 140), (240, 70)]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        c.line(ax, ay, bx, by, 4, rgb('36C2F2'))
    for px, py in pts:
        c.disc(px, py, 6, WHITE)
    out['login_3.png'] = c
    return out


LOGIN_IMAGE_JSON = """{
    "LoginDlgImage": [
        { "image": "login_1.png", "link": "" },
        { "image": "login_2.png", "link": "" },
        { "image": "login_3.png", "link": "" }
    ]
}
"""


def ico_from_png(png, size):
    header = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(png), 6 + 16)
    return header + entry + png


def main():
    os.makedirs(os.path.join(HERE, 'sound'), exist_ok=True)
    os.makedirs(os.path.join(HERE, 'image'), exist_ok=True)
    for name, notes in SOUNDS.items():
        tone(os.path.join(HERE, 'sound', name), notes)
    for name, canvas in images().items():
        if name == 'logo_png':
            with open(os.path.join(HERE, 'image', 'logo.ico'), 'wb') as f:
                f.write(ico_from_png(canvas.png(), 32))
            continue
        with open(os.path.join(HERE, 'image', name), 'wb') as f:
            f.write(canvas.png())
    login_dir = os.path.join(HERE, '..', 'image')
    os.makedirs(login_dir, exist_ok=True)
    for name, canvas in login_pictures().items():
        with open(os.path.join(login_dir, name), 'wb') as f:
            f.write(canvas.png())
    with open(os.path.join(login_dir, 'image.json'), 'w', encoding='utf-8') as f:
        f.write(LOGIN_IMAGE_JSON)


if __name__ == '__main__':
    main()
