#!/usr/bin/env bash
# Installs what Fennick needs from Debian's packages, builds the whole tree and then
# either starts the program (run) or runs every test (test).
#   bash scripts/setup.sh run     install, build, start
#   bash scripts/setup.sh test    install, build, run all tests (also under sanitizers)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-run}
jobs=$(nproc 2>/dev/null || echo 2)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local wanted missing=()
  wanted=$(grep -v '^\s*#' "$here/scripts/packages.txt" | sed '/^\s*$/d')
  for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# Ninja, and the compiler cache when it is there: a second build of the same sources (the
# other build type, a fresh checkout, a rebuild after a small change) compiles only what
# changed. A build folder keeps the generator it was first made with.
configure() {
  local dir=$1; shift
  local gen=()
  if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then gen=(-G Ninja); fi
  if command -v ccache >/dev/null; then
    gen+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$here" -B "$dir" "${gen[@]}" -DFENNICK_WERROR=ON "$@" >/dev/null
}

# The whole tree.
build() {
  configure "$@"
  cmake --build "$1" -j"$jobs"
}

# The programs, their tools, the benchmarks and the staged bundle, without the test
# programs (each folder's own "all" in a Ninja build, but the tests'), and the targets
# named after the folder.
build_programs() {
  local dir=$1; shift
  configure "$dir"
  local targets=()
  if [ -f "$dir/build.ninja" ]; then
    mapfile -t targets < <(ninja -C "$dir" -t query all |
      awk '/input:/ { f = 1; next } /outputs:/ { f = 0 } f && $1 != "tests/all" { print $1 }')
  fi
  if [ ${#targets[@]} -eq 0 ]; then
    cmake --build "$dir" -j"$jobs"
  else
    cmake --build "$dir" -j"$jobs" --target "${targets[@]}" "$@"
  fi
}

# Root runs only root-owned code: the staged bundle is copied by root into a folder of
# root's (FENNICK_INSTALL_DIR, /opt/fennick by default), owned by root and writable by
# nobody else, and that copy is what runs. Links in the stage are copied as the files
# they name; the new copy replaces the old one only once it is complete.
install_bundle() {
  local target=${FENNICK_INSTALL_DIR:-/opt/fennick}
  as_root install -d -o root -g root -m 0755 "$target"
  as_root rm -rf "$target/Fennick.app.new"
  as_root cp -RL "$here/build/stage/Fennick.app" "$target/Fennick.app.new"
  as_root chown -R root:root "$target/Fennick.app.new"
  as_root chmod -R go-w "$target/Fennick.app.new"
  as_root rm -rf "$target/Fennick.app.old"
  if as_root test -e "$target/Fennick.app"; then as_root mv "$target/Fennick.app" "$target/Fennick.app.old"; fi
  as_root mv "$target/Fennick.app.new" "$target/Fennick.app"
  as_root rm -rf "$target/Fennick.app.old"
  echo "$target/Fennick.app/Contents/MacOS/Fennick"
}

# Every fuzz target for a short fixed time on its seeds (FENNICK_FUZZ_SECONDS, 20 by
# default; 15 targets, three at a time): a finding fails the run.
fuzz() {
  echo "== fuzz targets =="
  local dir=$here/build-fuzz
  cmake -S "$here" -B "$dir" -DFENNICK_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build "$dir" -j"$jobs" --target fuzz_all
  bash "$here/fuzz/make_corpus.sh" "$dir/seeds" >/dev/null
  FUZZ_JOBS=3 bash "$here/fuzz/run_targets.sh" "$dir" "${FENNICK_FUZZ_SECONDS:-20}"
}

case "$mode" in
  run)
    install_packages
    build_programs "$here/build"
    # The main program reads raw disks and runs as root (through sudo when started by
    # a normal user), from a root-owned copy of the bundle. On the desktop session's
    # display when there is one; otherwise inside its own Xvfb screen, with a screenshot
    # every few seconds to look at.
    program=$(install_bundle)
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
      if [ "$(id -u)" -eq 0 ]; then exec "$program"; fi
      exec sudo --preserve-env=DISPLAY,XAUTHORITY,WAYLAND_DISPLAY,XDG_RUNTIME_DIR "$program"
    fi
    shot=${FENNICK_SCREENSHOT:-/tmp/fennick-screen.png}
    echo "No display: Fennick runs inside Xvfb; $shot is refreshed every 5 s (Ctrl-C ends)."
    # The screen belongs to the person who started this, so that the preview application,
    # which runs as that person, may draw on it; only the program itself runs as root. It
    # starts the private bus it shares with the preview by itself.
    launcher=()
    if [ "$(id -u)" -ne 0 ]; then
      sudo -v
      launcher=(sudo --preserve-env=DISPLAY,XAUTHORITY)
    fi
    xvfb-run -a -s "-screen 0 1440x900x24" bash -c '
      shot=$1; shift
      "$@" & app=$!
      trap "kill $app 2>/dev/null" EXIT INT TERM
      while kill -0 "$app" 2>/dev/null; do sleep 5; import -window root "$shot" 2>/dev/null || true; done
      wait "$app"' _ "$shot" "${launcher[@]}" "$program"
    ;;
  test)
    # Every test runs in the sanitizer build. The release build is what the run command
    # builds (warning-free at full optimisation), and runs again the tests of what only it
    # does: the picture decoder's address space is capped only without the sanitizers.
    install_packages
    build "$here/build-asan" -DFENNICK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
    echo "== sanitizer build =="
    (cd "$here/build-asan" && ctest -j"$jobs" --output-on-failure)
    build_programs "$here/build" resultpanes_tests
    echo "== release build =="
    (cd "$here/build" && ctest -j"$jobs" --output-on-failure -R '^ThumbDecoder')
    fuzz
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
