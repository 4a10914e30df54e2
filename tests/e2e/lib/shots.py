"""Screenshots of the real game: which frames of a run to keep, and whether
a kept frame looks like a finished screen.

  shots.py pick TRACE [N]    the N frames of zone play most worth a look (in
                             flight, objects in view, capsules, enemies, a
                             laser field, a pop-up) with shaped walls in view
                             (a tenth to four fifths of the cells), once the
                             zone has faded in, at least 300 frames apart
  shots.py complete TRACE    the run's zone-complete screen, once its text has
                             faded in ("-" for none)
  shots.py check PNG...      fails on a frame that is empty or flat (few
                             colours, or one colour over nearly all of it);
                             prints each frame's share of its commonest colour
                             and its number of colours
  shots.py colour PNG RGB X Y W H [MIN [MAX]]
                             fails unless at least MIN (default 40) and at
                             most MAX pixels of the box are near the colour
                             RRGGBB
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    pos, idat = 8, b''
    while pos < len(data):
        n, = struct.unpack('>I', data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b'IHDR':
            width, height, _, colour = struct.unpack('>IIBB', body[:10])
        elif kind == b'IDAT':
            idat += body
    bpp = {2: 3, 6: 4}[colour]
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def fields(line):
    return dict(kv.split('=', 1) for kv in line.split() if '=' in kv)


def in_flight(f):
    return (f.get('state') == '1' and all(f.get(k) == '0' for k in
            ('briefing', 'complete', 'hold', 'paused', 'death', 'mapview')))


def wall_share(f):
    """The share of the cells in view (the trace's eleven tile rows, the
    fifteen columns the camera shows) that hold a tile."""
    rows = f.get('tilerows', '-')
    if ':' not in rows:
        return 0.0
    first = int(int(f.get('camerax', '0')) // 32) + 1
    cells = solid = 0
    for bits in rows.split(':', 1)[1].split('/'):
        mask = int(bits, 16)
        for c in range(first, min(first + 15, 64)):
            cells += 1
            solid += (mask >> (c - 1)) & 1
    return solid / cells if cells else 0.0


def pick(trace, count):
    found, start = [], None
    for line in open(trace):
        f = fields(line)
        if not in_flight(f):
            continue
        start = int(f['frame']) if start is None else start
        if int(f['frame']) < start + 90 or not 0.1 <= wall_share(f) <= 0.8:
            continue  # faded in, with shaped walls in view: neither open space nor solid rock
        inview = f.get('inview', '-')
        objects = [] if inview == '-' else [o.split(':') for o in inview.split(',')]
        capsules = sum(1 for o in objects if o[1] == '22')
        enemies = sum(1 for o in objects if o[1] in ('14', '21', '37', '60', '62', '75'))
        worth = (len({o[1] for o in objects}) + 3 * (f.get('lasers', '-') != '-') +
                 2 * (f.get('messages', '0') != '0') + min(capsules, 3) + min(enemies, 4))
        found.append((worth, int(f['frame'])))
    found.sort(key=lambda w: (-w[0], w[1]))
    kept = []
    for worth, frame in found:
        if all(abs(frame - k) > 300 for k in kept):
            kept.append(frame)
        if len(kept) == count:
            break
    return sorted(kept)


def complete_screen(trace):
    """The run's zone-complete screen, once its text has faded in."""
    for line in open(trace):
        f = fields(line)
        if f.get('complete') == '1' and f.get('newzone') is not None:
            return int(f['frame']) + 40
    return None


def check(path):
    width, height, bpp, rows = read_png(path)
    counts = {}
    for y in range(0, height, 2):
        row = rows[y]
        for x in range(0, width * bpp, 2 * bpp):
            key = (row[x] >> 3, row[x + 1] >> 3, row[x + 2] >> 3)
            counts[key] = counts.get(key, 0) + 1
    total = sum(counts.values())
    top = max(counts.values()) / total
    return top, len(counts)


def colour(path, rgb, box, least, most):
    width, height, bpp, rows = read_png(path)
    want = [(rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255]
    x0, y0, w, h = box
    near = 0
    for y in range(max(0, y0), min(height, y0 + h)):
        for x in range(max(0, x0), min(width, x0 + w)):
            px = rows[y][x * bpp:x * bpp + 3]
            near += all(abs(px[k] - want[k]) < 70 for k in range(3))
    return least <= near <= most, near


def main(argv):
    if len(argv) >= 2 and argv[0] == 'pick':
        print(' '.join(str(f) for f in pick(argv[1], int(argv[2]) if len(argv) > 2 else 2)))
    elif len(argv) == 2 and argv[0] == 'complete':
        print(complete_screen(argv[1]) or '-')
    elif len(argv) >= 2 and argv[0] == 'check':
        bad = 0
        for path in argv[1:]:
            top, n = check(path)
            verdict = 'empty' if n < 12 or top > 0.95 else 'ok'
            print('%s: %.0f%% one colour, %d colours: %s' % (path, top * 100, n, verdict))
            bad += verdict != 'ok'
        return 1 if bad else 0
    elif len(argv) in (7, 8, 9) and argv[0] == 'colour':
        least = int(argv[7]) if len(argv) > 7 else 40
        most = int(argv[8]) if len(argv) > 8 else 1 << 30
        ok, near = colour(argv[1], int(argv[2], 16), [int(v) for v in argv[3:7]], least, most)
        print('%s: %d pixels near #%s' % (argv[1], near, argv[2]))
        return 0 if ok else 1
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
