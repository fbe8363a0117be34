#!/usr/bin/env bash
# Builds the fuzz targets (libFuzzer, address and undefined-behaviour sanitizers) in the checked build
# that the tests use too (see build_env.sh), replays each target's seed corpus and past findings,
# then fuzzes each target in turn for the given number of seconds (0: replay only). A crash, a
# sanitizer report, a broken round trip, a leak or an input that takes over 10 s is a finding: its
# input is kept under <build>/fuzzing/findings/<target>/ and the run fails.
# Usage: tools/fuzz.sh [seconds per target, default 60]
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVADI_BUILD_DIR:-$root/build}"
fuzz="$root/tests/fuzz"
work="$build/fuzzing"

"$root/tools/setup.sh"
source "$root/tools/build_env.sh"

configure_checked_build "$build" >/dev/null
cmake --build "$build" --target fuzz_targets

export LC_ALL=C.UTF-8
limits=(-timeout=10 -rss_limit_mb=2048)
passed=0
failed=0

# Runs every stored input of `target` once.
replay() {
    local target="$1"
    local inputs=()
    mapfile -t inputs < <(find "$fuzz/corpus/$target" "$fuzz/findings/$target" -type f 2>/dev/null | sort)
    [ ${#inputs[@]} -eq 0 ] && return 0
    "$build/tests/fuzz/$target" "${limits[@]}" -artifact_prefix="$work/findings/$target/" "${inputs[@]}" \
        >"$work/logs/$target.replay.log" 2>&1
}

# Fuzzes `target` for `seconds`, growing a working corpus in the build folder from the seeds and
# past findings.
explore() {
    local target="$1" dictionary="$2"
    local stored=()
    mapfile -t stored < <(find "$fuzz/corpus/$target" "$fuzz/findings/$target" -maxdepth 0 -type d 2>/dev/null)
    mkdir -p "$work/corpus/$target"
    "$build/tests/fuzz/$target" "${limits[@]}" -max_total_time="$seconds" -dict="$dictionary" \
        -artifact_prefix="$work/findings/$target/" -print_final_stats=1 \
        "$work/corpus/$target" "${stored[@]}" >"$work/logs/$target.log" 2>&1
}

# "<executions> executions, coverage <edges> edges, <features> features" from a run's closing lines.
summary() {
    local log="$1"
    local runs cov
    runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)"
    cov="$(grep -E '^#[0-9]+' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+' || true)"
    echo "${runs:-?} executions, ${cov:-no coverage line}"
}

while read -r target dictionary; do
    mkdir -p "$work/findings/$target" "$work/logs"
    if ! replay "$target"; then
        echo "$target: FINDING while replaying stored inputs; see $work/logs/$target.replay.log"
        failed=$((failed + 1))
        continue
    fi
    if [ "$seconds" -gt 0 ]; then
        if ! explore "$target" "$dictionary"; then
            echo "$target: FINDING; input under $work/findings/$target/, log $work/logs/$target.log"
            failed=$((failed + 1))
            continue
        fi
        echo "$target: $(summary "$work/logs/$target.log") in ${seconds}s"
    else
        echo "$target: stored inputs replayed"
    fi
    passed=$((passed + 1))
done <"$build/fuzz_targets.txt"

echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
