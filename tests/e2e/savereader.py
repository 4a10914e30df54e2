#!/usr/bin/env python3
"""Reads and writes a save file of the game: deciphers it with the user id's
key and checks the image.

usage: savereader.py FILE USERID
           prints "length=N crc=ok|bad volume=V"; exit status 1 when the file
           is missing or unreadable
       savereader.py FILE USERID OPTION LIST [OPTION LIST ...] [--check]
           one line of the asked items, in the order asked:
           --words 656,1231     "word656=N word1231=N" (profile words)
           --show 134,138       "medal134=1 medal138=0"
           --zones 1,2          "zone1=STATE:SCORE:TIME:RESCUES:XP:PERFECT" (zone records)
           --records 39=1:85500:100:130:150:0,40=1:0:10000:0:0:0
                                writes zone records (the --zones fields) and rewrites
           --unlock 98,99,114   sets those medals and rewrites the file
           --set 1231=1,656=0   sets profile words and rewrites the file
           --designer 1         designer access on (profile value 153) and rewrites
           --check              puts the "length=N crc=..." line's fields first
"""
import os
import struct
import sys


def rc4(data, key):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 0xFF
        s[i], s[j] = s[j], s[i]
    out = bytearray(len(data))
    i = j = 0
    for n, byte in enumerate(data):
        i = (i + 1) & 0xFF
        j = (j + s[i]) & 0xFF
        s[i], s[j] = s[j], s[i]
        out[n] = byte ^ s[(s[i] + s[j]) & 0xFF]
    return bytes(out)


def crc32_msb(data):
    crc = 0
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


IMAGE = 5128
GROUP_WORD = (4, 7, 3, 6, 0, 1)


def medal_word(medal):
    """The profile word of a medal 0..139."""
    return (100 + medal % 26) * 8 + GROUP_WORD[medal // 26]


def read_image(path, user):
    return bytearray(rc4(open(path, "rb").read(), ("\\" + user + "\\").encode()))


def write_image(path, user, image):
    image = bytes(image[:IMAGE])
    whole = image + struct.pack("<I", crc32_msb(image))
    open(path, "wb").write(rc4(whole, ("\\" + user + "\\").encode()))


def word(image, index):
    return struct.unpack_from("<i", image, index * 4)[0]


DESIGNER_WORD = 153 * 8 + 7  # profile value 153 mirrors designer access
ZONE_WORDS = (1, 0, 2, 3, 5, 6)  # state, best score, best time, rescues, XP, perfect


def zone_record(image, zone):
    """A zone's record: state, best score, best time, rescues, XP, perfect."""
    return tuple(word(image, zone * 8 + w) for w in ZONE_WORDS)


def save_path(home):
    """The save of the one user in a per-user folder, with the user id, or
    (None, None) when no save was written there yet."""
    folder = os.path.join(home, "Halvern Studios", "Tarvenix®Quelt", "savedata")
    users = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
    if not users:
        return None, None
    return os.path.join(folder, users[0], "data_0.bin"), users[0]


def header(raw, plain):
    ok = len(plain) >= IMAGE + 4 and crc32_msb(plain[:IMAGE]) == struct.unpack_from("<I", plain, IMAGE)[0]
    volume = word(plain, 642) if len(plain) >= 642 * 4 + 4 else -1
    return f"length={len(raw)} crc={'ok' if ok else 'bad'} volume={volume}"


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip())
        return 2
    path, user = sys.argv[1], sys.argv[2]
    try:
        raw = open(path, "rb").read()
    except OSError as e:
        print(f"cannot read {path}: {e}")
        return 1
    image = bytearray(rc4(raw, ("\\" + user + "\\").encode()))
    args = sys.argv[3:]
    out = [header(raw, image)] if not args or "--check" in args else []
    args = [a for a in args if a != "--check"]
    if len(args) % 2:
        print(f"{args[-1]} wants a list")
        return 2
    if len(image) < IMAGE:
        print(f"{path} holds {len(image)} bytes, not a save image")
        return 1
    changed = False
    for flag, value in zip(args[::2], args[1::2]):
        items = [v for v in value.split(",") if v]
        if flag == "--words":
            out += [f"word{int(w)}={word(image, int(w))}" for w in items]
        elif flag == "--show":
            out += [f"medal{int(m)}={1 if word(image, medal_word(int(m))) > 0 else 0}" for m in items]
        elif flag == "--zones":
            for z in map(int, items):
                out.append(f"zone{z}=" + ":".join(map(str, zone_record(image, z))))
        elif flag == "--records":
            for item in items:
                z, _, values = item.partition("=")
                fields = [int(v) for v in values.split(":")]
                if len(fields) != len(ZONE_WORDS):
                    print(f"{item}: a zone record has {len(ZONE_WORDS)} fields")
                    return 2
                for w, v in zip(ZONE_WORDS, fields):
                    struct.pack_into("<i", image, (int(z) * 8 + w) * 4, v)
            changed = True
        elif flag == "--unlock":
            for m in map(int, items):
                struct.pack_into("<i", image, medal_word(m) * 4, 1)
            changed = True
        elif flag == "--set":
            for item in items:
                w, _, v = item.partition("=")
                struct.pack_into("<i", image, int(w) * 4, int(v))
            changed = True
        elif flag == "--designer":
            struct.pack_into("<i", image, DESIGNER_WORD * 4, 1 if int(value) else 0)
            changed = True
        else:
            print(f"unknown option {flag}")
            return 2
    if changed:
        write_image(path, user, image)
    if out:
        print(" ".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
