#!/bin/sh
# Makes a FAT32 volume image for bench/fs_scan: FILES files spread over FOLDERS folders,
# every tenth one deleted afterwards. Written with mtools (no mount needed); python3
# lays out the tree locally first.
#
#   bench/make_fat_volume.sh OUT.img [FILES [FOLDERS [SIZE_MIB]]]
#
# Defaults: 50000 files in 500 folders on a 1024 MiB volume. Half the names are long
# (mixed case, with long-name entries), half are 8.3 names; sizes run from 1 to 8 KiB.
# Then, for example:
#   build/bench/fs_scan OUT.img --type 4 --fs fat
set -eu

out=${1:?usage: make_fat_volume.sh OUT.img [FILES [FOLDERS [SIZE_MIB]]]}
files=${2:-50000}
folders=${3:-500}
size=${4:-1024}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
export MTOOLS_SKIP_CHECK=1

# The tree, and per folder the list of files to delete (every tenth file).
python3 - "$work" "$files" "$folders" <<'EOF'
import os, random, sys
work, files, folders = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
per = (files + folders - 1) // folders
pool = random.Random(1).randbytes(8192)
os.mkdir(os.path.join(work, "tree"))
with open(os.path.join(work, "doomed"), "w") as doomed:
    n = 0
    for f in range(folders):
        folder = "Folder_%04d" % f
        os.mkdir(os.path.join(work, "tree", folder))
        for _ in range(per):
            if n >= files:
                break
            name = ("Document_%06d_long_name.dat" % n) if n % 2 == 0 else ("F%07d.BIN" % n)
            with open(os.path.join(work, "tree", folder, name), "wb") as out:
                out.write(pool[: 1024 + (n * 997) % 7168])
            if n % 10 == 0:
                doomed.write("::/%s/%s\n" % (folder, name))
            n += 1
EOF

rm -f "$out"
mkfs.fat -F 32 -n BENCHFAT -C "$out" $((size * 1024)) > /dev/null
mcopy -s -i "$out" "$work"/tree/* ::/
# The deletions, in batches of 1,000 names.
xargs -n 1000 mdel -i "$out" < "$work/doomed"
echo "$out: $files files in $folders folders, every tenth deleted"
