# Reading the game's .bmp screenshots (32-bit, as SDL writes them) without a picture library.
import struct


class Shot:
    def __init__(self, path):
        data = open(path, 'rb').read()
        offset, = struct.unpack_from('<I', data, 10)
        self.w, h, _, bpp = struct.unpack_from('<iiHH', data, 18)
        if bpp != 32:
            raise ValueError(f'{path}: {bpp} bits a pixel, not 32')
        self.h = abs(h)
        stride = self.w * 4
        rows = [data[offset + i * stride:offset + (i + 1) * stride] for i in range(self.h)]
        self.rows = rows[::-1] if h > 0 else rows  # top row first
        # SDL writes the channels in the order of its masks; BGRA for the usual 32-bit BMP.
        masks = struct.unpack_from('<IIII', data, 54) if offset >= 70 else (0xff0000, 0xff00, 0xff, 0)
        self.order = [[0xff, 0xff00, 0xff0000, 0xff000000].index(m) for m in masks[:3]]

    def rgb(self, x, y):
        """The pixel at (x, y), origin at the top left."""
        p = self.rows[y][4 * x:4 * x + 4]
        return (p[self.order[0]], p[self.order[1]], p[self.order[2]])


def distance(a, b):
    return max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2]))


def save_png(path, shot, box, scale=1):
    """Writes the part `box` (x, y, w, h) of `shot` to a PNG, each pixel `scale` times larger."""
    import zlib
    x0, y0, w, h = box
    raw = bytearray()
    for y in range(y0, y0 + h):
        line = bytearray()
        for x in range(x0, x0 + w):
            line += bytes(shot.rgb(x, y)) * scale
        for _ in range(scale):
            raw += b'\0' + line
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w * scale, h * scale, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(bytes(raw))) + chunk(b'IEND', b''))
