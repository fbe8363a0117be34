# Sourced by the tools: compiler cache settings that let a fresh clone reuse earlier compilations.
root="${root:?}"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
# No mtime or ctime sloppiness: ccache then refuses to cache a compile whose inputs change while it
# runs (a generated source rewritten by a concurrent build), which would store a wrong object.
export CCACHE_SLOPPINESS=pch_defines,time_macros
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
