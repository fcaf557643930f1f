#!/bin/bash
# Makes a large NTFS volume image for bench/fs_scan: mkntfs, then ntfs-3g on a loop
# device fills FOLDERS folders with FILES files in all (sizes from 200 bytes to 8 KiB, so
# both resident and non-resident), and deletes every tenth file.
#
# usage: make_ntfs_volume.sh IMAGE [SIZE_MIB] [FILES] [FOLDERS]
#   defaults: 2048 MiB, 100000 files, 1000 folders (10000 deleted). Needs root.
set -euo pipefail

image=$1
size_mib=${2:-2048}
files=${3:-100000}
folders=${4:-1000}

work=$(mktemp -d)
loop=""
mounted=""
cleanup() {
    if [ -n "$mounted" ]; then umount "$work/mnt" 2>/dev/null || fusermount -u "$work/mnt" 2>/dev/null || true; fi
    if [ -n "$loop" ]; then losetup -d "$loop" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

rm -f "$image"
truncate -s "${size_mib}M" "$image"
loop=$(losetup -f --show "$image")
mkntfs -F -f -q -c 4096 -L BENCHNTFS "$loop" >/dev/null 2>&1
mkdir "$work/mnt"
ntfs-3g -o big_writes "$loop" "$work/mnt" 2>/dev/null || ntfs-3g "$loop" "$work/mnt"
mounted=1

python3 - "$work/mnt" "$files" "$folders" <<'EOF'
import os, random, sys
root, files, folders = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(12345)
per = max(1, files // folders)
made = []
for d in range(folders):
    path = os.path.join(root, "folder_%04d" % d)
    os.mkdir(path)
    for f in range(per):
        name = os.path.join(path, "file_%04d_%03d.bin" % (d, f))
        with open(name, "wb") as out:
            out.write(rng.randbytes(rng.randint(200, 8192)))
        made.append(name)
for i, name in enumerate(made):
    if i % 10 == 9:
        os.unlink(name)
print("made %d files in %d folders, deleted %d" % (len(made), folders, len(made) // 10))
EOF
sync
umount "$work/mnt"
mounted=""
losetup -d "$loop"
loop=""
