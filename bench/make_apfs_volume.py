#!/usr/bin/env python3
"""Makes an APFS container image for bench/fs_scan: mkapfs makes an empty container,
then this script writes FILES small files (20,000 by default) in 200 folders straight
into the volume's file-system tree (rebuilt as a multi-level tree with its object map),
and leaves every tenth file deleted: its records only in stale leaves outside the tree,
its content still in place. The space manager is not updated, so the image is for
reading only. With --trash the volume also gets the trash folders a Mac keeps,
.Trashes/501 and Users/ann/.Trash, each holding a file (binned-a.txt, binned-b.txt),
and binned-c.txt deleted from Users/ann/.Trash the same way.

    bench/make_apfs_volume.py IMAGE [FILES] [SIZE] [--trash] [--compressed MANIFEST] [--layout JSON]
    build/bench/fs_scan IMAGE --type 8            the full scan, beside fls

With --compressed the volume also holds a folder "squeezed" of compressed files (the
com.apple.decmpfs attribute embedded, the data inline or in a com.apple.ResourceFork
attribute's data stream), one whose first chunk is damaged, and two empty files (one
without a data stream, one with a stream of size 0); MANIFEST (JSON) lists them.
With --folder NAME OID the root folder also holds a folder NAME whose object id is OID
(at least 16), holding plage.jpg, a folder Juillet with montagne.jpg, and gone.jpg
deleted the same way as the other deleted files. With --case-sensitive the volume
compares names exactly (mkapfs -s).
With --layout the JSON file says where each file's data lies (first block, block count),
which files each leaf of the tree names, and the first block past what was written.
Needs mkapfs (apfsprogs).
"""
import os
import random
import struct
import subprocess
import sys

# The object checksum and sealing are the test patcher's.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures"))
from apfs_stale_leaf import seal  # noqa: E402
import decmpfs_encoder  # noqa: E402

BS = 4096
FOLDERS = 200


CRC_TABLE = []
for n in range(256):
    c = n
    for _ in range(8):
        c = (c >> 1) ^ 0x82F63B78 if c & 1 else c >> 1
    CRC_TABLE.append(c)


CASE_SENSITIVE = False


def name_hash(name):
    crc = 0xFFFFFFFF
    folded = name if CASE_SENSITIVE else name.lower()
    for b in b"".join(struct.pack("<I", ord(ch)) for ch in folded):
        crc = CRC_TABLE[(crc ^ b) & 0xFF] ^ (crc >> 8)
    return (~crc & 0xFFFFFFFF) & 0x3FFFFF


class Image:
    def __init__(self, path):
        self.f = open(path, "r+b")

    def read(self, block):
        self.f.seek(block * BS)
        return self.f.read(BS)

    def write(self, block, data):
        assert len(data) <= BS
        self.f.seek(block * BS)
        self.f.write(data)


def entries(node, fixed=None):
    flags, level, count = struct.unpack_from("<HHI", node, 32)
    toc_len = struct.unpack_from("<H", node, 42)[0]
    ks, ve = 56 + toc_len, BS - (40 if flags & 1 else 0)
    out = []
    for i in range(count):
        if flags & 4:
            ko, vo = struct.unpack_from("<HH", node, 56 + 4 * i)
            kl, vl = fixed if level == 0 else (fixed[0], 8)
        else:
            ko, kl, vo, vl = struct.unpack_from("<HHHH", node, 56 + 8 * i)
        out.append((node[ks + ko:ks + ko + kl], node[ve - vo:ve - vo + vl]))
    return flags, level, out


def make_node(oid, xid, otype, subtype, flags, level, kvs, fixed, trailer=None):
    b = bytearray(BS)
    struct.pack_into("<QQII", b, 8, oid, xid, otype, subtype)
    tsz = 4 if fixed else 8
    struct.pack_into("<HHIHH", b, 32, flags, level, len(kvs), 0, tsz * len(kvs))
    ks, ve = 56 + tsz * len(kvs), BS - (40 if flags & 1 else 0)
    k = v = 0
    for i, (key, val) in enumerate(kvs):
        b[ks + k:ks + k + len(key)] = key
        v += len(val)
        b[ve - v:ve - v + len(val)] = val
        if fixed:
            struct.pack_into("<HH", b, 56 + 4 * i, k, v)
        else:
            struct.pack_into("<HHHH", b, 56 + 8 * i, k, len(key), v, len(val))
        k += len(key)
    assert ks + k <= ve - v, "node overflow"
    if trailer is not None:
        b[BS - 40:] = trailer
    return seal(b)


def fs_sort_key(key):
    word = struct.unpack_from("<Q", key)[0]
    oid, kind = word & ((1 << 60) - 1), word >> 60
    if kind == 9:
        return (oid, kind, struct.unpack_from("<I", key, 8)[0] >> 10, key[12:].lower())
    if kind == 8:
        return (oid, kind, struct.unpack_from("<Q", key, 8)[0], b"")
    if kind == 4:   # attributes sort by name
        return (oid, kind, 0, key[10:])
    return (oid, kind, 0, key[8:])


def pack(items, capacity, per_entry):
    groups, cur, used = [], [], 0
    for kv in items:
        need = per_entry + len(kv[0]) + len(kv[1])
        if cur and used + need > capacity:
            groups.append(cur)
            cur, used = [], 0
        cur.append(kv)
        used += need
    if cur:
        groups.append(cur)
    return groups


def inode_value(parent, oid, mode, name, size, nchildren=0, bsd_flags=0):
    t = 1700000000 * 10**9
    v = struct.pack("<QQQQQQQIIIIIIHHQ", parent, oid, t, t, t, t, 0, nchildren, 0, 0, bsd_flags, 99, 99, mode, 0, 0)
    nm = name.encode() + b"\0"
    fields = [(4, 2, nm)]
    if size is not None:
        alloc = (size + BS - 1) // BS * BS
        fields.append((8, 0x20, struct.pack("<QQQQQ", size, alloc, 0, 0, 0)))
    desc = b"".join(struct.pack("<BBH", t_, f_, len(d)) for t_, f_, d in fields)
    data = b"".join(d + b"\0" * (-len(d) % 8) for _, _, d in fields)
    return v + struct.pack("<HH", len(fields), len(data)) + desc + data


def dirrec(parent, name, child, kind):
    nm = name.encode() + b"\0"
    key = struct.pack("<QI", parent | (9 << 60), (name_hash(name) << 10) | len(nm)) + nm
    return key, struct.pack("<QQH", child, 0, kind)


def xattr(oid, name, flags, xdata):
    nm = name.encode() + b"\0"
    return struct.pack("<QH", oid | (4 << 60), len(nm)) + nm, struct.pack("<HH", flags, len(xdata)) + xdata


def main():
    global CASE_SENSITIVE
    trash = "--trash" in sys.argv
    CASE_SENSITIVE = "--case-sensitive" in sys.argv
    argv = [a for a in sys.argv if a not in ("--trash", "--case-sensitive")]
    manifest_path = None
    layout_path = None
    if "--layout" in argv:
        at = argv.index("--layout")
        layout_path = argv[at + 1]
        del argv[at:at + 2]
    if "--compressed" in argv:
        at = argv.index("--compressed")
        manifest_path = argv[at + 1]
        del argv[at:at + 2]
    chosen = None
    if "--folder" in argv:
        at = argv.index("--folder")
        chosen = (argv[at + 1], int(argv[at + 2]))
        del argv[at:at + 3]
        if chosen[1] < 16:
            sys.exit("the folder's object id must be at least 16")
    path = argv[1]
    files = int(argv[2]) if len(argv) > 2 else 20000
    size = argv[3] if len(argv) > 3 else "1G"
    subprocess.run(["truncate", "-s", "0", path], check=True)
    subprocess.run(["truncate", "-s", size, path], check=True)
    subprocess.run(["mkapfs"] + (["-s"] if CASE_SENSITIVE else []) + ["-L", "BenchAPFS", path], check=True,
                   stdout=subprocess.DEVNULL)
    img = Image(path)
    nx = img.read(0)
    count = struct.unpack_from("<Q", nx, 40)[0]
    xid = struct.unpack_from("<Q", nx, 16)[0]

    def omap_leaf_entries(omap_paddr):
        root = struct.unpack_from("<Q", img.read(omap_paddr), 48)[0]
        flags, level, ents = entries(img.read(root), (16, 16))
        assert level == 0
        return root, ents

    _, nx_ents = omap_leaf_entries(struct.unpack_from("<Q", nx, 160)[0])
    vol_oid = struct.unpack_from("<Q", nx, 184)[0]
    vol = [struct.unpack_from("<Q", v, 8)[0] for k, v in nx_ents if struct.unpack_from("<Q", k)[0] == vol_oid][0]
    apsb = bytearray(img.read(vol))
    vol_omap, root_oid = struct.unpack_from("<QQ", apsb, 128)
    vxid = struct.unpack_from("<Q", apsb, 16)[0]
    omap_root, vents = omap_leaf_entries(vol_omap)
    omap_trailer = img.read(omap_root)[BS - 40:]
    root_paddr = [struct.unpack_from("<Q", v, 8)[0] for k, v in vents if struct.unpack_from("<Q", k)[0] == root_oid][0]
    old_root = img.read(root_paddr)
    fs_trailer = bytearray(old_root[BS - 40:])
    _, _, records = entries(old_root)

    rng = random.Random(7)
    owners, data_at, leaves = {}, {}, {}   # for --layout: file names by oid, data and leaf blocks
    next_block = count // 4
    next_oid = 0x10000 if chosen is None else max(0x10000, chosen[1] + 1)
    live, stale = list(records), []
    for f in range(FOLDERS):
        oid = next_oid
        next_oid += 1
        name = "f%03d" % f
        live.append((struct.pack("<Q", oid | (3 << 60)), inode_value(2, oid, 0o40755, name, None)))
        live.append(dirrec(2, name, oid, 4))
    for n in range(files):
        folder = 0x10000 + n % FOLDERS
        oid = next_oid
        next_oid += 1
        name = "file%05d.bin" % n
        length = rng.randint(1, 8) * 1024 - rng.randint(0, 1000)
        blocks = (length + BS - 1) // BS
        data = bytes([(n * 7 + i) & 0xFF for i in range(256)]) * (length // 256 + 1)
        for i in range(blocks):
            img.write(next_block + i, data[i * BS:min((i + 1) * BS, length)])
        owners[oid] = name
        data_at[name] = (next_block, blocks)
        recs = [(struct.pack("<Q", oid | (3 << 60)), inode_value(folder, oid, 0o100644, name, length)),
                (struct.pack("<QQ", oid | (8 << 60), 0), struct.pack("<QQQ", blocks * BS, next_block, 0)),
                dirrec(folder, name, oid, 8)]
        next_block += blocks
        (stale if n % 10 == 9 else live).extend(recs)

    placed = 0
    if chosen:
        # (name, parent: None for the root folder, else the index of a folder here)
        tree = [(chosen[0], None, True), ("Juillet", 0, True), ("plage.jpg", 0, False), ("montagne.jpg", 1, False),
                ("gone.jpg", 0, False)]
        ids = []
        for name, up, is_folder in tree:
            oid = chosen[1] if not ids else next_oid
            if ids:
                next_oid += 1
            parent = 2 if up is None else ids[up]
            ids.append(oid)
            if is_folder:
                live.append((struct.pack("<Q", oid | (3 << 60)), inode_value(parent, oid, 0o40755, name, None)))
                live.append(dirrec(parent, name, oid, 4))
                continue
            data = (name * 300).encode()[:5000]
            img.write(next_block, data[:BS])
            img.write(next_block + 1, data[BS:])
            gone = name == "gone.jpg"
            (stale if gone else live).extend(
                [(struct.pack("<Q", oid | (3 << 60)), inode_value(parent, oid, 0o100644, name, len(data))),
                 (struct.pack("<QQ", oid | (8 << 60), 0), struct.pack("<QQQ", 2 * BS, next_block, 0)),
                 dirrec(parent, name, oid, 8)])
            next_block += 2
            placed += 1

    binned = 0
    if trash:
        # (folder name, index of its parent here; -1 for the root folder)
        tree = [(".Trashes", -1), ("501", 0), ("Users", -1), ("ann", 2), (".Trash", 3)]
        ids = []
        for name, up in tree:
            oid = next_oid
            next_oid += 1
            parent = 2 if up < 0 else ids[up]
            ids.append(oid)
            live.append((struct.pack("<Q", oid | (3 << 60)), inode_value(parent, oid, 0o40755, name, None)))
            live.append(dirrec(parent, name, oid, 4))
        for name, folder, gone in (("binned-a.txt", ids[1], False), ("binned-b.txt", ids[4], False),
                                   ("binned-c.txt", ids[4], True)):
            oid = next_oid
            next_oid += 1
            data = (name * 200).encode()[:3000]
            img.write(next_block, data)
            recs = [(struct.pack("<Q", oid | (3 << 60)), inode_value(folder, oid, 0o100644, name, len(data))),
                    (struct.pack("<QQ", oid | (8 << 60), 0), struct.pack("<QQQ", BS, next_block, 0)),
                    dirrec(folder, name, oid, 8)]
            next_block += 1
            (stale if gone else live).extend(recs)
            binned += 1

    if manifest_path:
        folder = next_oid
        next_oid += 1
        live.append((struct.pack("<Q", folder | (3 << 60)), inode_value(2, folder, 0o40755, "squeezed", None)))
        live.append(dirrec(2, "squeezed", folder, 4))
        text = decmpfs_encoder.sample_text(6000, 21)
        big = decmpfs_encoder.sample_text(150000, 22)
        listed = []

        def add(name, plain, attr=None, rsrc=None, stream_size=None, damaged=False):
            nonlocal next_oid, next_block
            oid = next_oid
            next_oid += 1
            flags = 0x20 if attr else 0
            live.append((struct.pack("<Q", oid | (3 << 60)),
                         inode_value(folder, oid, 0o100644, name, stream_size, bsd_flags=flags)))
            live.append(dirrec(folder, name, oid, 8))
            if attr:
                live.append(xattr(oid, "com.apple.decmpfs", 2 | 0x20, attr))
            if rsrc:
                stream = next_oid
                next_oid += 1
                blocks = (len(rsrc) + BS - 1) // BS
                for i in range(blocks):
                    img.write(next_block + i, rsrc[i * BS:(i + 1) * BS])
                live.append(xattr(oid, "com.apple.ResourceFork", 1 | 0x20,
                                  struct.pack("<QQQQQQ", stream, len(rsrc), blocks * BS, 0, 0, 0)))
                live.append((struct.pack("<QQ", stream | (8 << 60), 0), struct.pack("<QQQ", blocks * BS, next_block, 0)))
                next_block += blocks
            listed.append(dict(name=name, size=len(plain), damaged=damaged,
                               compressed=struct.unpack("<I", attr[4:8])[0] if attr else 0,
                               md5=__import__("hashlib").md5(plain).hexdigest()))

        add("inline-zlib.txt", text, attr=decmpfs_encoder.decmpfs_inline(3, text))
        add("inline-lzvn.txt", text, attr=decmpfs_encoder.decmpfs_inline(7, text))
        for kind, name in ((4, "fork-zlib.txt"), (12, "fork-lzfse.txt")):
            attr, rsrc = decmpfs_encoder.decmpfs_fork(kind, big)
            add(name, big, attr=attr, rsrc=rsrc)
        attr, rsrc = decmpfs_encoder.decmpfs_fork(12, big)
        first = struct.unpack("<I", rsrc[:4])[0]
        broken = rsrc[:first] + b"bvx?" + rsrc[first + 4:]   # chunk 0 is no block
        add("damaged.txt", big, attr=attr, rsrc=broken, damaged=True)
        add("empty.txt", b"")
        add("empty-stream.txt", b"", stream_size=0)
        import json
        with open(manifest_path, "w") as out:
            json.dump(listed, out, indent=1)

    live.sort(key=lambda kv: fs_sort_key(kv[0]))
    omap = {struct.unpack_from("<QQ", k): v for k, v in vents}

    def place(node_oid, data, records=()):
        nonlocal next_block
        if level == 0:
            # The files a leaf names: by their own records, or by the folder entry
            # (whose value starts with the file's id).
            ids = {struct.unpack_from("<Q", k)[0] & 0x0FFFFFFFFFFFFFFF for k, _ in records}
            ids |= {struct.unpack_from("<Q", v)[0] for k, v in records if struct.unpack_from("<Q", k)[0] >> 60 == 9}
            leaves[next_block] = sorted(owners[i] for i in ids if i in owners)
        img.write(next_block, data)
        omap[(node_oid, vxid)] = struct.pack("<IIQ", 0, BS, next_block)
        next_block += 1

    level_items, level = [], 0
    groups = pack(live, BS - 56 - 40 - 64, 8)
    for g in groups:
        oid = next_oid if len(groups) > 1 else root_oid
        next_oid += 1
        level_items.append((g[0][0], oid, g))
    while True:
        is_root = len(level_items) == 1
        for first, oid, g in level_items:
            if is_root:
                struct.pack_into("<IIIIIIQQ", fs_trailer, 0, struct.unpack_from("<I", fs_trailer)[0], BS, 0, 0,
                                 max(len(k) for k, _ in live), max(len(v) for _, v in live), len(live), 0)
            node = make_node(root_oid if is_root else oid, vxid, 2 if is_root else 3, 0x0e,
                             (1 if is_root else 0) | (2 if level == 0 else 0), level, g, False,
                             fs_trailer if is_root else None)
            place(root_oid if is_root else oid, node, g)
        if is_root:
            break
        level += 1
        idx = [(first, struct.pack("<Q", oid)) for first, oid, _ in level_items]
        groups = pack(idx, BS - 56 - 40 - 64, 8)
        level_items = []
        for g in groups:
            oid = next_oid if len(groups) > 1 else root_oid
            next_oid += 1
            level_items.append((g[0][0], oid, g))

    # Deleted files: their records only in leaves that no tree refers to.
    for g in pack(stale, BS - 56 - 64, 8):
        img.write(next_block, make_node(next_oid, vxid, 3, 0x0e, 2, 0, g, False))
        next_oid += 1
        next_block += 1

    # The volume's object map, rebuilt as a physical tree of fixed-size entries.
    items = [(struct.pack("<QQ", *k), omap[k]) for k in sorted(omap)]
    per_leaf = (BS - 56 - 40) // (4 + 32)
    nodes = [items[i:i + per_leaf] for i in range(0, len(items), per_leaf)]
    level = 0
    while True:
        is_root = len(nodes) == 1
        firsts = []
        for g in nodes:
            paddr = next_block
            next_block += 1
            trailer = None
            if is_root:
                trailer = bytearray(omap_trailer)
                struct.pack_into("<QQ", trailer, 24, len(items), 0)
            img.write(paddr, make_node(paddr, vxid, (2 if is_root else 3) | 0x40000000, 0x0b,
                                       (1 if is_root else 0) | (2 if level == 0 else 0) | 4, level, g, True, trailer))
            firsts.append((g[0][0], struct.pack("<Q", paddr)))
        if is_root:
            new_omap_root = paddr
            break
        level += 1
        nodes = [firsts[i:i + per_leaf] for i in range(0, len(firsts), per_leaf)]
    omap_obj = bytearray(img.read(vol_omap))
    struct.pack_into("<Q", omap_obj, 48, new_omap_root)
    img.write(vol_omap, seal(omap_obj))
    folders = FOLDERS + (5 if trash else 0) + (2 if chosen else 0)
    struct.pack_into("<QQ", apsb, 184, files + binned + placed - len(stale) // 3, folders)
    img.write(vol, seal(apsb))
    assert next_block < count
    if layout_path:
        import json
        with open(layout_path, "w") as out:
            json.dump(dict(block=BS, data=data_at, leaves=leaves, free=next_block, total=count), out, indent=1)
    print("files %d deleted %d folders %d volume-block %d" % (files + binned + placed, len(stale) // 3, folders, vol))


if __name__ == "__main__":
    main()
