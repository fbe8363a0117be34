#!/usr/bin/env bash
# Installs every Debian package that building, running, testing and benchmarking Corvadi need.
# Idempotent: packages already present are skipped, and apt is not touched when nothing is missing.
set -euo pipefail

packages=(
  # toolchain: clang compiles (against the GNU C++ library), lld links, clang-query runs the
  # co_await check
  cmake ninja-build clang g++ lld clang-tools ccache pkg-config git python3
  # Qt 6 and the QML modules the pages import
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-qpa-plugins qt6-httpserver-dev qt6-websockets-dev
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtquick qml6-module-qtquick-window
  qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
  qml6-module-qtquick-shapes
  libgl-dev libgl1-mesa-dri
  # libraries
  qcoro-qt6-dev libsqlitecpp-dev libsqlite3-dev nlohmann-json3-dev qtkeychain-qt6-dev
  # fonts: Chinese text and the icon font bundled from Debian's copy
  fonts-noto-cjk fonts-material-design-icons-iconfont
  # tests: private D-Bus session with a real Secret Service, a virtual display for run checks
  dbus dbus-x11 gnome-keyring libsecret-tools xvfb xauth x11-utils
  # libFuzzer and the sanitizer runtimes
  libclang-rt-14-dev
  # benchmarks
  time
  # time zones for the date tests
  tzdata
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
