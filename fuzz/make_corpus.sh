#!/usr/bin/env bash
# Makes the seed volumes and images of the fuzz targets with the real tools, into
# OUT/<target>/ (too large to keep in the tree; fuzz/corpus/ holds small seeds, their
# first 128 KiB, and the regression inputs). Volumes are cut after their last non-zero
# 4 KiB block: the file-system targets put the zeros back.
#   fuzz/make_corpus.sh OUT
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:?usage: make_corpus.sh OUT}
shared=$here/../shared/fixtures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export MTOOLS_SKIP_CHECK=1

trim() {   # trim IMAGE DEST: the image up to its last non-zero 4 KiB block
    python3 - "$1" "$2" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
end = len(data.rstrip(b'\0'))
end = (end + 4095) // 4096 * 4096
open(sys.argv[2], 'wb').write(data[:end])
PY
}
seed() { mkdir -p "$out/$1"; trim "$2" "$out/$1/$3"; }
head -c 3000 /dev/urandom > "$work/blob"
printf 'hello fennick\n' > "$work/small.txt"

# FAT16 with folders, a long name and a deleted file.
mkfs.fat -F 16 -s 1 -n FUZZ -C "$work/fat16.img" 4096 >/dev/null
mmd -i "$work/fat16.img" ::/DIR ::/DIR/SUB
mcopy -i "$work/fat16.img" "$work/blob" "::/DIR/A long file name.bin"
mcopy -i "$work/fat16.img" "$work/small.txt" ::/DIR/SUB/NOTE.TXT
mcopy -i "$work/fat16.img" "$work/blob" ::/GONE.BIN
mdel -i "$work/fat16.img" ::/GONE.BIN
seed fuzz_fs_fat "$work/fat16.img" fat16.img
# FAT32 (the smallest it allows) with the same tree.
mkfs.fat -F 32 -s 1 -n FUZZ32 -C "$work/fat32.img" 34000 >/dev/null 2>&1
mmd -i "$work/fat32.img" ::/DIR
mcopy -i "$work/fat32.img" "$work/blob" "::/DIR/A long file name.bin"
mcopy -i "$work/fat32.img" "$work/blob" ::/GONE.BIN
mdel -i "$work/fat32.img" ::/GONE.BIN
seed fuzz_fs_fat "$work/fat32.img" fat32.img

truncate -s 4M "$work/exfat.img"
mkfs.exfat -L FUZZ "$work/exfat.img" >/dev/null
seed fuzz_fs_exfat "$work/exfat.img" exfat.img

truncate -s 4M "$work/ntfs.img"
mkntfs -q -F -f -L FUZZ -c 4096 "$work/ntfs.img" >/dev/null 2>&1
seed fuzz_fs_ntfs "$work/ntfs.img" ntfs.img

python3 "$here/tests/fixtures/hfsplus_builder.py" "$work/hfs.img" "$work/hfs.manifest" --files 6 >/dev/null
seed fuzz_fs_hfsp "$work/hfs.img" built.img
[ -f "$shared/hfsplus.raw" ] && seed fuzz_fs_hfsp "$shared/hfsplus.raw" shared.img

# mkapfs refuses containers this small: the Mac-made fixture is the seed.
[ -f "$shared/apfs.raw" ] && seed fuzz_fs_apfs "$shared/apfs.raw" shared.img

# Partition tables: MBR, GPT and Apple Partition Map on 2 MiB disks.
truncate -s 2M "$work/mbr.img" "$work/gpt.img" "$work/apm.img"
printf 'label: dos\nstart=64, size=1024, type=c\nstart=2048, size=1024, type=7\n' | sfdisk -q "$work/mbr.img"
dd if="$work/fat16.img" of="$work/mbr.img" bs=512 seek=64 count=8 conv=notrunc status=none
sgdisk -a 8 -n 1:40:1000 -t 1:0700 -n 2:1024:0 -t 2:af00 "$work/gpt.img" >/dev/null
parted -s "$work/apm.img" mklabel mac mkpart p1 hfs+ 64s 2000s >/dev/null 2>&1 || true
for t in mbr gpt apm; do seed fuzz_partition_table "$work/$t.img" $t.img; done

# Disk images of a small MBR disk in every format qemu-img writes.
mkdir -p "$out/fuzz_image_raw"
cp "$work/mbr.img" "$work/disk.raw"
trim "$work/disk.raw" "$out/fuzz_image_raw/mbr.img"
for f in "vpc:vhd" "vhdx:vhdx" "vmdk:vmdk" "vdi:vdi" "parallels:parallels"; do
    fmt=${f%%:*}; name=${f##*:}
    mkdir -p "$out/fuzz_image_$name"
    qemu-img convert -q -O "$fmt" "$work/disk.raw" "$out/fuzz_image_$name/disk.$name"
done
# qemu-img writes only the other Parallels variant; the "WithoutFreeSpace" version 2
# image the reader takes is written here: 64-byte header, block catalog, 32 KiB blocks.
python3 - "$work/disk.raw" "$out/fuzz_image_parallels/v2.hds" <<'PY'
import struct, sys
raw = open(sys.argv[1], 'rb').read()
spb = 64
blocks = [raw[i:i + spb * 512] for i in range(0, len(raw), spb * 512)]
catalog, data = [], b''
first = (64 + 4 * len(blocks) + 511) // 512
for b in blocks:
    if b.strip(b'\0'):
        catalog.append(first + len(data) // 512)
        data += b
    else:
        catalog.append(0)
head = b'WithoutFreeSpace' + struct.pack('<IIIIII', 2, 16, len(raw) // (16 * 63 * 512) + 1, spb, len(blocks), len(raw) // 512)
head += b'\0' * (64 - len(head))
table = head + struct.pack('<%dI' % len(catalog), *catalog)
open(sys.argv[2], 'wb').write(table + b'\0' * (first * 512 - len(table)) + data)
PY
qemu-img convert -q -O vpc -o subformat=fixed "$work/disk.raw" "$out/fuzz_image_vhd/fixed.vhd"
qemu-img convert -q -O vmdk -o subformat=streamOptimized "$work/disk.raw" "$out/fuzz_image_vmdk/stream.vmdk"

# The carving analyser: the first byte picks the chunk size; then files at sector starts.
mkdir -p "$out/fuzz_carving"
convert -size 8x8 xc:red "$work/a.jpg"
convert -size 8x8 xc:blue "$work/a.png"
convert -size 8x8 xc:green "$work/a.gif"
convert -size 8x8 xc:white "$work/a.bmp"
convert -size 8x8 xc:white "$work/a.tif"
printf '%%PDF-1.4\n1 0 obj<</Type/Catalog>>endobj\ntrailer<</Root 1 0 R>>\n%%%%EOF\n' > "$work/a.pdf"
(cd "$work" && 7z a -tzip a.zip small.txt >/dev/null)
ffmpeg -loglevel quiet -f lavfi -i sine=d=0.1 "$work/a.wav"
ffmpeg -loglevel quiet -f lavfi -i sine=d=0.2 "$work/a.mp3"
python3 - "$work" "$out/fuzz_carving" <<'PY'
import os, sys
work, out = sys.argv[1], sys.argv[2]
names = ['a.jpg', 'a.png', 'a.gif', 'a.bmp', 'a.tif', 'a.pdf', 'a.zip', 'a.wav', 'a.mp3', 'small.txt']
region = b''
for n in names:
    data = open(os.path.join(work, n), 'rb').read()
    open(os.path.join(out, n), 'wb').write(bytes([1]) + data)
    region += data + b'\0' * (-len(data) % 512)
for chunk in range(4):
    open(os.path.join(out, 'region%d' % chunk), 'wb').write(bytes([chunk]) + region)
PY

# Recycle-bin info files, both versions.
mkdir -p "$out/fuzz_trash_info"
python3 - "$out/fuzz_trash_info" <<'PY'
import struct, sys
path = 'C:\\Users\\me\\Documents\\report.docx'.encode('utf-16-le') + b'\0\0'
v1 = struct.pack('<QQQ', 1, 1234, 0) + path + b'\0' * (520 - len(path))
v2 = struct.pack('<QQQI', 2, 1234, 0, len(path) // 2) + path
open(sys.argv[1] + '/v1', 'wb').write(v1)
open(sys.argv[1] + '/v2', 'wb').write(v2)
PY

mkdir -p "$out/fuzz_ini"
cp "$here/resources/fileInfor.ini" "$out/fuzz_ini/fileInfor.ini"
printf '; comment\n[A]\nkey = value ; tail\nnum=12\n\n[B]\nx=1.5\nx=2\n' > "$out/fuzz_ini/small.ini"
du -sh "$out"/* | sort -h
