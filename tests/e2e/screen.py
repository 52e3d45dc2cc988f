"""Screenshots, as Pillow images (Debian's python3-pil): of the private display through
ImageMagick's import, or as a browser hands them over; rectangles on them."""

import io
from dataclasses import dataclass
from pathlib import Path

from PIL import Image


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
    def __init__(self, image: Image.Image):
        self.image = image.convert("RGB")
        self.width, self.height = self.image.size

    @classmethod
    def from_png(cls, data: bytes) -> "Screenshot":
        return cls(Image.open(io.BytesIO(data)))

    @property
    def rgb(self) -> bytes:
        return self.image.tobytes()

    def pixel(self, x: int, y: int) -> tuple[int, int, int]:
        return self.image.getpixel((x, y))

    def pixels_of_colour(self, colour: tuple[int, int, int]) -> list[tuple[int, int]]:
        wanted = bytes(colour)
        rgb = self.rgb
        found = []
        start = rgb.find(wanted)
        while start >= 0:
            if start % 3 == 0:
                found.append(((start // 3) % self.width, (start // 3) // self.width))
                start = rgb.find(wanted, start + 3)
            else:
                start = rgb.find(wanted, start + 1)
        return found

    def blank_rows_at_bottom(self, colour: tuple[int, int, int]) -> int | None:
        """How many rows at the bottom hold no pixel of the colour; None if no row holds one."""
        wanted = bytes(colour)
        rgb = self.rgb
        stride = 3 * self.width
        for blank, y in enumerate(range(self.height - 1, -1, -1)):
            row = rgb[y * stride:(y + 1) * stride]
            if any(row[x:x + 3] == wanted for x in range(0, stride, 3)):
                return blank
        return None

    def crop(self, rect: Rect) -> "Screenshot":
        return Screenshot(self.image.crop((rect.left, rect.top, rect.right, rect.bottom)))

    def save_png(self, path: Path):
        path.parent.mkdir(parents=True, exist_ok=True)
        self.image.save(path, "PNG")


def capture(display) -> Screenshot:
    """The whole screen of the display, as the user sees it."""
    return Screenshot.from_png(display.run("import", "-window", "root", "png:-"))
