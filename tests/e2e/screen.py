"""Screenshots of the private display: taken with ImageMagick's import, read as plain RGB, saved
as PNG (written here with zlib, so nothing beyond the standard library reads or writes them)."""

import struct
import zlib
from dataclasses import dataclass
from pathlib import Path


@dataclass(frozen=True)
class Rect:
    left: int
    top: int
    width: int
    height: int

    @property
    def right(self) -> int:
        return self.left + self.width

    @property
    def bottom(self) -> int:
        return self.top + self.height

    def contains(self, x: int, y: int) -> bool:
        return self.left <= x < self.right and self.top <= y < self.bottom

    def inset(self, margin: int) -> "Rect":
        return Rect(self.left + margin, self.top + margin, self.width - 2 * margin,
                    self.height - 2 * margin)

    def centre(self) -> tuple[int, int]:
        return self.left + self.width // 2, self.top + self.height // 2


class Screenshot:
    def __init__(self, width: int, height: int, rgb: bytes):
        self.width = width
        self.height = height
        self.rgb = rgb

    @classmethod
    def from_ppm(cls, data: bytes) -> "Screenshot":
        # Binary PPM: "P6", width, height, maximum value, one whitespace byte, then the pixels.
        fields = []
        position = 0
        while len(fields) < 4:
            while data[position:position + 1].isspace():
                position += 1
            if data[position:position + 1] == b"#":
                position = data.index(b"\n", position) + 1
                continue
            end = position
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[position:end])
            position = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("screenshot: expected an 8-bit binary PPM")
        width, height = int(fields[1]), int(fields[2])
        rgb = data[position + 1:position + 1 + width * height * 3]
        if len(rgb) != width * height * 3:
            raise ValueError("screenshot: the PPM is shorter than its size says")
        return cls(width, height, rgb)

    def pixel(self, x: int, y: int) -> tuple[int, int, int]:
        i = (y * self.width + x) * 3
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def pixels_of_colour(self, colour: tuple[int, int, int]) -> list[tuple[int, int]]:
        wanted = bytes(colour)
        found = []
        rgb = self.rgb
        for y in range(self.height):
            row = y * self.width * 3
            start = row
            end = row + self.width * 3
            while True:
                i = rgb.find(wanted, start, end)
                if i < 0:
                    break
                if (i - row) % 3 == 0:
                    found.append(((i - row) // 3, y))
                    start = i + 3
                else:
                    start = i + 1
        return found

    def crop(self, rect: Rect) -> "Screenshot":
        rows = []
        for y in range(rect.top, rect.bottom):
            start = (y * self.width + rect.left) * 3
            rows.append(self.rgb[start:start + rect.width * 3])
        return Screenshot(rect.width, rect.height, b"".join(rows))

    def save_png(self, path: Path):
        def chunk(kind: bytes, body: bytes) -> bytes:
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        stride = self.width * 3
        raw = b"".join(b"\x00" + self.rgb[y * stride:(y + 1) * stride] for y in range(self.height))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                         + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def capture(display) -> Screenshot:
    """The whole screen of the display, as the user sees it."""
    return Screenshot.from_ppm(display.run("import", "-window", "root", "-depth", "8", "ppm:-"))
