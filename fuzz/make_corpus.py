#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets and the reproducers of the faults found so far.

Run from anywhere; it rewrites fuzz/corpus/. The files are committed, so this is only needed
when a seed or a reproducer is added.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")


def put(target, name, data):
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(CORPUS, target, name), "wb") as f:
        f.write(data)


# ---- PNG -------------------------------------------------------------------------------------
def chunk(kind, data, length=None):
    body = kind + data
    return struct.pack(">I", len(data) if length is None else length) + body + struct.pack(
        ">I", zlib.crc32(body) & 0xFFFFFFFF)


def ihdr(w, h, depth=8, colour=6, interlace=0):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, depth, colour, 0, 0, interlace))


SIG = b"\x89PNG\r\n\x1a\n"


def png(w, h, rows, depth=8, colour=6, extra=b"", interlace=0):
    raw = b"".join(b"\x00" + r for r in rows)
    return SIG + ihdr(w, h, depth, colour, interlace) + extra + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


rgba_3x2 = [bytes([255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255]),
            bytes([10, 20, 30, 40, 50, 60, 70, 80, 1, 2, 3, 4])]
put("png", "seed_rgba_3x2.png", png(3, 2, rgba_3x2))
put("png", "seed_grey_4x1.png", png(4, 1, [bytes([0, 80, 160, 255])], colour=0))
put("png", "seed_rgb16_1x1.png", png(1, 1, [bytes([1, 2, 3, 4, 5, 6])], depth=16, colour=2))
put("png", "seed_palette_2x2.png",
    png(2, 2, [bytes([0x10]), bytes([0x01])], depth=4, colour=3,
        extra=chunk(b"PLTE", bytes([255, 0, 0, 0, 0, 255])) + chunk(b"tRNS", bytes([128]))))
# Interlaced 1x1: only the first pass has a pixel.
put("png", "seed_interlaced_1x1.png", png(1, 1, [bytes([9, 8, 7, 255])], interlace=1))
# Split image data over two chunks.
raw = zlib.compress(b"\x00" + rgba_3x2[0] + b"\x00" + rgba_3x2[1])
put("png", "seed_split_idat.png",
    SIG + ihdr(3, 2) + chunk(b"IDAT", raw[:5]) + chunk(b"IDAT", raw[5:]) + chunk(b"IEND", b""))
# Reproducer: an empty IDAT before the data (undefined behaviour in the decoder).
put("png", "crash_empty_idat.png",
    SIG + ihdr(3, 2) + chunk(b"IDAT", b"") + chunk(b"IDAT", raw) + chunk(b"IEND", b""))
# Reproducer: 66 bytes whose IDAT length says 2 GiB (the decoder reserved it all).
tiny = SIG + ihdr(1, 1) + struct.pack(">I", 0x7FFFFFF0) + b"IDAT" + zlib.compress(b"\x00\x01\x02\x03\x04")
tiny = tiny[:66].ljust(66, b"\x00")
put("png", "oom_idat_length_2gib.png", tiny)
# Reproducer: a 1x1 picture whose data inflates to 64 MiB.
put("png", "oom_inflate_bomb_1x1.png",
    SIG + ihdr(1, 1) + chunk(b"IDAT", zlib.compress(b"\x00" * (64 << 20), 9)) + chunk(b"IEND", b""))

# A promotion server's picture within every byte and side cap that decodes to 64 MiB; the game
# refuses it by its header before decoding (only the decoder sees it here).
put("png", "seed_4096_square_65kib.png",
    SIG + ihdr(4096, 4096) + chunk(b"IDAT", zlib.compress(b"\x00" * ((4096 * 4 + 1) * 4096), 9)) +
    chunk(b"IEND", b""))

# ---- Store -----------------------------------------------------------------------------------
def prefs(entries):
    payload = b""
    for key, value in entries:
        k = key.encode()
        if isinstance(value, int):
            payload += bytes([0]) + struct.pack("<Q", len(k)) + k + struct.pack("<i", value)
        elif isinstance(value, float):
            payload += bytes([1]) + struct.pack("<Q", len(k)) + k + struct.pack("<f", value)
        else:
            v = value.encode()
            payload += bytes([2]) + struct.pack("<Q", len(k)) + k + struct.pack("<Q", len(v)) + v
    body = b"DCPREFS\0" + struct.pack("<IIQ", 1, len(entries), len(payload)) + payload
    return body + struct.pack("<I", zlib.crc32(body) & 0xFFFFFFFF)


good = prefs([("CurrentMode", 2), ("FillBar", 0.5), ("Fire", "Lock"), ("TotalCash", 1500)])
put("store", "seed_decode_good", b"\x00" + good)
put("store", "seed_regular_good", b"\x01" + good)
put("store", "seed_regular_empty", b"\x01")
put("store", "seed_regular_bad_crc_with_backup", b"\x81" + good[:-1] + bytes([good[-1] ^ 1]))
put("store", "seed_regular_truncated", b"\x01" + good[:30])
# Reproducers: what lies at the path is no regular file, or is far too large.
put("store", "hang_fifo_with_backup", b"\x82")
put("store", "oom_symlink_dev_zero_with_backup", b"\x83")
put("store", "oom_sparse_64gib_with_backup", b"\x84" + struct.pack("<Q", 64 << 30))
put("store", "slow_sparse_2gib", b"\x04" + struct.pack("<Q", 2 << 30))
put("store", "sparse_just_over_cap_with_backup", b"\x84" + struct.pack("<Q", (16 << 20) + 1))
put("store", "folder_with_backup", b"\x85")
# Every key the game reads holding a hostile value: the checked reads keep each in its range.
hostile = prefs([("CareerLevelLocked", 2147483647), ("CareerLevelSelct", -2147483648),
                 ("RewardDay", 1000), ("cash", -5), ("CenterLevelPlay", 5),
                 ("CurrentLevlTxt", 2147483647 - 49), ("TargetLevlTxt", 2147483647),
                 ("fillamountsave", float("nan")), ("FillBar", float("-inf")),
                 ("LastClaim", "99999999999"), ("Music", 7), ("Temp3", -1),
                 ("SkinPurchase4", 3), ("CrossPromoShown", "com.a.b\n" * 300),
                 ("com.promoted.game", 1000)])
put("store", "seed_decode_hostile_values", b"\x00" + hostile)
put("store", "seed_regular_hostile_values", b"\x01" + hostile)

# ---- Markup ----------------------------------------------------------------------------------
put("markup", "seed_plain", "Eat 5 chickens")
put("markup", "seed_colours", "<color=#FF0000>red</color> <color=yellow>gold <b>bold</b></color>")
put("markup", "seed_short_hex", "<color=#0F0A>x</color><color='navy'>y</color>")
put("markup", "seed_broken", "<color=#12>a</color></b><b>never closed <color=")
put("markup", "seed_deep", "<b>" * 40 + "deep" + "</b>" * 40)

# ---- Command line ----------------------------------------------------------------------------
def argv(*args):
    return "\0".join(args)


put("presets", "seed_run", argv("--headless", "--seconds", "5", "--seed", "3", "--set", "cash=100",
                                "--set", "Fire=Unlock", "--trace"))
put("presets", "seed_floats", argv("--set", "FillBar=0.25", "--set", "x=3.", "--set", "y=.5e3"))
put("presets", "seed_bad", argv("--set", "novalue", "--frame-step", "9"))
put("presets", "seed_help", argv("--help"))
# Reproducers: floats out of range aborted the game.
put("presets", "abort_float_1e99", argv("--set", "X=1.0e99"))
put("presets", "abort_float_88e-99", argv("--set", "X=.88e-99"))
put("presets", "abort_float_1e-40", argv("--set", "X=1.0e-40"))
# Reproducer: a long value overflowed the stack of the pattern matcher.
put("presets", "stack_long_value", argv("--set", "X=" + "7" * 26000))
put("presets", "stack_long_float", argv("--set", "X=1." + "3" * 26000 + "e5"))
