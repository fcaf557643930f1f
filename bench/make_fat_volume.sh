#!/bin/sh
# Makes a FAT32 volume image for bench/fs_scan: FILES files spread over FOLDERS folders,
# every tenth one deleted afterwards. Written with mtools (no mount needed).
#
#   bench/make_fat_volume.sh OUT.img [FILES [FOLDERS [SIZE_MIB]]]
#
# Defaults: 50000 files in 500 folders on a 1024 MiB volume. Half the names are long
# (mixed case, with a long-name entry), half are 8.3 names; sizes run from 1 to 8 KiB.
# Then, for example:
#   build/bench/fs_scan OUT.img --type 4 --fs fat
set -eu

out=${1:?usage: make_fat_volume.sh OUT.img [FILES [FOLDERS [SIZE_MIB]]]}
files=${2:-50000}
folders=${3:-500}
size=${4:-1024}
per=$(( (files + folders - 1) / folders ))

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
export MTOOLS_SKIP_CHECK=1

# The tree is built locally, then copied in with one mcopy.
tree="$work/tree"
mkdir "$tree"
head -c 8192 /dev/urandom > "$work/pool"
n=0
f=0
while [ "$f" -lt "$folders" ]; do
    dir=$(printf '%s/Folder_%04d' "$tree" "$f")
    mkdir "$dir"
    i=0
    while [ "$i" -lt "$per" ] && [ "$n" -lt "$files" ]; do
        bytes=$(( 1024 + (n * 997) % 7168 ))
        if [ $((n % 2)) -eq 0 ]; then
            name=$(printf 'Document_%06d_long_name.dat' "$n")
        else
            name=$(printf 'F%07d.BIN' "$n")
        fi
        head -c "$bytes" "$work/pool" > "$dir/$name"
        i=$((i + 1))
        n=$((n + 1))
    done
    f=$((f + 1))
done

rm -f "$out"
mkfs.fat -F 32 -n BENCHFAT -C "$out" $((size * 1024)) > /dev/null
mcopy -s -i "$out" "$tree"/* ::/

# Every tenth file deleted, one mdel per folder.
f=0
while [ "$f" -lt "$folders" ]; do
    dir=$(printf 'Folder_%04d' "$f")
    set --
    for path in "$tree/$dir"/*; do
        name=${path##*/}
        num=$(printf '%s' "$name" | tr -cd '0-9')
        num=$(printf '%s' "$num" | sed 's/^0*//')
        if [ $(( ${num:-0} % 10 )) -eq 0 ]; then
            set -- "$@" "::/$dir/$name"
        fi
    done
    if [ $# -gt 0 ]; then
        mdel -i "$out" "$@"
    fi
    f=$((f + 1))
done
echo "$out: $n files in $folders folders, every tenth deleted"
