#!/bin/sh
# Makes a bare exFAT volume image for bench/fs_scan: FILES small files (20,000 by
# default) spread over 200 folders, written through exfat-fuse on a loop device, then
# every tenth one deleted. Needs root, mkfs.exfat, mount.exfat-fuse and losetup.
#
#   bench/make_exfat_volume.sh IMAGE [FILES] [SIZE]
#   build/bench/fs_scan IMAGE --fs exfat            deleted files, beside fls -r -d
#   build/bench/fs_scan IMAGE --fs exfat --type 8   the full scan
set -eu
image=${1:?usage: make_exfat_volume.sh IMAGE [FILES] [SIZE]}
files=${2:-20000}
size=${3:-1G}
folders=200

rm -f "$image"
truncate -s "$size" "$image"
loop=$(losetup -f --show "$image")
mnt=$(mktemp -d)
cleanup() {
    mountpoint -q "$mnt" && umount "$mnt"
    losetup -d "$loop"
    rmdir "$mnt"
}
trap cleanup EXIT
mkfs.exfat -L BENCHEX "$loop" >/dev/null
mount.exfat-fuse "$loop" "$mnt"

# Folder f/NNN holds files NNN, NNN + 200, ...; each file is 1 to 32 KiB of its own
# bytes, so contents differ and sizes vary.
i=0
while [ "$i" -lt "$folders" ]; do
    mkdir -p "$mnt/f/$i"
    i=$((i + 1))
done
i=0
while [ "$i" -lt "$files" ]; do
    n=$(( (i % 32 + 1) * 1024 ))
    head -c "$n" /dev/zero | tr '\0' "$(printf '\\%03o' $((i % 200 + 32)))" > "$mnt/f/$((i % folders))/file_$i.dat"
    i=$((i + 1))
done
i=0
while [ "$i" -lt "$files" ]; do
    rm "$mnt/f/$((i % folders))/file_$i.dat"
    i=$((i + 10))
done
umount "$mnt"
sync
echo "$image: $files files in $folders folders, $((files / 10)) deleted"
