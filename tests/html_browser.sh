#!/usr/bin/env bash
# The demo's page in a browser: headless Chromium, driven through
# chromedriver by tools/html_browser.py, clicks the link of a jsr operand and
# then that of a "called from" entry; each time the line the link names must
# stand at the top of the window. The screenshot after the second click is
# kept as html_browser.png in the build directory. Without chromium or
# chromedriver the runner reports itself as skipped.
set -u
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/runner_support.bash"
if ! command -v chromium >/dev/null || ! command -v chromedriver >/dev/null; then
  echo "SKIPPED: chromium or chromedriver missing (tools/install-test-tools.sh installs them)"
  exit 77
fi
bash "$source_dir/tools/demo_side_files.sh" "$build_dir" "$work/demo" || fail "demo run"
timeout 120 python3 "$source_dir/tools/html_browser.py" follow "$work/demo/DEMO.HTML" \
  "$build_dir/html_browser.png" || fail "following the links"
[ -s "$build_dir/html_browser.png" ] || fail "no screenshot"
[ "$failures" = 0 ] || exit 1
echo "demo page: the jsr and called-from links lead to their lines at the top of the window"
