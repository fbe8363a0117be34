#!/usr/bin/env bash
# Builds the benchmarks in a Release build and runs every one of them offscreen; each prints its
# figures as Markdown.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVADI_BENCH_BUILD_DIR:-$root/build-bench}"

"$root/tools/setup.sh"
source "$root/tools/build_env.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVADI_BUILD_BENCHMARKS=ON
cmake --build "$build"

export QT_QPA_PLATFORM=offscreen
find "$build/bench" -type f -name 'bench_*' -perm -u+x | sort | while read -r benchmark; do
    echo "### $(basename "$benchmark")"
    "$benchmark" "$@"
    echo
done
