#!/usr/bin/python3
"""Paints korimbo's picture assets from fixed random seeds.

Run from the repository root:  /usr/bin/python3 scripts/make_assets.py
Only Pillow and the standard library are used, and every random choice comes
from a seeded generator, so a rerun rewrites assets/ with identical bytes.

The show's layout drives a few constraints the pictures have to honour:
  * the satellite's black box slides up and down the right edge, so every
    background is black from x = 640 onwards (the box starts at x = 661);
  * the yellow caption sits at about x 559..790, y 565..590, so that corner
    stays quiet;
  * two thin grey beams (64, 64, 64) fan out from the satellite towards
    (269, 97) and (253, 291); bright cloud there would swallow them, so the
    nebulae are dimmed inside that fan.
"""

import math
import random
import struct
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, ImageMath

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "assets"

W, H = 800, 600
# Nebulae are grown at half size and enlarged; they are soft anyway.
NW, NH = W // 2, H // 2

FADE_START, FADE_END = 560, 636      # nebula fades to black across this band
STAR_LIMIT_X = 622                   # no star is placed right of this
CAPTION_BOX = (530, 548, 800, 600)   # kept dim for the yellow caption
BEAM_TARGETS = ((269, 97), (253, 291))
SATELLITE_BOX = (661, 21, 135, 243)  # left, top, width, height before the show moves it
CAPTION_YELLOW = (255, 222, 49)
BEAM_GREY = (64, 64, 64)

LIBERATION_BOLD = Path("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf")
LIBERATION_REGULAR = Path("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf")


# --------------------------------------------------------------------------
# Small helpers


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def smoothstep(e0, e1, v):
    t = clamp((v - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c0, c1, t):
    return tuple(lerp(a, b, t) for a, b in zip(c0, c1))


def lut(fn):
    """256-entry table for Image.point from a function on 0..1."""
    return [int(round(clamp(fn(i / 255.0)) * 255)) for i in range(256)]


def ramp(stops):
    """Three point() tables mapping a density 0..255 along colour stops."""
    tables = ([], [], [])
    for v in range(256):
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if v <= p1:
                break
        t = 0.0 if p1 == p0 else clamp((v - p0) / (p1 - p0))
        # ease between stops so the ramp has no visible kinks
        t = t * t * (3 - 2 * t)
        for k in range(3):
            tables[k].append(int(round(lerp(c0[k], c1[k], t))))
    return tables


def colourise(density, stops):
    r, g, b = ramp(stops)
    return Image.merge("RGB", (density.point(r), density.point(g), density.point(b)))


def per_pixel(w, h, fn):
    """L image from fn(x, y) -> 0..1 evaluated at pixel centres."""
    data = bytearray(w * h)
    i = 0
    for y in range(h):
        for x in range(w):
            data[i] = int(clamp(fn(x + 0.5, y + 0.5)) * 255 + 0.5)
            i += 1
    return Image.frombytes("L", (w, h), bytes(data))


# --------------------------------------------------------------------------
# Noise


def value_noise(rng, w, h, cells):
    """Smooth random field: a coarse random grid enlarged bicubically."""
    cx = max(1, cells)
    cy = max(1, round(cells * h / w))
    gw, gh = cx + 4, cy + 4
    grid = Image.frombytes("L", (gw, gh), rng.randbytes(gw * gh))
    return grid.resize((w, h), Image.BICUBIC, box=(2, 2, 2 + cx, 2 + cy))


def stretch(img, lo_pct=0.01, hi_pct=0.995):
    """Spread an L image's histogram so the given percentiles hit 0 and 255."""
    hist = img.histogram()
    total = sum(hist)
    acc, lo, hi = 0, 0, 255
    for v, n in enumerate(hist):
        acc += n
        if acc >= total * lo_pct:
            lo = v
            break
    acc = 0
    for v in range(255, -1, -1):
        acc += hist[v]
        if acc >= total * (1 - hi_pct):
            hi = v
            break
    span = max(1, hi - lo)
    return img.point([int(clamp((v - lo) / span) * 255) for v in range(256)])


def fbm(rng, w, h, cells, octaves, gain=0.55):
    acc = None
    amp = 1.0
    for i in range(octaves):
        layer = value_noise(rng, w, h, cells * 2 ** i).convert("F")
        if acc is None:
            acc = layer
        else:
            acc = ImageMath.eval(f"a + b * {amp:.6f}", a=acc, b=layer)
        amp *= gain
    lo, hi = acc.getextrema()
    scale = 255.0 / max(1e-6, hi - lo)
    return stretch(acc.point(lambda v: (v - lo) * scale).convert("L"))


def warp(src, dx, dy, amount):
    """Push each pixel of src along the (dx, dy) noise: turns blobs into swirls."""
    w, h = src.size
    s, a, b = src.tobytes(), dx.tobytes(), dy.tobytes()
    out = bytearray(w * h)
    i = 0
    k = amount / 128.0
    for y in range(h):
        for x in range(w):
            sx = int(x + (a[i] - 128) * k)
            sy = int(y + (b[i] - 128) * k)
            sx = 0 if sx < 0 else w - 1 if sx >= w else sx
            sy = 0 if sy < 0 else h - 1 if sy >= h else sy
            out[i] = s[sy * w + sx]
            i += 1
    return Image.frombytes("L", (w, h), bytes(out)).filter(ImageFilter.GaussianBlur(0.8))


# --------------------------------------------------------------------------
# Masks shared by all backgrounds


def right_fade_mask(w, h, start, end):
    row = bytes(int(255 * (1 - smoothstep(start, end, x + 0.5))) for x in range(w))
    return Image.frombytes("L", (w, 1), row).resize((w, h), Image.NEAREST)


def beam_fan_mask(w, h):
    """Where the beams can be drawn, as the satellite travels: 255 = beam zone."""
    s = w / W
    img = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(img)
    for tx, ty in BEAM_TARGETS:
        d.polygon([(tx * s, ty * s), (664 * s, 40 * s), (664 * s, 520 * s)], fill=255)
    return img.filter(ImageFilter.GaussianBlur(28 * s))


def caption_mask(w, h):
    s = w / W
    img = Image.new("L", (w, h), 0)
    x0, y0, x1, y1 = CAPTION_BOX
    ImageDraw.Draw(img).rectangle([x0 * s, y0 * s, x1 * s, y1 * s], fill=255)
    return img.filter(ImageFilter.GaussianBlur(14 * s))


def quiet_mask(w, h, fan_keep):
    """Multiplier for nebula brightness: dim in the beam fan and caption corner."""
    fan = beam_fan_mask(w, h).point(lambda v: int(255 - v * (1 - fan_keep)))
    cap = caption_mask(w, h).point(lambda v: int(255 - v * 0.8))
    return ImageChops.multiply(fan, cap)


def blobs(w, h, shapes):
    """Soft envelope from rotated gaussians given in full-size coordinates."""
    s = w / W
    prepared = []
    for cx, cy, rx, ry, angle, weight in shapes:
        ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        prepared.append((cx * s, cy * s, 1 / (rx * s) ** 2, 1 / (ry * s) ** 2, ca, sa, weight))

    # evaluated at quarter resolution: it is very smooth
    qw, qh = w // 2, h // 2

    def fn(x, y):
        x, y = x * 2, y * 2
        v = 0.0
        for cx, cy, irx, iry, ca, sa, wt in prepared:
            dx, dy = x - cx, y - cy
            u = dx * ca + dy * sa
            t = -dx * sa + dy * ca
            v += wt * math.exp(-(u * u * irx + t * t * iry))
        return 1 - math.exp(-v * 1.6)

    return per_pixel(qw, qh, fn).resize((w, h), Image.BICUBIC)


# --------------------------------------------------------------------------
# Stars

STAR_TINTS = [
    (0.10, (165, 190, 255)),   # hot blue-white
    (0.30, (215, 225, 255)),
    (0.30, (255, 255, 255)),
    (0.17, (255, 240, 212)),   # sun-like
    (0.09, (255, 208, 160)),   # orange
    (0.04, (255, 172, 138)),   # red
]


def pick_tint(rng):
    r = rng.random()
    for p, c in STAR_TINTS:
        r -= p
        if r <= 0:
            return c
    return STAR_TINTS[-1][1]


def star_ceiling(x, y):
    """Brightest a star may be at (x, y), 0..1."""
    if x >= STAR_LIMIT_X:
        return 0.0
    ceiling = 1.0 - smoothstep(STAR_LIMIT_X - 40, STAR_LIMIT_X, x)
    x0, y0, x1, y1 = CAPTION_BOX
    if x0 - 10 <= x <= x1 and y0 - 10 <= y <= y1:
        ceiling = min(ceiling, 0.18)
    return ceiling


class Canvas:
    """Additive float RGB buffer, for light that piles up (stars, glows)."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.buf = [0.0] * (w * h * 3)

    def add(self, x, y, colour, amount):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            b = self.buf
            b[i] += colour[0] * amount
            b[i + 1] += colour[1] * amount
            b[i + 2] += colour[2] * amount

    def splat(self, fx, fy, colour, amount, sigma):
        """Gaussian dot centred on a fractional position."""
        r = max(1, int(math.ceil(sigma * 2.5)))
        ix, iy = int(fx), int(fy)
        inv = 1.0 / (2 * sigma * sigma)
        weights = []
        for yy in range(iy - r, iy + r + 1):
            for xx in range(ix - r, ix + r + 1):
                d2 = (xx + 0.5 - fx) ** 2 + (yy + 0.5 - fy) ** 2
                weights.append((xx, yy, math.exp(-d2 * inv)))
        norm = max(wt for _, _, wt in weights)
        for xx, yy, wt in weights:
            self.add(xx, yy, colour, amount * wt / norm)

    def image(self):
        data = bytes(min(255, int(v + 0.5)) for v in self.buf)
        return Image.frombytes("RGB", (self.w, self.h), data)


def scatter_stars(rng, counts, density=None, spikes=3):
    """Returns (sharp star layer, glow layer) at full size.

    counts: (faint, medium, bright).  density: optional fn(x, y) -> 0..1 used
    to thin stars out (e.g. to follow a milky band)."""
    sharp = Canvas(W, H)
    glow = Canvas(W, H)
    faint, medium, bright = counts

    def place():
        while True:
            x = rng.uniform(0, STAR_LIMIT_X)
            y = rng.uniform(0, H)
            if density is None or rng.random() < density(x, y):
                return x, y

    for _ in range(faint):
        x, y = place()
        lim = star_ceiling(x, y)
        if lim <= 0:
            continue
        level = min(lim, 0.08 + rng.random() ** 2.2 * 0.34)
        colour = mix(pick_tint(rng), (255, 255, 255), 0.3)
        sharp.splat(x, y, colour, level, 0.45)

    for _ in range(medium):
        x, y = place()
        lim = star_ceiling(x, y)
        if lim <= 0:
            continue
        level = min(lim, 0.35 + rng.random() * 0.5)
        colour = pick_tint(rng)
        sharp.splat(x, y, colour, level, 0.55 + rng.random() * 0.25)
        glow.splat(x, y, colour, level * 0.10, 2.0)

    made_spikes = 0
    for _ in range(bright):
        x, y = place()
        lim = star_ceiling(x, y)
        if lim < 0.9 or x > STAR_LIMIT_X - 60:
            continue
        colour = pick_tint(rng)
        sharp.splat(x, y, mix(colour, (255, 255, 255), 0.5), 1.0, 0.9)
        glow.splat(x, y, colour, 0.35, 2.6)
        glow.splat(x, y, colour, 0.10, 7.0)
        if made_spikes < spikes:
            made_spikes += 1
            length = rng.randint(14, 26)
            for d in range(3, length):
                fall = (1 - d / length) ** 2 * 0.45
                for dx, dy in ((d, 0), (-d, 0), (0, d), (0, -d)):
                    glow.add(int(x) + dx, int(y) + dy, colour, fall)
    return sharp.image(), glow.image()


# --------------------------------------------------------------------------
# Set pieces: galaxy, planet, shell


def paint_galaxy(canvas, cx, cy, size, tilt, angle, core, arms, wind, seed):
    rng = random.Random(seed)
    phase = rng.uniform(0, math.tau)
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    r_box = int(size * 1.6)
    knots = [(rng.uniform(0.15, 0.8), rng.uniform(0, math.tau)) for _ in range(26)]
    for y in range(int(cy) - r_box, int(cy) + r_box):
        for x in range(int(cx) - r_box, int(cx) + r_box):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            u = (dx * ca + dy * sa) / size
            v = (-dx * sa + dy * ca) / (size * tilt)
            r = math.hypot(u, v)
            if r > 1.5:
                continue
            theta = math.atan2(v, u)
            spiral = 0.5 + 0.5 * math.cos(2 * theta - wind * math.log(r + 0.05) + phase)
            disk = math.exp(-r / 0.36) * (0.2 + 0.8 * spiral ** 2)
            # the bulge is a ball: it looks rounder than the tilted disc
            rb = math.hypot(u, v * tilt / max(tilt, 0.6))
            bulge = math.exp(-(rb / 0.12) ** 2)
            knot = 0.0
            for kr, kt in knots:
                ku, kv = kr * math.cos(kt), kr * math.sin(kt)
                knot += math.exp(-((u - ku) ** 2 + (v - kv) ** 2) / 0.0015)
            knot *= math.exp(-r / 0.5) * spiral
            fade = 1 - smoothstep(1.0, 1.5, r)
            colour = mix(arms, core, clamp(bulge * 1.6))
            canvas.add(x, y, colour, (disk * 0.75 + bulge * 0.95 + knot * 0.3) * fade)


def paint_planet(base, cx, cy, radius, light, bands, atmosphere, seed, night=0.012):
    """Lit sphere drawn over base (modified in place); may sit mostly off-frame."""
    rng = random.Random(seed)
    lx, ly, lz = light
    ln = math.sqrt(lx * lx + ly * ly + lz * lz)
    lx, ly, lz = lx / ln, ly / ln, lz / ln
    waves = [(rng.uniform(4, 36), rng.uniform(0, math.tau), rng.uniform(0.3, 1.0)) for _ in range(7)]
    # random phases rarely line up, so normalise by the typical swing, not the sum
    swing = 1.6 * math.sqrt(sum(a * a for _, _, a in waves))
    storms = [(rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(0.03, 0.08)) for _ in range(5)]
    tilt = rng.uniform(-0.25, 0.25)
    halo = radius * 0.05
    px = base.load()
    w, h = base.size
    x0, x1 = max(0, int(cx - radius - halo * 5)), min(w, int(cx + radius + halo * 5))
    y0, y1 = max(0, int(cy - radius - halo * 5)), min(h, int(cy + radius + halo * 5))

    def haze(nx, ny, d):
        out = max(0.0, (d - 1.0) * radius / halo)
        side = clamp((nx * lx + ny * ly) / max(d, 1e-6) * 0.9 + 0.25)
        return math.exp(-out * 1.2) * side * 0.8

    for y in range(y0, y1):
        for x in range(x0, x1):
            nx = (x + 0.5 - cx) / radius
            ny = (y + 0.5 - cy) / radius
            d = math.hypot(nx, ny)
            if d > 1.0 + 5 * halo / radius:
                continue
            r0, g0, b0 = px[x, y]
            g = haze(nx, ny, d)
            sky = (r0 + atmosphere[0] * g, g0 + atmosphere[1] * g, b0 + atmosphere[2] * g)
            if d > 1.0:
                px[x, y] = tuple(min(255, int(v)) for v in sky)
                continue
            nz = math.sqrt(max(0.0, 1 - d * d))
            diffuse = max(0.0, nx * lx + ny * ly + nz * lz)
            lat = ny * math.cos(tilt) + nx * math.sin(tilt)
            lon = nx * math.cos(tilt) - ny * math.sin(tilt)
            t = 0.0
            for freq, ph, amp in waves:
                t += amp * math.sin(lat * freq + ph + 0.5 * math.sin(lon * 5 + ph * 3))
            t = clamp(0.5 + 0.5 * t / swing)
            pos = t * (len(bands) - 1)
            i = min(len(bands) - 2, int(pos))
            surface = mix(bands[i], bands[i + 1], pos - i)
            for sx, sy, sr in storms:
                k = math.exp(-((lon - sx) ** 2 + ((lat - sy) * 2.2) ** 2) / (sr * sr))
                surface = mix(surface, bands[-1], k * 0.6)
            light_amt = night + diffuse ** 0.8
            # daylight scatters in the thin air right at the limb
            rim = (1 - nz) ** 4 * clamp(diffuse * 4)
            colour = [surface[k] * light_amt + atmosphere[k] * rim * 0.7 for k in range(3)]
            edge = clamp((1.0 - d) * radius * 1.2)
            px[x, y] = tuple(int(clamp(lerp(o, c, edge), 0, 255)) for o, c in zip(sky, colour))


def angular_noise(rng, n):
    """Smooth random function of an angle, periodic over a full turn."""
    vals = [rng.uniform(-1, 1) for _ in range(n)]

    def f(th):
        u = (th % math.tau) / math.tau * n
        i = int(u)
        t = u - i
        t = t * t * (3 - 2 * t)
        return lerp(vals[i % n], vals[(i + 1) % n], t)

    return f


def shell_density(w, h, cx, cy, radius, width, squash, seed):
    """Rim, faint outer halo and filled heart of a planetary-nebula-like shell."""
    s = w / W
    cx, cy, radius, width = cx * s, cy * s, radius * s, width * s
    rng = random.Random(seed)
    coarse, fine = angular_noise(rng, 7), angular_noise(rng, 23)
    thick, bright = angular_noise(rng, 11), angular_noise(rng, 17)

    def polar(x, y):
        dx, dy = x - cx, (y - cy) / squash
        th = math.atan2(dy, dx)
        return math.hypot(dx, dy), th

    def rim(x, y):
        r, th = polar(x, y)
        edge = radius * (1 + 0.07 * coarse(th) + 0.025 * fine(th))
        wd = width * (1 + 0.45 * thick(th))
        lum = 0.6 + 0.4 * bright(th)
        inside = 0.25 * math.exp(-((r - edge * 0.75) / (edge * 0.3)) ** 2)
        return lum * math.exp(-((r - edge) / wd) ** 2) + inside

    def halo(x, y):
        r, th = polar(x, y)
        edge = radius * (1.55 + 0.12 * coarse(th + 1.0))
        return 0.35 * math.exp(-((r - edge) / (radius * 0.22)) ** 2) + 0.2 * math.exp(-(r / (radius * 1.4)) ** 2)

    def heart(x, y):
        r, _ = polar(x, y)
        return math.exp(-(r / (radius * 0.62)) ** 2.5)

    return per_pixel(w, h, rim), per_pixel(w, h, halo), per_pixel(w, h, heart)


# --------------------------------------------------------------------------
# Backgrounds


def nebula_layers(rng, envelope, warp_amount=18, cloud_cut=0.3, cloud_gamma=1.5,
                  ridge_power=5.0, dust=0.6):
    """cloud, filament and dust densities at half size, shaped by envelope."""
    d1 = fbm(rng, NW, NH, 3, 6)
    d2 = fbm(rng, NW, NH, 4, 6, gain=0.6)
    d3 = fbm(rng, NW, NH, 5, 5)
    wx = fbm(rng, NW, NH, 2, 3)
    wy = fbm(rng, NW, NH, 2, 3)
    d1 = warp(d1, wx, wy, warp_amount)
    d2 = warp(d2, wy, wx, warp_amount * 1.4)

    cloud = d1.point(lut(lambda v: ((v - cloud_cut) / (1 - cloud_cut)) ** cloud_gamma if v > cloud_cut else 0))
    ridges = d2.point(lut(lambda v: (1 - abs(2 * v - 1)) ** ridge_power))
    dust_mul = d3.point(lut(lambda v: 1 - dust * smoothstep(0.45, 0.85, v)))

    cloud = ImageChops.multiply(ImageChops.multiply(cloud, envelope), dust_mul)
    ridges = ImageChops.multiply(ImageChops.multiply(ridges, envelope), dust_mul)
    ridges = ImageChops.multiply(ridges, cloud.point(lut(lambda v: 0.35 + 0.65 * smoothstep(0, 0.5, v))))
    return cloud, ridges, dust_mul


def base_sky(top, bottom):
    grad = Image.new("RGB", (2, 2))
    grad.putpixel((0, 0), top)
    grad.putpixel((1, 0), top)
    grad.putpixel((0, 1), bottom)
    grad.putpixel((1, 1), bottom)
    return grad.resize((W, H), Image.BICUBIC)


def grain(rng, amount):
    """Faint noise so the dark gradients don't band after JPEG."""
    noise = Image.frombytes("L", (W, H), rng.randbytes(W * H))
    return noise.point([v * amount // 256 for v in range(256)]).convert("RGB")


def enlarge(img):
    return img.resize((W, H), Image.BICUBIC)


def finish(sky, layers, stars, rng, fade_full):
    img = sky
    for layer in layers:
        img = ImageChops.add(img, layer)
    img = ImageChops.add(img, grain(rng, 3))
    sharp, glow = stars
    img = ImageChops.add(img, glow.filter(ImageFilter.GaussianBlur(1.2)))
    img = ImageChops.add(img, sharp)
    return ImageChops.multiply(img, fade_full.convert("RGB"))


def background(index):
    rng = random.Random(0x7A51 + index * 101)
    quiet_half = quiet_mask(NW, NH, fan_keep=0.36)
    fade_half = right_fade_mask(NW, NH, FADE_START / 2, FADE_END / 2)
    quiet = ImageChops.multiply(quiet_half, fade_half)
    fade_full = right_fade_mask(W, H, FADE_START, FADE_END)

    def shaped(env_shapes, **kw):
        env = ImageChops.multiply(blobs(NW, NH, env_shapes), quiet)
        return nebula_layers(rng, env, **kw)

    if index == 0:
        # violet veil with blue filaments; a small face-on spiral low in the frame
        cloud, ridges, _ = shaped([
            (90, 180, 240, 150, 30, 1.3), (260, 430, 220, 110, -20, 0.9),
            (470, 40, 200, 60, 5, 0.6), (40, 520, 120, 120, 0, 0.7),
        ])
        sky = base_sky((3, 2, 10), (6, 3, 14))
        layers = [
            enlarge(colourise(cloud, [(0, (0, 0, 0)), (90, (46, 14, 80)), (170, (120, 52, 170)), (255, (220, 170, 245))])),
            enlarge(colourise(ridges, [(0, (0, 0, 0)), (120, (40, 70, 170)), (255, (150, 200, 255))])),
        ]
        stars = scatter_stars(rng, (3200, 320, 22))
        gal = Canvas(W, H)
        paint_galaxy(gal, 450, 515, 48, 0.6, -28, (255, 236, 200), (150, 170, 255), 2.6, seed=11)
        layers.append(gal.image().filter(ImageFilter.GaussianBlur(0.6)))
        img = finish(sky, layers, stars, rng, fade_full)

    elif index == 1:
        # teal clouds above the limb of a blue world
        cloud, ridges, _ = shaped([
            (120, 90, 260, 120, 15, 1.2), (380, 30, 220, 70, 0, 0.8),
            (60, 300, 110, 160, 0, 0.6),
        ], ridge_power=6.0)
        sky = base_sky((2, 6, 10), (2, 4, 9))
        layers = [
            enlarge(colourise(cloud, [(0, (0, 0, 0)), (80, (6, 48, 60)), (170, (22, 130, 140)), (255, (170, 245, 230))])),
            enlarge(colourise(ridges, [(0, (0, 0, 0)), (140, (20, 110, 150)), (255, (190, 240, 255))])),
        ]
        stars = scatter_stars(rng, (3000, 300, 18))
        img = finish(sky, layers, stars, rng, fade_full)
        paint_planet(img, -160, 1130, 760, light=(0.7, -0.68, 0.2),
                     bands=[(14, 40, 96), (40, 92, 160), (24, 62, 128), (80, 140, 190), (34, 80, 150), (150, 200, 225)],
                     atmosphere=(90, 200, 255), seed=21)
        img = ImageChops.multiply(img, fade_full.convert("RGB"))

    elif index == 2:
        # amber emission nebula cut by dark dust lanes
        cloud, ridges, dust = shaped([
            (125, 290, 220, 230, 0, 1.5), (330, 530, 200, 90, -10, 0.8),
            (40, 60, 160, 100, 0, 0.8),
        ], warp_amount=24, cloud_cut=0.22, cloud_gamma=1.3, dust=0.85)
        sky = base_sky((8, 3, 3), (5, 2, 4))
        warm = colourise(cloud, [(0, (0, 0, 0)), (70, (70, 14, 8)), (150, (170, 60, 20)), (215, (235, 150, 60)), (255, (255, 225, 170))])
        halo = colourise(cloud.filter(ImageFilter.GaussianBlur(10)), [(0, (0, 0, 0)), (255, (120, 30, 20))])
        layers = [
            enlarge(halo),
            enlarge(warm),
            enlarge(colourise(ridges, [(0, (0, 0, 0)), (120, (150, 70, 20)), (255, (255, 210, 130))])),
        ]
        stars = scatter_stars(rng, (2600, 260, 20))
        # stars behind the dust lanes are swallowed by them
        dust_full = enlarge(dust).convert("RGB")
        stars = (ImageChops.multiply(stars[0], dust_full), ImageChops.multiply(stars[1], dust_full))
        img = finish(sky, layers, stars, rng, fade_full)

    elif index == 3:
        # green and aqua wisps over a diagonal milky band, an edge-on galaxy
        cloud, ridges, _ = shaped([
            (100, 420, 240, 110, -35, 1.1), (250, 200, 240, 70, -35, 0.5),
            (400, 20, 170, 60, 0, 0.5),
        ], ridge_power=4.0, cloud_cut=0.38)

        def band_dist(x, y):
            # distance from the line through (0, 560) and (640, 20)
            return abs(0.645 * x + 0.764 * y - 428) / 120.0

        band = per_pixel(NW // 2, NH // 2, lambda x, y: 0.55 * math.exp(-band_dist(x * 4, y * 4) ** 2))
        band = ImageChops.multiply(ImageChops.multiply(enlarge(band).resize((NW, NH)), fbm(rng, NW, NH, 6, 5)), quiet)
        sky = base_sky((2, 6, 6), (3, 5, 8))
        layers = [
            enlarge(colourise(band, [(0, (0, 0, 0)), (255, (60, 70, 60))])),
            enlarge(colourise(cloud, [(0, (0, 0, 0)), (80, (8, 50, 28)), (170, (30, 140, 80)), (255, (180, 255, 200))])),
            enlarge(colourise(ridges, [(0, (0, 0, 0)), (140, (20, 120, 110)), (255, (160, 255, 230))])),
        ]
        stars = scatter_stars(rng, (3600, 360, 18),
                              density=lambda x, y: 0.3 + 0.7 * math.exp(-band_dist(x, y) ** 2))
        gal = Canvas(W, H)
        paint_galaxy(gal, 150, 125, 58, 0.24, 17, (255, 232, 190), (190, 205, 255), 1.5, seed=33)
        layers.append(gal.image().filter(ImageFilter.GaussianBlur(0.7)))
        img = finish(sky, layers, stars, rng, fade_full)

    elif index == 4:
        # magenta cloud with blue threads; a rust-red world at the top left
        cloud, ridges, _ = shaped([
            (200, 470, 260, 120, 10, 1.3), (60, 330, 120, 140, 0, 0.8),
            (430, 580, 180, 60, 0, 0.6),
        ], warp_amount=26)
        sky = base_sky((5, 2, 8), (8, 2, 10))
        layers = [
            enlarge(colourise(cloud, [(0, (0, 0, 0)), (80, (70, 10, 50)), (165, (180, 40, 130)), (255, (255, 175, 225))])),
            enlarge(colourise(ridges, [(0, (0, 0, 0)), (120, (60, 60, 190)), (255, (185, 195, 255))])),
        ]
        stars = scatter_stars(rng, (3000, 300, 20))
        img = finish(sky, layers, stars, rng, fade_full)
        paint_planet(img, -120, -260, 430, light=(0.55, 0.75, 0.25),
                     bands=[(96, 36, 24), (160, 80, 45), (120, 48, 30), (190, 118, 76), (140, 66, 40), (225, 180, 140)],
                     atmosphere=(255, 140, 110), seed=44)
        img = ImageChops.multiply(img, fade_full.convert("RGB"))

    else:
        # a gold shell with a blue heart, in a dusting of faint blue haze
        cloud, ridges, _ = shaped([
            (70, 110, 260, 150, 20, 1.0), (330, 560, 260, 70, 0, 0.7), (420, 40, 180, 60, 0, 0.5),
        ], cloud_cut=0.36, ridge_power=6.0)
        rim, halo, heart = shell_density(NW, NH, 190, 390, 92, 13, 0.86, seed=55)
        knots = fbm(rng, NW, NH, 12, 4).point(lut(lambda v: 0.25 + 0.75 * (1 - abs(2 * v - 1)) ** 1.5))
        rim = ImageChops.multiply(rim, knots)
        heart = ImageChops.multiply(heart, fbm(rng, NW, NH, 8, 4).point(lut(lambda v: 0.55 + 0.45 * v)))
        halo = ImageChops.multiply(halo, fbm(rng, NW, NH, 6, 5))
        sky = base_sky((2, 3, 10), (3, 3, 8))
        layers = [
            enlarge(colourise(cloud, [(0, (0, 0, 0)), (120, (18, 30, 80)), (255, (90, 130, 220))])),
            enlarge(colourise(ridges, [(0, (0, 0, 0)), (255, (80, 120, 200))])),
            enlarge(colourise(halo, [(0, (0, 0, 0)), (255, (150, 40, 40))])),
            enlarge(colourise(heart, [(0, (0, 0, 0)), (120, (12, 60, 80)), (255, (70, 170, 190))])),
            enlarge(colourise(rim.filter(ImageFilter.GaussianBlur(4)), [(0, (0, 0, 0)), (255, (110, 30, 20))])),
            enlarge(colourise(rim, [(0, (0, 0, 0)), (90, (120, 45, 20)), (180, (225, 130, 60)), (255, (255, 220, 160))])),
        ]
        stars = scatter_stars(rng, (3400, 340, 24))
        img = finish(sky, layers, stars, rng, fade_full)
        # the white dwarf that lit it all
        core = Canvas(W, H)
        core.splat(190, 390, (220, 235, 255), 1.0, 1.0)
        core.splat(190, 390, (160, 200, 255), 0.25, 4.0)
        img = ImageChops.add(img, core.image())

    return img


# --------------------------------------------------------------------------
# Indexed-colour files written by hand


def to_indexed(img, transparent=None):
    """Quantises an RGB image to 256 palette entries with index 0 kept pure black.

    Pixels that are exactly black (or listed in transparent) map to index 0, so
    a black background stays exactly black whatever the quantiser does."""
    w, h = img.size
    q = img.quantize(colors=255, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
    pal = q.getpalette()[: 255 * 3]
    pal += [0] * (255 * 3 - len(pal))
    palette = [(0, 0, 0)] + [tuple(pal[i:i + 3]) for i in range(0, 255 * 3, 3)]
    src = img.tobytes()
    qi = q.tobytes()
    indices = bytearray(w * h)
    for i in range(w * h):
        rgb = src[i * 3:i * 3 + 3]
        if rgb == b"\0\0\0" or (transparent is not None and transparent[i]):
            indices[i] = 0
        else:
            indices[i] = qi[i] + 1
    return bytes(indices), palette


def dib8(w, h, indices, palette, and_mask=None, ppm=0):
    """BITMAPINFOHEADER + 256-entry palette + bottom-up pixels (+ AND mask)."""
    assert len(palette) == 256
    stride = (w + 3) & ~3
    xor = b"".join(indices[y * w:(y + 1) * w] + b"\0" * (stride - w) for y in range(h - 1, -1, -1))
    mask = b""
    if and_mask is not None:
        mstride = ((w + 31) // 32) * 4
        rows = []
        for y in range(h - 1, -1, -1):
            row = bytearray(mstride)
            for x in range(w):
                if and_mask[y * w + x]:
                    row[x // 8] |= 0x80 >> (x % 8)
            rows.append(bytes(row))
        mask = b"".join(rows)
    height = h * 2 if and_mask is not None else h
    header = struct.pack("<IiiHHIIiiII", 40, w, height, 1, 8, 0, len(xor) + len(mask), ppm, ppm,
                         0 if and_mask is not None else 256, 0)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + pal + xor + mask


def write_bmp(path, w, h, indices, palette):
    dib = dib8(w, h, indices, palette, ppm=2835)
    offset = 14 + 40 + 256 * 4
    path.write_bytes(struct.pack("<2sIHHI", b"BM", 14 + len(dib), 0, 0, offset) + dib)


def write_icon(path, w, h, indices, palette, and_mask, hotspot=None):
    """ICO (hotspot None) or CUR file holding one 8-bit image."""
    dib = dib8(w, h, indices, palette, and_mask=and_mask)
    kind = 1 if hotspot is None else 2
    field1, field2 = (1, 8) if hotspot is None else hotspot
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, field1, field2, len(dib), 6 + 16)
    path.write_bytes(struct.pack("<HHH", 0, kind, 1) + entry + dib)


# --------------------------------------------------------------------------
# Satellite


def satellite_rgb():
    """The satellite, drawn at 4x and reduced: 135x243 on exact black.

    The show starts its beams about 62..73 px below the sprite's top at its
    left edge, so the dish's feed horn sits right there."""
    S = 4
    w, h = 135 * S, 243 * S
    img = Image.new("RGB", (w, h), (0, 0, 0))
    d = ImageDraw.Draw(img)
    rng = random.Random(0x5A7)

    def box(x0, y0, x1, y1, **kw):
        d.rectangle([x0 * S, y0 * S, x1 * S - 1, y1 * S - 1], **kw)

    cx = 82                       # body axis
    bx0, by0, bx1, by1 = cx - 24, 46, cx + 24, 94
    dcx, dcy = 20, 68             # dish centre, level with the beams

    # booms carrying the wings
    box(cx - 2, 36, cx + 2, by0, fill=(150, 150, 155))
    box(cx - 2, by1, cx + 2, 106, fill=(150, 150, 155))
    box(cx - 5, 102, cx + 5, 106, fill=(110, 110, 118))

    # solar wings: deep blue cells on a gold frame
    def wing(y0, rows):
        y1 = y0 + rows * 9 + 2
        for px0, px1 in ((cx - 37, cx - 1), (cx + 1, cx + 37)):
            box(px0, y0, px1, y1, fill=(150, 120, 50))
            cols = 4
            cw = (px1 - px0 - 2) / cols
            for r in range(rows):
                for c in range(cols):
                    x0 = (px0 + 1 + c * cw) * S + 2
                    yy0 = (y0 + 1 + r * 9) * S + 2
                    x1 = (px0 + 1 + (c + 1) * cw) * S - 2
                    yy1 = (y0 + 1 + (r + 1) * 9) * S - 2
                    # cells catch the light unevenly, brighter towards the top left
                    t = 0.6 + 0.25 * (1 - (y0 + r * 9) / 243) * (1 - c / (cols * 2)) + rng.uniform(-0.05, 0.05)
                    top = (int(30 * t), int(55 * t), int(150 * t))
                    bot = (int(18 * t), int(32 * t), int(105 * t))
                    for yy in range(int(yy0), int(yy1)):
                        f = (yy - yy0) / max(1, yy1 - yy0)
                        d.line([(x0, yy), (x1, yy)], fill=tuple(int(lerp(a, b, f)) for a, b in zip(top, bot)))
                    for k in (1, 2):
                        bx = x0 + (x1 - x0) * k / 3
                        d.line([(bx, yy0), (bx, yy1)], fill=(50, 70, 140))
                    d.line([(x0, yy0), (x1, yy0)], fill=(90, 120, 210))
        return y1

    wing(3, 3)
    # the long lower array folds out in two hinged sections
    end = wing(106, 7)
    box(cx - 30, end, cx - 26, end + 3, fill=(120, 120, 126))
    box(cx + 26, end, cx + 30, end + 3, fill=(120, 120, 126))
    wing(end + 3, 7)

    # body: a box wrapped in gold foil, lit from the upper left
    for yy in range(by0 * S, by1 * S):
        for xx in range(bx0 * S, bx1 * S, 2):
            u = (xx / S - bx0) / (bx1 - bx0)
            v = (yy / S - by0) / (by1 - by0)
            shade = 0.95 - 0.45 * u - 0.2 * v
            crinkle = 0.12 * math.sin(xx * 0.11 + math.sin(yy * 0.07) * 3) * math.sin(yy * 0.13 + math.sin(xx * 0.05) * 2)
            k = clamp(shade + crinkle, 0.15, 1.1)
            colour = (min(255, int(235 * k)), min(255, int(180 * k)), int(60 * k))
            img.putpixel((xx, yy), colour)
            img.putpixel((xx + 1, yy), colour)
    # top and side faces give the body depth
    d.polygon([(bx1 * S, by0 * S), ((bx1 + 6) * S, (by0 + 4) * S), ((bx1 + 6) * S, (by1 - 4) * S), (bx1 * S, by1 * S)],
              fill=(110, 80, 28))
    d.polygon([(bx0 * S, by0 * S), (bx1 * S, by0 * S), ((bx1 + 6) * S, (by0 + 4) * S), ((bx0 + 6) * S, (by0 + 4) * S)],
              fill=(250, 215, 120))
    # radiator panel and instrument ports
    box(cx - 16, 53, cx + 4, 69, fill=(205, 208, 212))
    for k in range(5):
        box(cx - 15, 54 + k * 3, cx + 3, 55 + k * 3, fill=(150, 155, 162))
    d.ellipse([(cx + 8) * S, 74 * S, (cx + 18) * S, 84 * S], fill=(30, 30, 36), outline=(190, 190, 195), width=S)
    d.ellipse([(cx + 11) * S, 77 * S, (cx + 15) * S, 81 * S], fill=(60, 110, 170))
    box(cx - 18, 76, cx - 6, 88, fill=(70, 72, 80))
    box(cx - 16, 78, cx - 8, 86, fill=(40, 42, 48))

    # dish on an arm, facing left where the beams leave
    box(dcx + 4, dcy - 2, bx0, dcy + 2, fill=(160, 160, 166))
    for k in range(14, 0, -1):
        t = k / 14
        col = (int(140 + 100 * (1 - t)), int(140 + 100 * (1 - t)), int(150 + 100 * (1 - t)))
        d.ellipse([(dcx - 5 * t - 3) * S, (dcy - 24 * t) * S, (dcx + 5 * t + 3) * S, (dcy + 24 * t) * S], fill=col)
    d.ellipse([(dcx - 8) * S, (dcy - 24) * S, (dcx + 8) * S, (dcy + 24) * S], outline=(235, 235, 240), width=S)
    # feed horn on struts
    d.line([(dcx * S, (dcy - 18) * S), ((dcx - 13) * S, dcy * S)], fill=(180, 180, 185), width=S)
    d.line([(dcx * S, (dcy + 18) * S), ((dcx - 13) * S, dcy * S)], fill=(180, 180, 185), width=S)
    d.ellipse([(dcx - 16) * S, (dcy - 3) * S, (dcx - 10) * S, (dcy + 3) * S], fill=(230, 190, 80))

    # whip antennae and a beacon
    d.line([((cx + 24) * S, (by0 + 2) * S), ((cx + 46) * S, (by0 - 4) * S)], fill=(200, 200, 205), width=S)
    d.line([((cx + 26) * S, (by1 - 2) * S), ((cx + 47) * S, (by1 + 10) * S)], fill=(200, 200, 205), width=S)
    d.ellipse([(cx + 44) * S, (by0 - 6) * S, (cx + 48) * S, (by0 - 2) * S], fill=(255, 80, 60))

    small = img.resize((135, 243), Image.LANCZOS)
    # trim the faint ringing the filter leaves on the black surround
    return small.point(lambda v: 0 if v < 4 else v)


# --------------------------------------------------------------------------
# Icon and cursor


def rgba_reduce(img, size):
    """Downscale RGBA with premultiplied alpha so edges don't go dark."""
    return img.convert("RGBa").resize(size, Image.LANCZOS).convert("RGBA")


def icon_rgba():
    S = 8
    n = 48 * S
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    # dark blue rounded tile with a gentle glow towards the top
    tile = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    grad = Image.new("RGB", (1, 2))
    grad.putpixel((0, 0), (24, 44, 104))
    grad.putpixel((0, 1), (6, 12, 40))
    grad = grad.resize((n, n), Image.BICUBIC)
    shape = Image.new("L", (n, n), 0)
    ImageDraw.Draw(shape).rounded_rectangle([S, S, n - S - 1, n - S - 1], radius=9 * S, fill=255)
    tile.paste(grad, (0, 0), shape)
    img = Image.alpha_composite(img, tile)
    d = ImageDraw.Draw(img)
    rng = random.Random(48)
    for _ in range(16):
        x, y = rng.uniform(4, 44) * S, rng.uniform(4, 44) * S
        r = rng.choice((0.45, 0.5, 0.6, 0.8)) * S
        d.ellipse([x - r, y - r, x + r, y + r], fill=(215, 225, 255, 255))

    cx, cy, pr = 24 * S, 26 * S, 11 * S
    orbit = [3 * S, 20 * S, 45 * S, 34 * S]
    # back half of the orbit goes behind the planet
    d.arc(orbit, 180, 360, fill=(120, 200, 255, 255), width=int(1.6 * S))
    planet = Image.new("RGB", (2 * pr, 2 * pr))
    pp = planet.load()
    for y in range(2 * pr):
        for x in range(2 * pr):
            nx, ny = (x + 0.5 - pr) / pr, (y + 0.5 - pr) / pr
            dd = nx * nx + ny * ny
            if dd > 1:
                continue
            nz = math.sqrt(1 - dd)
            lit = clamp(-0.55 * nx - 0.55 * ny + 0.62 * nz) ** 0.8
            band = 0.5 + 0.5 * math.sin(ny * 9 + math.sin(nx * 3))
            base = mix((235, 150, 60), (250, 200, 110), band)
            pp[x, y] = tuple(int(12 + c * (0.12 + 0.88 * lit)) for c in base)
    disc = Image.new("L", (2 * pr, 2 * pr), 0)
    ImageDraw.Draw(disc).ellipse([0, 0, 2 * pr - 1, 2 * pr - 1], fill=255)
    img.paste(planet, (cx - pr, cy - pr), disc)
    d = ImageDraw.Draw(img)
    d.arc(orbit, 0, 180, fill=(150, 215, 255, 255), width=int(1.6 * S))
    # the satellite riding the orbit, front right
    sx, sy = 38 * S, 32 * S
    d.rectangle([sx - 7 * S, sy - 2 * S, sx - 2 * S, sy + 2 * S], fill=(60, 110, 230, 255))
    d.rectangle([sx + 2 * S, sy - 2 * S, sx + 7 * S, sy + 2 * S], fill=(60, 110, 230, 255))
    d.rectangle([sx - 2 * S, sy - 3 * S, sx + 2 * S, sy + 3 * S], fill=(245, 205, 90, 255))
    d.ellipse([sx - 1 * S, sy - 6 * S, sx + 1 * S, sy - 3 * S], fill=(230, 230, 235, 255))
    return rgba_reduce(img, (48, 48))


# The cursor hand is built from rounded strokes in a frame where the hand
# points straight up with the fingertip at the origin, then turned 45 degrees
# so it points to the top-left corner: the hot spot.
HAND_PARTS = [
    # (label, kind, x0, y0, x1, y1, radius) in the upright frame, fingertip at
    # the origin; capsules are strokes, boxes are rounded rectangles.
    ("index", "capsule", 0.0, 2.6, 0.0, 17.0, 2.6),
    ("middle", "capsule", 5.0, 12.4, 5.0, 17.0, 2.5),
    ("ring", "capsule", 9.8, 13.6, 9.8, 18.0, 2.4),
    ("pinky", "capsule", 14.1, 15.6, 14.1, 19.5, 2.2),
    ("thumb", "capsule", -2.0, 23.0, -6.4, 16.4, 2.4),
    ("palm", "box", -2.6, 15.0, 16.3, 28.0, 3.0),
    ("cuff", "box", -1.6, 28.0, 15.3, 32.0, 0.8),
]


def box_distance(px, py, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def capsule_distance(px, py, x0, y0, x1, y1, r):
    vx, vy = x1 - x0, y1 - y0
    wx, wy = px - x0, py - y0
    ll = vx * vx + vy * vy
    t = 0.0 if ll == 0 else clamp((wx * vx + wy * vy) / ll)
    return math.hypot(wx - vx * t, wy - vy * t) - r


def cursor_pixels():
    """32x32 hand: returns (labels grid or None per pixel)."""
    angle = math.radians(45)
    ca, sa = math.cos(angle), math.sin(angle)
    tip = 0.35  # fingertip sits just inside the corner pixel
    grid = []
    for y in range(32):
        for x in range(32):
            # screen -> upright hand frame
            sx, sy = x + 0.5 - tip, y + 0.5 - tip
            ux = sx * ca - sy * sa
            uy = sx * sa + sy * ca
            label = None
            for name, kind, x0, y0, x1, y1, r in HAND_PARTS:
                dist = capsule_distance if kind == "capsule" else box_distance
                if dist(ux, uy, x0, y0, x1, y1, r) <= 0:
                    label = name
                    break
            grid.append(label)
    return grid


def cursor_image():
    grid = cursor_pixels()
    order = {name: i for i, (name, *_rest) in enumerate(HAND_PARTS)}
    colours = bytearray(32 * 32)  # 0 transparent/black, 1 black, 2 white
    transparent = [False] * (32 * 32)
    for y in range(32):
        for x in range(32):
            i = y * 32 + x
            lab = grid[i]
            if lab is None:
                transparent[i] = True
                continue
            outline = False
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if not (0 <= nx < 32 and 0 <= ny < 32):
                    outline = True
                    continue
                other = grid[ny * 32 + nx]
                # fingers are separated by a line drawn on the later part only
                if other is None or (other != lab and order[other] < order[lab] and lab != "palm"):
                    outline = True
            colours[i] = 1 if outline else 2
    # the fingertip pixel is the hot spot: it must be solid
    colours[0] = 1
    transparent[0] = False
    return colours, transparent


# --------------------------------------------------------------------------
# Preview and logo


def caption_font(size):
    if LIBERATION_BOLD.exists():
        return ImageFont.truetype(str(LIBERATION_BOLD), size)
    return ImageFont.load_default()


def preview(background_img, sat):
    """The show in miniature: rendered at full size, then reduced."""
    img = background_img.copy()
    sx, sy, sw, sh = SATELLITE_BOX
    sy = 150  # mid-journey looks better than the start position
    d = ImageDraw.Draw(img)
    for tx, ty in BEAM_TARGETS:
        d.line([(sx + 4, sy + 68), (tx, ty)], fill=(150, 150, 150), width=4)
    img.paste((0, 0, 0), (sx - 4, 0, W, H))
    img.paste(sat, (sx, sy))
    d.rectangle([559, 562, 790, 592], fill=CAPTION_YELLOW)
    small = img.resize((153, 113), Image.LANCZOS)
    return small


def logo(sky_src):
    w, h = 269, 147
    # a crop of the violet background makes the backdrop
    sky = sky_src.crop((20, 150, 20 + w * 2, 150 + h * 2)).resize((w, h), Image.LANCZOS)
    sky = ImageChops.multiply(sky, Image.new("RGB", (w, h), (190, 190, 200)))
    img = sky.convert("RGBA")
    d = ImageDraw.Draw(img)

    # a small ringed world in the corner: the orbit's far half passes behind it
    pcx, pcy, pr = 225, 27, 14
    orbit = [185, 19, 265, 37]
    d.arc(orbit, 180, 360, fill=(255, 222, 49, 150), width=1)
    planet = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    pp = planet.load()
    for y in range(pcy - pr - 1, pcy + pr + 1):
        for x in range(pcx - pr - 1, pcx + pr + 1):
            nx, ny = (x + 0.5 - pcx) / pr, (y + 0.5 - pcy) / pr
            dd = nx * nx + ny * ny
            if dd > 1.1:
                continue
            nz = math.sqrt(max(0.0, 1 - dd))
            lit = clamp(-0.6 * nx - 0.45 * ny + 0.66 * nz)
            band = 0.5 + 0.5 * math.sin(ny * 11 + 1.3 * math.sin(nx * 4))
            base = mix((60, 110, 220), (130, 200, 255), band)
            a = int(255 * clamp((1 - math.sqrt(dd)) * pr + 0.5))
            pp[x, y] = tuple(int(6 + c * (0.08 + 0.92 * lit)) for c in base) + (a,)
    img = Image.alpha_composite(img, planet)
    d = ImageDraw.Draw(img)
    d.arc(orbit, 0, 180, fill=(255, 222, 49, 255), width=1)
    d.ellipse([199, 32, 203, 36], fill=(255, 245, 200, 255))

    big = caption_font(50)
    small = caption_font(20)
    if LIBERATION_REGULAR.exists():
        small = ImageFont.truetype(str(LIBERATION_REGULAR), 21)

    title = "Korimbo"
    tb = d.textbbox((0, 0), title, font=big)
    tx = (w - (tb[2] - tb[0])) // 2 - tb[0]
    ty = 44 - tb[1]
    # soft glow behind the lettering
    glow = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(glow).text((tx, ty), title, font=big, fill=(255, 190, 60, 170))
    glow = glow.filter(ImageFilter.GaussianBlur(5))
    img = Image.alpha_composite(img, glow)
    # gold gradient lettering
    text_mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(text_mask).text((tx, ty), title, font=big, fill=255)
    grad = Image.new("RGB", (1, 2))
    grad.putpixel((0, 0), (255, 240, 150))
    grad.putpixel((0, 1), (230, 140, 30))
    gy0, gy1 = ty + tb[1], ty + tb[3]
    grad = grad.resize((w, max(2, gy1 - gy0)), Image.BICUBIC)
    fill = Image.new("RGB", (w, h), (230, 140, 30))
    fill.paste((255, 240, 150), (0, 0, w, max(0, gy0)))
    fill.paste(grad, (0, gy0))
    img.paste(fill, (0, 0), text_mask)

    d = ImageDraw.Draw(img)
    sub = "Screensaver"
    sb = d.textbbox((0, 0), sub, font=small)
    sxp = (w - (sb[2] - sb[0])) // 2 - sb[0]
    d.text((sxp, 106 - sb[1]), sub, font=small, fill=(200, 215, 255, 255))
    # thin rules either side of the subtitle
    d.line([(24, 117), (sxp - 10, 117)], fill=(120, 140, 200, 255), width=1)
    d.line([(sxp + sb[2] - sb[0] + 10, 117), (w - 24, 117)], fill=(120, 140, 200, 255), width=1)
    return img.convert("RGB")


def save_gif89a(img, path):
    q = img.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.FLOYDSTEINBERG)
    pal = q.getpalette()[: 256 * 3]
    pal += [0] * (256 * 3 - len(pal))
    q.putpalette(pal)
    # the comment extension makes Pillow write a GIF89a header
    q.save(path, format="GIF", optimize=False, comment=b"korimbo")
    data = bytearray(path.read_bytes())
    data[:6] = b"GIF89a"
    # insist on a full 256-entry global table even if the quantiser used fewer
    assert data[10] & 0x80 and data[10] & 0x07 == 7, "global colour table is not 256 entries"
    path.write_bytes(bytes(data))


def save_jpeg(img, path):
    img.convert("RGB").save(path, format="JPEG", quality=88, progressive=False, optimize=False,
                            subsampling="4:2:0", dpi=(72, 72))


# --------------------------------------------------------------------------


def main():
    OUT.mkdir(exist_ok=True)
    backgrounds = []
    for i in range(6):
        img = background(i)
        backgrounds.append(img)
        save_jpeg(img, OUT / f"Tavik{i}.jpg")
        print(f"Tavik{i}.jpg")

    sat = satellite_rgb()
    indices, palette = to_indexed(sat)
    write_bmp(OUT / "Satellite.bmp", 135, 243, indices, palette)
    print("Satellite.bmp")

    icon = icon_rgba()
    alpha = icon.getchannel("A").tobytes()
    clear = [a < 128 for a in alpha]
    indices, palette = to_indexed(icon.convert("RGB"), transparent=clear)
    write_icon(OUT / "Korimbo.ico", 48, 48, indices, palette, and_mask=clear)
    print("Korimbo.ico")

    colours, clear = cursor_image()
    palette = [(0, 0, 0), (0, 0, 0), (255, 255, 255)] + [(0, 0, 0)] * 253
    write_icon(OUT / "Link.cur", 32, 32, bytes(colours), palette, and_mask=clear, hotspot=(0, 0))
    print("Link.cur")

    save_jpeg(preview(backgrounds[0], sat), OUT / "Preview.jpg")
    print("Preview.jpg")

    save_gif89a(logo(backgrounds[0]), OUT / "Logo.gif")
    print("Logo.gif")


if __name__ == "__main__":
    main()
