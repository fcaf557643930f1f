#!/bin/sh
# Assembles the committed animations (src/**/*.gif) from frames drawn by make_art.py.
# Run once after changing an animation, with the built renderer:
#   app/resources/art/gen/make_gifs.sh build/app/resources/art/fennick_art_render
# Needs ImageMagick (convert) and, for the Chinese and Japanese captions, the font
# package fonts-droid-fallback. Transparent animations keep a 1-bit mask (GIF has no
# more); the text captions are anti-aliased against white, the strip they sit on.
set -eu
render=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
src="$here/../src"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$here/make_art.py" --frames "$work"
while read -r path folder delay matte; do
  for svg in "$folder"/f*.svg; do
    size=$(sed -n 's/.*<svg [^>]*width="\([0-9]*\)" height="\([0-9]*\)".*/\1 \2/p' "$svg")
    QT_QPA_PLATFORM=offscreen "$render" svg "$svg" "${svg%.svg}.png" $size
  done
  mkdir -p "$(dirname "$src/$path")"
  if [ "$matte" = none ]; then
    convert -dispose Background -delay "$delay" -loop 0 "$folder"/f*.png -layers OptimizeTransparency "$src/$path"
  else
    convert -delay "$delay" -loop 0 "$folder"/f*.png -background "$matte" -alpha remove -layers Optimize "$src/$path"
  fi
done < "$work/manifest.txt"
