#!/usr/bin/env python3
"""Reads a save file of the game: deciphers it with the user id's key and
checks the image. Prints "length=N crc=ok|bad volume=V", exit status 1 when
the file is missing; each SLOT.WORD given after the user id adds a line
"SLOT.WORD=V" with that profile word (slots of eight words).

usage: savereader.py FILE USERID [SLOT.WORD ...]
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


def main():
    path, user = sys.argv[1], sys.argv[2]
    try:
        raw = open(path, "rb").read()
    except OSError as e:
        print(f"cannot read {path}: {e}")
        return 1
    plain = rc4(raw, ("\\" + user + "\\").encode())
    ok = len(plain) >= 5132 and crc32_msb(plain[:5128]) == struct.unpack_from("<I", plain, 5128)[0]
    volume = struct.unpack_from("<i", plain, 642 * 4)[0] if len(plain) >= 642 * 4 + 4 else -1
    print(f"length={len(raw)} crc={'ok' if ok else 'bad'} volume={volume}")
    for spec in sys.argv[3:]:
        slot, word = (int(v) for v in spec.split("."))
        offset = (slot * 8 + word) * 4
        value = struct.unpack_from("<i", plain, offset)[0] if len(plain) >= offset + 4 else None
        print(f"{spec}={value}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
