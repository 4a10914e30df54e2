#!/usr/bin/env python3
"""Reads a save file of the game: deciphers it with the user id's key and
checks the image. Prints "length=N crc=ok|bad volume=V", exit status 1 when
the file is missing.

usage: savereader.py FILE USERID
       savereader.py FILE USERID --unlock 98,99,114   (sets medals, rewrites the file)
       savereader.py FILE USERID --show 134,138 --words 656
           (prints "medal134=1 medal138=1 word656=N")
"""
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


def main():
    path, user = sys.argv[1], sys.argv[2]
    if len(sys.argv) > 3:
        image = read_image(path, user)
        args = sys.argv[3:]
        out = []
        for flag, value in zip(args[::2], args[1::2]):
            numbers = [int(v) for v in value.split(",") if v]
            if flag == "--unlock":
                for m in numbers:
                    struct.pack_into("<i", image, medal_word(m) * 4, 1)
                write_image(path, user, image)
            elif flag == "--show":
                out += [f"medal{m}={1 if word(image, medal_word(m)) > 0 else 0}" for m in numbers]
            elif flag == "--words":
                out += [f"word{w}={word(image, w)}" for w in numbers]
        if out:
            print(" ".join(out))
        return 0
    try:
        raw = open(path, "rb").read()
    except OSError as e:
        print(f"cannot read {path}: {e}")
        return 1
    plain = rc4(raw, ("\\" + user + "\\").encode())
    ok = len(plain) >= 5132 and crc32_msb(plain[:5128]) == struct.unpack_from("<I", plain, 5128)[0]
    volume = struct.unpack_from("<i", plain, 642 * 4)[0] if len(plain) >= 642 * 4 + 4 else -1
    print(f"length={len(raw)} crc={'ok' if ok else 'bad'} volume={volume}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
