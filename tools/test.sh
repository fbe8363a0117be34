#!/usr/bin/env bash
# Sets up, builds the checked build (sanitized, see build_env.sh) and runs the whole test suite
# offscreen, inside a private D-Bus session with an unlocked throwaway keyring, so keychain tests
# meet a real Secret Service.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVADI_BUILD_DIR:-$root/build}"

"$root/tools/setup.sh"
source "$root/tools/build_env.sh"

configure_checked_build "$build"
cmake --build "$build"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/data" "$scratch/config" "$scratch/cache" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
export XDG_RUNTIME_DIR="$scratch/runtime"

dbus-run-session -- bash -c '
    set -euo pipefail
    eval "$(printf "corvadi-test-keyring" | gnome-keyring-daemon --unlock --components=secrets)"
    export GNOME_KEYRING_CONTROL
    ctest --test-dir "$1" --output-on-failure --parallel "$(nproc)"
' run-tests "$build"
