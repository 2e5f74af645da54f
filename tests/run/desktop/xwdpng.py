#!/usr/bin/env python3
"""xwdpng.py IN.xwd OUT.png: turns an X window dump (xwd, 24/32-bit TrueColor, as Xvfb
makes them) into a PNG and prints "WIDTHxHEIGHT COLOURS TOP_SHARE": its size, the number
of distinct colours and the share of pixels taken by the commonest one."""
import collections
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    masks, ncolors = header[14:17], header[19]
    if bits_per_pixel not in (24, 32):
        sys.exit(f"xwdpng: {bits_per_pixel} bits a pixel is not supported")
    offset = header_size + ncolors * 12
    step = bits_per_pixel // 8
    order = "<" if byte_order == 0 else ">"
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    rows = []
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * step]
        row = bytearray()
        for x in range(width):
            chunk = line[x * step: x * step + step]
            value = int.from_bytes(chunk, "little" if order == "<" else "big")
            row += bytes(((value & m) >> s) & 0xFF for m, s in zip(masks, shifts))
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def main():
    width, height, rows = read_xwd(sys.argv[1])
    write_png(sys.argv[2], width, height, rows)
    counts = collections.Counter()
    for r in rows[::4]:
        for x in range(0, len(r), 12):
            counts[r[x:x + 3]] += 1
    top = counts.most_common(1)[0][1] / max(1, sum(counts.values()))
    print(f"{width}x{height} {len(counts)} {top:.3f}")


main()
