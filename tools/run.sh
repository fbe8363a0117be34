#!/usr/bin/env bash
# Sets up, builds and launches Corvadi. With --seed <fixture> it launches it signed in and offline
# with that seed fixture instead, in a throwaway profile: the data, config, cache and temporary
# locations point into a folder removed on exit, so nothing of the user's own is read or written.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVADI_BUILD_DIR:-$root/build-run}"

"$root/tools/setup.sh"
source "$root/tools/build_env.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [[ "${1:-}" != --seed* ]]; then
    cmake --build "$build" --target Corvadi
    exec "$build/src/host/Corvadi" "$@"
fi
cmake --build "$build" --target seeded_app
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
XDG_DATA_HOME="$profile/data" XDG_CONFIG_HOME="$profile/config" XDG_CACHE_HOME="$profile/cache" TMPDIR="$profile" \
    "$build/tests/support/seeded_app" "$@"
