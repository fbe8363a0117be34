# Sourced by the tools: the project's compiler, and compiler cache settings that let a fresh clone
# reuse earlier compilations.
root="${root:?}"

# clang: its coroutines are sound (GCC 12 destroys a lambda inside a co_await twice), it compiles
# this code faster, and it brings libFuzzer and the sanitizer runtimes.
export CC=clang CXX=clang++

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
# No mtime or ctime sloppiness: ccache then refuses to cache a compile whose inputs change while it
# runs (a generated source rewritten by a concurrent build), which would store a wrong object.
export CCACHE_SLOPPINESS=pch_defines,time_macros
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"

# The checked build that tests, fuzz targets and screenshots share: debug, with the address and
# undefined-behaviour sanitizers, the fuzz targets beside the tests, the benchmarks compiled but not
# run (so that they keep up with the code they measure), and sources compiled a few at a time
# (unity), so that a cold build fits a small machine. Usage: configure_checked_build <folder>
configure_checked_build() {
    cmake -S "$root" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVADI_SANITIZE=ON -DCORVADI_FUZZ=ON \
        -DCORVADI_BUILD_BENCHMARKS=ON -DCMAKE_UNITY_BUILD=ON
}
