#!/bin/bash
# Starts the staged main program inside its own Xvfb screen and writes a PNG of what it
# shows once the first page is up.  Usage: fennick-screenshot.sh [out.png] [build-dir]
# FENNICK_SCREENSHOT_WAIT (seconds) and FENNICK_SCREENSHOT_LOG (the program's output) tune it.
set -euo pipefail
out=${1:-fennick-first-page.png}
build=${2:-$(cd "$(dirname "$0")/../.." && pwd)/build}
program=$build/stage/Fennick.app/Contents/MacOS/Fennick
[ -x "$program" ] || { echo "no staged program at $program (build first)" >&2; exit 1; }
for tool in Xvfb import; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1440x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
runtime=$(mktemp -d)
cleanup() {
  if [ -n "${app:-}" ]; then kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; fi
  kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime "$program" >"${FENNICK_SCREENSHOT_LOG:-/dev/null}" 2>&1 &
app=$!
# The first page lists every disk of the machine, which takes a few seconds.
sleep "${FENNICK_SCREENSHOT_WAIT:-10}"
kill -0 "$app" 2>/dev/null || { echo "the program ended before the screenshot" >&2; exit 1; }
DISPLAY=$display import -window root "$out"
echo "wrote $out"
