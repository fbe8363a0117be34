#!/usr/bin/env bash
# Renders Corvadi's main window (or --qml <document>) offscreen to a PNG, for a throwaway profile;
# with --seed signed in with a seed fixture, at any --route, after clicking named items.
#   tools/screenshot.sh --out page.png [--size 1200x800] [--theme light|dark] [--qml file.qml]
#                       [--seed creator-week] [--route /projects/<id>] [--click objectName]...
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVADI_BUILD_DIR:-$root/build}"

"$root/tools/setup.sh"
source "$root/tools/build_env.sh"

# The build stays quiet unless it fails; then its whole output explains why.
build_log="$(mktemp)"
if ! { configure_checked_build "$build" &&
       cmake --build "$build" --target screenshot; } > "$build_log" 2>&1; then
    cat "$build_log" >&2
    rm -f "$build_log"
    exit 1
fi
rm -f "$build_log"
# The build is sanitized: Qt Quick's own texture leaks are suppressed as in the tests.
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/leaks.supp:print_suppressions=0"
QT_QPA_PLATFORM=offscreen exec "$build/tests/support/screenshot" "$@"
