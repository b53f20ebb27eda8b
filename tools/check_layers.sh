#!/usr/bin/env bash
# The layer check: every folder of the source tree is a library built on the
# folders that CMakeLists.txt names after it, and a file may include only
# headers of its own folder and of the folders below it. Test code (files
# with "_test" or "_bench" in their names) may also include the helpers in
# tests/. Prints the layer graph, then every include that points elsewhere,
# and fails when there is one or when the graph has a cycle.
#
#   tools/check_layers.sh BUILD_DIR/layers.txt SOURCE_DIR
#
# layers.txt is written by CMake: one line "folder: folders it is built on".
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: tools/check_layers.sh LAYERS_FILE SOURCE_DIR" >&2
  exit 2
fi
graph=$1
source=$(cd "$2" && pwd)

cd "$source"
files=$(find . \( -path ./.git -o -path './build*' -o -path ./tmp \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's#^\./##' | sort)

# The graph as "@ folder deps...", then the includes as "file line included-path".
{
  sed 's/:/ /' "$graph" | awk '{ printf "@"; for (i = 1; i <= NF; ++i) printf " %s", $i; print "" }'
  for file in $files; do
    awk -v file="$file" 'match($0, /^[ \t]*#[ \t]*include[ \t]*"[^"]*"/) {
      path = substr($0, RSTART, RLENGTH); sub(/^[^"]*"/, "", path); sub(/"$/, "", path)
      print file, FNR, path }' "$file"
  done
} | awk '
  function dirname(path) { return sub(/\/[^\/]*$/, "", path) ? path : "." }
  function below(node, target,    i, n, parts) {
    # true when target is node or lies below it
    if (node == target) return 1
    if ((node SUBSEP target) in memo) return memo[node, target]
    memo[node, target] = 0
    n = split(deps[node], parts, " ")
    for (i = 1; i <= n; ++i) {
      if ((parts[i] in known) && below(parts[i], target)) { memo[node, target] = 1; break }
    }
    return memo[node, target]
  }
  function level(node,    i, n, parts, l, highest) {
    if (node in levels) return levels[node]
    if (visiting[node]) { cycle = cycle " " node; return 0 }
    visiting[node] = 1
    highest = 0
    n = split(deps[node], parts, " ")
    for (i = 1; i <= n; ++i) {
      if (!(parts[i] in known)) {
        unknown = unknown "\n  " node " is built on " parts[i] ", which is no folder of the build"
        continue
      }
      l = level(parts[i]) + 1
      if (l > highest) highest = l
    }
    visiting[node] = 0
    levels[node] = highest
    return highest
  }
  $1 == "@" {
    node = $2; deps[node] = ""; known[node] = 1
    for (i = 3; i <= NF; ++i) deps[node] = deps[node] (i > 3 ? " " : "") $i
    order[++count] = node
    next
  }
  {
    file = $1; line = $2; included = $3
    from = dirname(file); to = dirname(included)
    testCode = file ~ /_(test|bench)[^\/]*$/
    if (!(from in known)) {
      failures = failures "\n  " file ": the folder " from " is no library of the build"
    } else if (!(to in known)) {
      failures = failures "\n  " file ":" line ": includes " included ", which lies in no folder of the build"
    } else if (to == "tests" && testCode) {
      # the helpers of the tests
    } else if (!below(from, to)) {
      failures = failures "\n  " file ":" line ": includes " included ", but " to " is not below " from
    }
  }
  END {
    top = 0
    for (i = 1; i <= count; ++i) { l = level(order[i]); if (l > top) top = l }
    print "Layers (a folder includes its own headers and those of the folders it is built on):"
    for (l = top; l >= 0; --l) {
      for (i = 1; i <= count; ++i) {
        node = order[i]
        if (levels[node] != l) continue
        printf "  %d  %-20s %s\n", l, node, deps[node] == "" ? "" : "-> " deps[node]
      }
    }
    status = 0
    if (cycle != "") { print "The graph has a cycle through:" cycle; status = 1 }
    if (unknown != "") { print "Unknown folders:" unknown; status = 1 }
    if (failures != "") { print "Includes that do not point down:" failures; status = 1 }
    if (status == 0) print "Every include points to its own folder or below."
    exit status
  }'
