#!/usr/bin/env bash
# The demo's call graph in the README (doc/demo_call_graph.svg) is the one
# tools/doc_pictures.sh makes from today's mirva; after a change to the graph
# run `bash tools/doc_pictures.sh build` and commit the picture. Without
# Graphviz's dot the runner reports itself as skipped.
set -u
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/runner_support.bash"
if ! command -v dot >/dev/null; then
  echo "SKIPPED: dot missing (tools/install-test-tools.sh installs graphviz)"
  exit 77
fi
bash "$source_dir/tools/doc_pictures.sh" "$build_dir" "$work/doc" || fail "doc_pictures.sh"
cmp -s "$work/doc/demo_call_graph.svg" "$source_dir/doc/demo_call_graph.svg" ||
  fail "doc/demo_call_graph.svg is not what tools/doc_pictures.sh makes today:
$(diff "$source_dir/doc/demo_call_graph.svg" "$work/doc/demo_call_graph.svg" | head -20)"
[ "$failures" = 0 ] || exit 1
echo "doc/demo_call_graph.svg matches today's call graph"
