#!/usr/bin/env bash
# Runs mirva on the shipped demo in DIR with the call graph and the page on:
# DIR/DEMO.OUT (the listing, as the demo's own run writes it), DIR/DEMO.DOT
# and DIR/DEMO.HTML. The demo's configuration stays as it is; the run takes a
# copy with the two commands added.
# Usage: tools/demo_side_files.sh BUILD_DIR DIR
set -eu
build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$2"
cd "$2"
cp "$source_dir/demo/DEMO.BIN" .
sed -e 's/^InputFile .*/InputFile    = DEMO.BIN/' \
    -e 's/^OutputFile .*/OutputFile   = DEMO.OUT/' \
    "$source_dir/demo/DEMO.CFG" >DEMO.CFG
printf 'CallGraph    = DEMO.DOT\r\nHtmlOutput   = DEMO.HTML\r\n' >>DEMO.CFG
"$build_dir/mirva" DEMO.CFG </dev/null >DEMO.LOG
