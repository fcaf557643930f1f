#!/usr/bin/env python3
# An independent model of the text scrambler's block format, used to check the C++ code
# both ways. Reads JSON {"key": int, "cases": [{"compression", "integrity", "plain",
# "block"}]} (bytes as hex) on stdin; answers, for each case, the model's decryption of
# the C++ block and a block of its own for the plain bytes.
import hashlib, json, os, sys, zlib


def crc16_iso3309(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0x8408 if crc & 1 else crc >> 1
    return crc ^ 0xFFFF


def compress(data):
    return len(data).to_bytes(4, "big") + zlib.compress(data, 9) if data else b"\0\0\0\0"


def decompress(data):
    size = int.from_bytes(data[:4], "big")
    out = zlib.decompress(data[4:]) if size else b""
    assert len(out) == size
    return out


def parts(key):
    return [(key >> (8 * i)) & 0xFF for i in range(8)]


def encrypt(key, plain, compression, integrity):
    p = parts(key)
    data, flags = plain, 0
    if compression in (0, 1):
        packed = compress(plain)
        if compression == 1 or len(packed) < len(plain):
            data, flags = packed, flags | 1
    field = b""
    if integrity == 2:
        field, flags = hashlib.sha1(data).digest(), flags | 4
    elif integrity == 1:
        field, flags = crc16_iso3309(data).to_bytes(2, "big"), flags | 2
    run = bytearray(os.urandom(1) + field + data)
    chain = 0
    for i in range(len(run)):
        run[i] ^= p[i % 7] ^ ((chain + 1) & 0xFF)
        chain = run[i]
    return bytes([3, flags]) + bytes(run)


def decrypt(key, block):
    p = parts(key)
    assert block[0] == 3
    flags, run = block[1], bytearray(block[2:])
    chain = 0
    for i in range(len(run)):
        scrambled = run[i]
        run[i] ^= p[i % 7] ^ ((chain + 1) & 0xFF)
        chain = scrambled
    data = bytes(run[1:])
    if flags & 2:
        stored, data = int.from_bytes(data[:2], "big"), data[2:]
        assert stored == crc16_iso3309(data)
    elif flags & 4:
        stored, data = data[:20], data[20:]
        assert stored == hashlib.sha1(data).digest()
    if flags & 1:
        data = decompress(data)
    return data


request = json.load(sys.stdin)
key = int(request["key"])
answers = []
for case in request["cases"]:
    plain = bytes.fromhex(case["plain"])
    answers.append({
        "decrypted": decrypt(key, bytes.fromhex(case["block"])).hex(),
        "block": encrypt(key, plain, case["compression"], case["integrity"]).hex(),
    })
json.dump(answers, sys.stdout)
