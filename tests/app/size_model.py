#!/usr/bin/env python3
"""Reference for the size texts: the byte count rounded to a 32-bit float, scaled by a
power of two in single precision, printed with two decimals. Reads one count a line."""
import struct
import sys


def to_float32(n):
    if n < 2 ** 53:  # exact as a double, so struct rounds it once, to nearest even
        return struct.unpack('<f', struct.pack('<f', float(n)))[0]
    shift = n.bit_length() - 24
    q, r = divmod(n, 1 << shift)
    half = 1 << (shift - 1)
    if r > half or (r == half and q & 1):
        q += 1
    return float(q << shift)


def text(n):
    if n <= 0:
        return '0 KB'
    f = to_float32(n)
    if n <= 0xFFFFF:
        return '%.2f KB' % (f / 2 ** 10)
    if n <= 0x3FFFFFFF:
        return '%.2f MB' % (f / 2 ** 20)
    return '%.2f GB' % (f / 2 ** 30)


for line in sys.stdin:
    if line.strip():
        print(text(int(line)))
