#!/usr/bin/env bash
# How many build steps touching a header costs: for each header given, the
# steps that `ninja -n` would run after touching it, out of all the build's
# steps. The header's time stamp is put back afterwards, so the build tree
# stays up to date.
#
#   tools/rebuild_count.sh BUILD_DIR HEADER...
#   tools/rebuild_count.sh build mirva/analysis/*.h
#
# Build the tree first. A dry run cannot re-run CMake, which the check of the
# globbed source folders would ask for at every call, so the count runs on a
# copy of build.ninja without that rule.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: tools/rebuild_count.sh BUILD_DIR HEADER..." >&2
  exit 2
fi
build=$1
shift
manifest=$build/rebuild_count.ninja
sed 's/^build build.ninja: RERUN_CMAKE/build build.ninja.unused: RERUN_CMAKE/' "$build/build.ninja" >"$manifest"
trap 'rm -f "$manifest"' EXIT
if [ -n "$(ninja -C "$build" -f rebuild_count.ninja -n | grep '^\[' || true)" ]; then
  echo "rebuild_count.sh: $build is not up to date; build it first" >&2
  exit 1
fi
total=$(ninja -C "$build" -f rebuild_count.ninja -t commands all | wc -l)
for header in "$@"; do
  stamp=$(stat -c %y "$header")
  touch "$header"
  steps=$(ninja -C "$build" -f rebuild_count.ninja -n | grep -c '^\[' || true)
  touch -d "$stamp" "$header"
  echo "$steps of $total  $header"
done
