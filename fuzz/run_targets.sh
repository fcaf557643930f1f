#!/usr/bin/env bash
# Runs every fuzz target (or those named) for a fixed time on its seeds, a few at once.
#   fuzz/run_targets.sh BUILD_DIR SECONDS [TARGET...]
# Seeds: fuzz/corpus/<target>/ and, when present, BUILD_DIR/seeds/<target>/ (made by
# make_corpus.sh). New inputs go to BUILD_DIR/fuzz-work/<target>/, findings and logs to
# BUILD_DIR/fuzz-out/. FUZZ_JOBS sets how many run at once (3). Exits non-zero when a
# target found anything; prints the executions of each target.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=$2
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for t in "$build"/fuzz/fuzz_*; do targets+=("$(basename "$t")"); done
fi
mkdir -p "$build/fuzz-out" "$build/fuzz-work"

run_one() {
    local t=$1 build=$2 seconds=$3 here=$4
    local work=$build/fuzz-work/$t out=$build/fuzz-out/$t
    mkdir -p "$work" "$out"
    local dirs=("$work")
    [ -d "$here/fuzz/corpus/$t" ] && dirs+=("$here/fuzz/corpus/$t")
    [ -d "$build/seeds/$t" ] && dirs+=("$build/seeds/$t")
    "$build/fuzz/$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 \
        -print_final_stats=1 -artifact_prefix="$out/" "${dirs[@]}" >"$out/log" 2>&1
    local rc=$?
    local execs
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/log" | grep -o '[0-9]*$')
    printf '%-24s rc=%d executions=%s\n' "$t" "$rc" "${execs:-?}"
    return $rc
}
export -f run_one
printf '%s\n' "${targets[@]}" |
    xargs -P "${FUZZ_JOBS:-3}" -I{} bash -c 'run_one "$@"' _ {} "$build" "$seconds" "$here"
