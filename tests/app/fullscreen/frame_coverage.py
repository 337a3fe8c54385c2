"""frame_coverage.py PNG WIDTH HEIGHT: fails unless the picture is WIDTH x HEIGHT and each of its
four quarters is mostly drawn (not black). Reads the 8-bit RGB or RGBA PNGs that screenshots are."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    position, chunks, header = 8, [], None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        position += 12 + length
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA without interlacing is read here")
    channels = 3 if color == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(row)
        previous = row
    return width, height, channels, rows


def main():
    path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    got_width, got_height, channels, rows = read_png(path)
    if (got_width, got_height) != (width, height):
        sys.exit(f"the frame is {got_width}x{got_height}, the screen {width}x{height}")
    for name, (x0, y0) in {"top left": (0, 0), "top right": (1, 0), "bottom left": (0, 1),
                           "bottom right": (1, 1)}.items():
        drawn = total = 0
        for y in range(y0 * height // 2, (y0 + 1) * height // 2, 4):
            row = rows[y]
            for x in range(x0 * width // 2, (x0 + 1) * width // 2, 4):
                total += 1
                drawn += any(row[x * channels + c] > 16 for c in range(3))
        if drawn < total * 0.9:
            sys.exit(f"the {name} quarter of the screen is not drawn ({100 * drawn // total}% of it)")
    print("every quarter of the screen is drawn")


main()
