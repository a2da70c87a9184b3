#!/usr/bin/env python3
"""Writes the committed seed corpus of the fuzz targets, fuzz/corpus/<target>/<name>.

Each seed is encoded as the target's HostileInput reads it (see fuzz/fuzz_input.h): front to back,
little-endian. Besides a few ordinary inputs per surface, every fault case that was mended is a
seed of its own, named after it.
"""
import math
import os
import struct
import sys

EDGE_SIZES = [-1, 0, 1, 2, -32768, -32769, 32767, 32768, 65535, 65536, 65536 + 3, 70000, -65533,
              -2**31, 2**31 - 1]
EXTREMES = ["nan", math.inf, -math.inf, sys.float_info.max, -sys.float_info.max, 5e-324, "-0", 1e9, -1e9,
            1e300]
NEGATIVE_COUNTS = [-1, -2, -32768, -32769, -65533, -2**31]
SENTINELS = [-8000.0, -8000.5, -8888.0, -80000.0, -80000.5, -234864.0, -234864.5, -23486400.0, -1.0,
             10000000.0]


class Seed:
    def __init__(self):
        self.data = bytearray()

    def byte(self, v):
        self.data.append(v & 0xFF)
        return self

    def flag(self, b):
        return self.byte(1 if b else 0)

    def between(self, lo, hi, v):
        assert lo <= v <= hi, (lo, hi, v)
        span = hi - lo + 1
        width = 1 if span <= 0x100 else 2 if span <= 0x10000 else 4
        self.data += (v - lo).to_bytes(width, "little")
        return self

    def any_int(self, v):
        self.data += struct.pack("<i", v)
        return self

    def any_double(self, v):
        self.data += struct.pack("<d", v)
        return self

    def size(self, usual, v):
        if 0 <= v <= usual:
            return self.byte(1).between(0, usual, v)
        return self.byte(0).between(0, len(EDGE_SIZES) - 1, EDGE_SIZES.index(v))

    def count(self, usual, v):
        if 0 <= v <= usual:
            return self.byte(1).between(0, usual, v)
        return self.byte(0).between(0, len(NEGATIVE_COUNTS) - 1, NEGATIVE_COUNTS.index(v))

    def value(self, rng, v):
        if isinstance(v, str) or v in EXTREMES and (abs(v) >= 1e9 or math.isinf(v) or v == 5e-324):
            return self.byte(0).between(0, len(EXTREMES) - 1, EXTREMES.index(v))
        if v in SENTINELS:
            return self.byte(1).between(0, len(SENTINELS) - 1, SENTINELS.index(v))
        lo = int(-2 * rng)
        if float(2 * v).is_integer() and lo <= 2 * v <= -lo:
            return self.byte(4).between(lo, -lo, int(2 * v))
        return self.byte(2).any_double(v)

    def raw(self, bs):
        self.data += bs
        return self


# HostileInput::AffordDraws: a costly call is always made for an input whose hash is a multiple.
AFFORD_DRAWS = 4096


def fnv1a(data):
    value = 2166136261
    for b in data:
        value = ((value ^ b) * 16777619) & 0xFFFFFFFF
    return value


def afforded(seed):
    """Pads a seed whose call is costly (see HostileInput::Affords) after everything its target
    reads, until its hash is a multiple of AFFORD_DRAWS, so that the target always makes the call."""
    for pad in range(1 << 16):
        data = bytes(seed.data) + pad.to_bytes(2, "little")
        if fnv1a(data) % AFFORD_DRAWS == 0:
            seed.data = bytearray(data)
            return seed
    raise ValueError("no padding of two bytes affords the seed")


CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def write(target, name, seed):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(bytes(seed.data))


# ---------------------------------------------------------------- level lines

def grid(s, nx, ny, step, stride, x0=0.0, y0=0.0, above=False):
    s.size(12, nx).size(12, ny).size(50, step).size(16, stride).value(1000.0, x0).value(1000.0, y0)
    return s.flag(above)


def heights(s, values, rng_index=1, rng=100.0):
    s.between(0, 2, rng_index)
    for v in values:
        s.value(rng, v)
    return s


def level_lines():
    ramp = [0.0] * 4 + [0.0, 10.0, 20.0, 0.0, 5.0, 15.0, 25.0, 0.0, 10.0, 20.0, 30.0, 0.0] + [0.0] * 0
    # ZZZtoPol on a 3 x 3 ramp, levels 0..30 every 5.
    s = Seed().between(0, 4, 0)
    grid(s, 3, 3, 10, 4, 100.0, 200.0).value(200.0, 0.0).value(200.0, 30.0).size(20, 5)
    write("level_lines", "zzztopol-ramp", heights(s, ramp))
    s = Seed().between(0, 4, 1)
    grid(s, 3, 3, 10, 4).value(200.0, 0.0).value(200.0, 30.0).size(20, 5)
    write("level_lines", "coarse-ramp", heights(s, ramp))
    # The cut: one corner at 1e9, levels 0..1e9 every 1 (count 99,999, not 54 s and 16.8 GB).
    s = Seed().between(0, 4, 0)
    grid(s, 2, 2, 1, 3).value(200.0, 0.0).value(200.0, 1e9).size(20, 1)
    write("level_lines", "zzztopol-corner-at-1e9", afforded(heights(s, [0.0] * 4 + [1e9] + [0.0] * 4)))
    # A corner at +inf and an upper bound of +inf: count 0, not growing until memory runs out.
    s = Seed().between(0, 4, 0)
    grid(s, 2, 2, 1, 3).value(200.0, 0.0).value(200.0, math.inf).size(20, 1)
    write("level_lines", "zzztopol-infinite-corner", heights(s, [0.0] * 4 + [math.inf] + [0.0] * 4))
    # ContourTraceDouble with a lower bound of -inf.
    s = Seed().between(0, 4, 2)
    grid(s, 2, 2, 1, 3).value(200.0, -math.inf).value(200.0, 10.0).value(20.0, 1.0)
    write("level_lines", "contourtracedouble-bound-minus-inf", heights(s, [0.0] * 4 + [5.0, 0.0, 0.0, 5.0, 0.0]))
    # ContourTraceDouble at an interval of 1e-30 from -1 to 1: 2^53 + 1 levels, all truncated to 0,
    # cross the top and bottom sides (16.8 GB and 70 s, not count 0 at once).
    s = Seed().between(0, 4, 2)
    grid(s, 2, 2, 1, 3).value(200.0, -1.0).value(200.0, 1.0).value(20.0, 1e-30)
    write("level_lines", "contourtracedouble-one-level-repeated",
          afforded(heights(s, [0.0] * 4 + [-1.0, 1.0, 0.0, -1.0, 1.0])))
    # DTMToLivello on 2 x 2 nodes at 0 and 4000, interval 0.1: 40,000 levels crossing one cell.
    s = Seed().between(0, 4, 3)
    grid(s, 2, 2, 1, 3).value(200.0, 0.0).byte(2).any_double(4000.0).byte(2).any_double(struct.unpack(
        "<f", struct.pack("<f", 0.1))[0])
    s.between(0, 2, 2)
    for v in [0.0] * 4 + [0.0, 4000.0, 0.0, 0.0, 4000.0]:
        s.value(5000.0, v)
    write("level_lines", "dtmtolivello-40000-levels-in-a-cell",
          afforded(s.value(10.0, 0.0).value(10.0, 0.0).any_int(0)))
    # The current model from ApriDTM, its range as levels.
    s = Seed().between(0, 4, 4)
    grid(s, 3, 3, 5, 4).between(0, 2, 1).flag(True)
    for v in ramp:
        s.value(100.0, v)
    s.between(0, 8, 1).size(14, 2).size(14, 2).value(100.0, 12.5)
    s.flag(True).flag(True).size(20, 5)
    write("level_lines", "curvedtm-model-range", s.size(14, 2).size(14, 2).value(1000.0, 3.0).value(1000.0, 3.0))
    # ApriDTM(70000, 10, 1, ...) with stride 70001 must give no block.
    s = Seed().between(0, 4, 4)
    write("level_lines", "apridtm-70000-columns",
          s.size(12, 70000).size(12, 10).size(50, 1).size(16, 0).value(1000.0, 0.0).value(1000.0, 0.0).flag(True))


# ---------------------------------------------------------------- regridding

def regridding():
    def head(s, cell, interval, nx, ny, rows=False):
        return s.flag(rows).size(8, cell).size(10, interval).size(10, nx).size(10, ny).flag(True) \
            .value(50.0, 0.0).value(50.0, 0.0).between(0, 2, 0)

    # The p-stride: npoly + 1 + Between(0, 2), written right after npoly.
    def lines_with_stride(s, polylines, level):
        npoly = len(polylines)
        s.between(0, 6, npoly).between(0, 2, 0)
        most = 0
        for vs in polylines:
            s.flag(True).between(0, 6, len(vs))
            most = max(most, len(vs))
        s.value(10.0, level)
        stride = npoly + 1
        for e in range((max(most, 1) + 1) * stride):
            v, k = divmod(e, stride)
            x, y, z = (polylines[k - 1][v - 1] if k >= 1 and 1 <= v <= len(polylines[k - 1]) else (0.0, 0.0, 0.0))
            s.between(0, 3, 1).value(10.0, x).flag(False).value(10.0, y).flag(False).value(10.0, z)
        return s

    # Two levels across a 4 x 4 grid, nodes between them.
    s = head(Seed(), 1, 5, 4, 4)
    lines_with_stride(s, [[(0.0, 0.0, 0.0), (0.0, 3.0, 0.0)], [(3.0, 0.0, 5.0), (3.0, 3.0, 5.0)]], 0.0)
    for k in range(4 * 5 + 5):
        s.value(10.0, 2.5)
    write("regridding", "two-levels", s)
    # Five one-segment lines of level 0 starting at x = 0 and x = 5e-324 on one row (a 2 x 2 grid,
    # cell 1, interval 1): the point index's bucket side was 0, 0/0 a NaN, and a counter far outside
    # its vector was raised.
    s = head(Seed(), 1, 1, 2, 2)
    lines_with_stride(s, [[(5e-324 * (k % 2), 0.0, 0.0), (5e-324 * (k % 2), 0.5, 0.0)] for k in range(5)], 0.0)
    for k in range(2 * 3 + 3):
        s.value(10.0, 0.5)
    write("regridding", "gridplus3-denormal-extent", s)
    # The row form: a level line and a point on row 1.
    s = head(Seed(), 1, 5, 4, 3, rows=True)
    lines_with_stride(s, [[(0.0, 2.0, 0.0), (3.0, 2.0, 0.0)]], 0.0)
    for k in range(3 * 5 + 5):
        s.value(10.0, 2.5)
    s.value(10.0, 0.0).value(10.0, 5.0)
    s.between(0, 6, 1).value(10.0, 1.0).flag(True).between(0, 10, 2).value(10.0, 5.0)
    write("regridding", "row-form", s)


# ---------------------------------------------------------------- triangulation

def survey(s, points, boundary, flags=None, breaklines=(), stride=None):
    s.flag(True).between(0, 40, len(points)).between(0, 2, 1)
    for x, y in points:
        s.between(0, 5, 5).value(50.0, x).value(50.0, y)
    s.count(12, len(boundary))
    for b in boundary:
        s.between(-1, len(points) + 1, b)
    if len(boundary) >= 2:
        s.flag(False)
    for k in range(len(points)):
        s.flag(True)
    s.count(3, len(breaklines))
    if stride is None:
        s.between(-2, 10, 5)
    for line in breaklines:
        s.between(-1, min((stride or 5) - 1, 8), len(line))
        for p in line:
            s.between(1, len(points), p)
    return s


def triangulation():
    square = [(0.0, 0.0), (0.0, 10.0), (10.0, 10.0), (10.0, 0.0), (5.0, 5.0), (2.0, 7.0), (7.0, 3.0), (5.0, 5.0)]
    ring = [1, 2, 3, 4, 1]
    write("triangulation", "filter-square", survey(Seed().between(0, 7, 0), square, ring).value(2.0, 0.5).between(0, 3, 2))
    for form, name in [(1, "triangolazione4"), (2, "triangolazione4b"), (3, "triangolazione0")]:
        s = survey(Seed().between(0, 7, form), square, ring, breaklines=[[5, 6]], stride=101 if form == 1 else None)
        write("triangulation", name + "-square", s.any_int(0))
    write("triangulation", "tri4-passes", survey(Seed().between(0, 7, 4), square, ring))
    s = survey(Seed().between(0, 7, 5), square, ring)
    for k in range(len(square)):
        s.flag(True).flag(True)
    write("triangulation", "tri4opt-candidates", s.flag(True).any_int(0))
    # A point count below 0, which sized the run's tables by point number: the host aborted.
    s = Seed().between(0, 7, 1).flag(False).count(12, -2).between(0, 2, 1).count(12, 3)
    for b in [1, 0, 1]:
        s.between(-1, 1, b)
    write("triangulation", "triangolazione4-count-below-zero", s.flag(False).any_int(0))
    collinear = [(float(k), float(k)) for k in range(6)] + [(0.0, 5.0)]
    write("triangulation", "tri4-collinear", survey(Seed().between(0, 7, 4), collinear, [1, 6, 7, 1]))
    # polygonsplit: a pentagon from position 1.
    s = Seed().between(0, 7, 7).flag(True).between(0, 14, 5).flag(True).between(0, 9, 1).between(0, 1, 0)
    for x, y in [(0.0, 0.0), (4.0, 0.0), (5.0, 3.0), (2.0, 5.0), (-1.0, 3.0)]:
        s.between(-2, 2, 0).value(4.0, x).flag(False).value(4.0, y).value(4.0, 0.0)
    write("triangulation", "polygonsplit-pentagon", s.any_int(7))


# ---------------------------------------------------------------- modeller

KEYWORDS = ["spianamento orizzontale", "spianamentoorizzontaleinscavo", "spianamento obbliquo",
            "spianamento obbliquo in scavo", "spianamento strada", "scavo", "scavo obbliquo",
            "scavo parallelo interno", "riporto parallelo interno", "cumulo", "riempimento", "rivestimento",
            "lago", "rampa", "inclinato srada", "raccordo strada", "rilievo", "terrazzamento",
            "vasca in rilevato", "vasca in scavo", "strada"]


def text(s, keyword):
    return s.byte(1).between(0, len(KEYWORDS) - 1, KEYWORDS.index(keyword)).flag(False).flag(False)


def no_text(s):
    return s.byte(0).between(0, 30, 0)


def numbers(s, angle1=30.0, angle2=30.0, level=0.0, bottom=-5.0, inner=1.0, rng=20.0):
    for v in [angle1, angle2, level, bottom, inner] + [0.0, 10.0, 10.0, 0.0, 0.0, 10.0, 0.0, 0.0, 1.0, 2.0]:
        s.value(rng, v)
    return s


def outline(s, vertices, rng):
    s.flag(True).between(0, 10, len(vertices))
    for x, y, z in vertices:
        s.between(0, 5, 5).value(rng, x).value(rng, y).value(rng, z)
    return s


def no_relief(s):
    return s.size(6, 0).size(6, 0).size(8, 0).flag(False)


def modeller():
    square = [(2.0, 2.0, 0.0), (2.0, 8.0, 0.0), (8.0, 8.0, 0.0), (8.0, 2.0, 0.0), (2.0, 2.0, 0.0)]
    for driver, keyword in [(0, "spianamento orizzontale"), (2, "scavo parallelo interno"), (1, "vasca in rilevato"),
                            (0, "vasca in scavo"), (2, "raccordo strada"), (0, "rilievo"), (6, "cumulo")]:
        s = Seed().between(0, 7, 4)
        s.size(10, 10).size(10, 10).flag(True).flag(True).between(0, 6, 1).value(20.0, 0.0).value(20.0, 0.0)
        s.between(0, 1, 0)
        for k in range(11 * 11):
            s.value(10.0, float(k % 7))
        no_relief(s).between(0, 1, 0)
        outline(s, square, 20.0)
        text(s, keyword)
        no_text(s)
        numbers(s, level=-2.0)
        s.between(0, 6, driver)
        write("modeller", "grid-" + keyword.replace(" ", "-") + "-driver%d" % driver, s)
    # The .NET grid driver with its keyword filling all 30 characters.
    s = Seed().between(0, 7, 6)
    s.size(10, 6).size(10, 6).flag(True).flag(True).between(0, 6, 1).value(20.0, 0.0).value(20.0, 0.0)
    s.between(0, 1, 0)
    for k in range(7 * 7):
        s.value(10.0, 1.0)
    no_relief(s).between(0, 1, 0)
    outline(s, square, 20.0)
    s.flag(True).between(0, 6, 1)
    text(s, "scavo").flag(True).flag(True)
    no_text(s)
    no_text(s)
    s.any_int(0)
    numbers(s)
    write("modeller", "net-grid-scavo-full-keyword", s.flag(True))
    # Points forms.
    pts = [(3.0, 3.0, 1.0), (5.0, 5.0, 2.0), (9.0, 9.0, 3.0), (5.0, 5.0, 2.0)]
    for form in range(4):
        s = Seed().between(0, 7, form)
        no_relief(s).between(0, 1, 0)
        outline(s, square, 10.0)
        outline(s, pts, 10.0)
        if form in (0, 3):
            text(s, "spianamento obbliquo").flag(False)
            no_text(s)
            no_text(s)
            s.any_int(0)
        else:
            text(s, "scavo")
            no_text(s)
        numbers(s, rng=10.0)
        write("modeller", "points-form%d" % form, s.value(10.0, 4.0).value(10.0, 4.0).value(10.0, 4.0))
    s = Seed().between(0, 7, 7).between(0, 1, 0)
    outline(s, square, 10.0)
    write("modeller", "inside-tests", s.between(0, 6, 1).value(10.0, 5.0).value(10.0, 5.0).flag(True))


# ---------------------------------------------------------------- grid API and slots

def geometry(s, nx, ny, step, stride, above=False):
    return s.size(10, nx).size(10, ny).size(20, step).size(12, stride).value(100.0, 0.0).value(100.0, 0.0) \
        .flag(above)


def grid_slots():
    s = Seed()
    s.between(0, 17, 0)
    geometry(s, 3, 2, 5, 4).between(0, 1, 0)
    for k in range(16):
        s.value(10.0, float(k))
    s.between(0, 17, 1).size(12, 3).size(12, 2).value(100.0, 7.5)
    s.between(0, 17, 2).size(12, 3).size(12, 2).value(200.0, 5.0).value(200.0, 3.0)
    s.between(0, 17, 3).between(0, 17, 4)
    write("grid_slots", "model-api", s)
    s = Seed()
    s.between(0, 17, 8).flag(True).between(0, 12, 4).flag(True)
    s.between(0, 17, 9).flag(True).between(0, 12, 4).between(0, 1, 0)
    for k in range(16):
        s.value(10.0, float(k))
    s.flag(True).between(0, 9, 3).flag(True).between(0, 2, 1)
    s.between(0, 17, 11).flag(True).between(0, 12, 4).flag(True).between(0, 9, 3).flag(True).between(0, 2, 1)
    s.between(0, 17, 10).between(0, 1, 0)
    for k in range(16):
        s.value(10.0, 1.0)
    s.flag(True).between(0, 9, 5)
    s.between(0, 17, 12).flag(True).between(0, 9, 5).between(0, 17, 13)
    write("grid_slots", "slots-and-files", s)
    s = Seed()
    s.between(0, 17, 14).between(-1, 900, 3).flag(False).between(0, 200, 13).raw(bytes(range(13)))
    s.between(0, 17, 11).flag(True).between(0, 12, 4).flag(True).between(0, 9, 3).flag(True).between(0, 2, 1)
    s.between(0, 17, 15).flag(True).between(0, 17, 9).flag(True).between(0, 12, 2).between(0, 1, 0)
    for k in range(4):
        s.value(10.0, 1.0)
    s.flag(True).between(0, 9, 3).flag(True).between(0, 2, 1)
    write("grid_slots", "damaged-slot-file", s)
    s = Seed()
    s.between(0, 17, 5)
    geometry(s, 3, 3, 1, 4).between(0, 1, 0)
    for k in range(16):
        s.value(10.0, float(k))
    s.between(0, 17, 6).between(0, 17, 16).between(0, 40, 5).raw(b"prova").flag(True)
    write("grid_slots", "net-model-and-interop", s)
    # Sizes that do not fit 16 bits: ApriDTM(70000, 10, 1, ..., 70001) and SetDtm_Net give no block,
    # and SetSize(65539) sets no size.
    s = Seed().between(0, 17, 0)
    geometry(s, 70000, 10, 1, 0, above=True)
    s.between(0, 17, 5)
    geometry(s, 65536 + 3, 3, 1, 5).between(0, 1, 0).value(10.0, 1.0)
    s.between(0, 17, 8).flag(False).size(400, 65536 + 3).flag(True)
    s.between(0, 17, 10).between(0, 1, 0).value(10.0, 1.0).flag(True).between(0, 9, 4)
    write("grid_slots", "sizes-past-16-bits", s)


# ---------------------------------------------------------------- photo

def photo():
    s = Seed()
    s.between(0, 13, 1).flag(True).between(0, 24, 4).flag(True).between(0, 24, 3)
    for k in range(4 * 3 * 3):
        s.flag(False).byte((k * 37) % 256)
    s.flag(True).between(0, 4, 1)
    s.between(0, 13, 4).flag(True).between(0, 4, 1).size(30, 1).size(30, 1).size(300, 60).flag(True).between(0, 3, 3)
    s.between(0, 13, 2).flag(True).between(0, 4, 1)
    write("photo", "magic-wand", s)
    s = Seed()
    s.between(0, 13, 0).flag(True).between(0, 24, 6).flag(True).between(0, 24, 5).flag(True).between(0, 4, 2)
    s.between(0, 13, 6).flag(True).between(0, 6, 2).size(30, 0).size(30, 0).size(30, 5).size(30, 4)
    s.flag(True).between(0, 4, 2).size(300, 10).flag(True).between(0, 3, 0)
    s.between(0, 13, 7).flag(True).between(0, 4, 2)
    s.between(0, 13, 9).flag(True).between(0, 4, 2).value(3.0, 1.5)
    s.between(0, 13, 11).flag(True).between(0, 4, 2).flag(True).between(-720, 720, 400)
    s.between(0, 13, 8).flag(True).between(0, 4, 2)
    s.between(0, 13, 3).flag(True).between(0, 4, 3).flag(True).between(0, 4, 2).flag(True).between(0, 24, 9)
    s.flag(True).between(0, 24, 9).value(30.0, 0.0).value(30.0, 0.0).value(30.0, 6.0).value(30.0, 5.0)
    write("photo", "hsv-and-area", s)
    s = Seed()
    s.between(0, 13, 0).flag(False).size(40, 70000).flag(False).size(40, 70000).flag(True).between(0, 4, 0)
    s.between(0, 13, 0).flag(False).size(40, -1).flag(True).between(0, 24, 3).flag(True).between(0, 4, 0)
    s.between(0, 13, 5).flag(True).between(0, 4, 0).size(30, 32767).size(30, 0).size(300, 0).flag(True).between(0, 3, 2)
    write("photo", "hostile-sizes-and-seeds", s)


# ---------------------------------------------------------------- JPEG

def jpeg():
    def made(s, width, height, grey, quality, progressive, changes, cut=None):
        s.between(1, 24, width).between(1, 24, height).flag(grey)
        for k in range(width * height * (1 if grey else 3)):
            s.byte((k * 29) % 256)
        s.between(1, 100, quality).flag(progressive).between(0, 6, len(changes))
        return s

    for route in range(4):
        s = Seed().between(0, 3, route).flag(True)
        made(s, 8, 6, route == 2, 80, route == 3, [])
        s.flag(False).flag(True).between(0, 5, 4)  # not cut; slot 3, the file's own name
        if route == 0:
            s.flag(True)  # saved as well
        if route < 2:
            s.flag(True).between(0, 5, 4)
        write("jpeg", "made-route%d" % route, s)
    # A file that is not a JPEG, and a path with an unpaired surrogate.
    s = Seed().between(0, 3, 0).flag(False).between(0, 4096, 11).raw(b"not a jpeg!").flag(True).between(0, 5, 0)
    write("jpeg", "not-a-jpeg-unpaired-surrogate", s.between(0, 6, 0).flag(True).between(0, 0x3FF, 5))
    # A JPEG cut off in its first scan.
    s = Seed().between(0, 3, 2).flag(True)
    made(s, 16, 16, False, 50, False, [])
    write("jpeg", "cut-off-in-the-scan", s.flag(True).between(0, 600, 300))


if __name__ == "__main__":
    level_lines()
    regridding()
    triangulation()
    modeller()
    grid_slots()
    photo()
    jpeg()
