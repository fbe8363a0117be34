#!/usr/bin/env bash
# Sets up, builds and launches Corvadi.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVADI_BUILD_DIR:-$root/build-run}"

"$root/tools/setup.sh"
source "$root/tools/build_env.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target Corvadi
exec "$build/src/host/Corvadi" "$@"
