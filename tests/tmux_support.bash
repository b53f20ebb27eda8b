# Shared by the terminal runners (sourced, not a runner itself): the build
# directory from $1, a scratch directory, a private tmux server that is
# removed again, and fail() to count failures.
unset TMUX
build_dir=$(cd "$1" && pwd)
if ! command -v tmux >/dev/null 2>&1; then
  echo "FAIL: tmux is not installed (tools/install-test-tools.sh installs it)"
  exit 1
fi
work=$(mktemp -d)
socket="mirva-$(basename "$0" .sh)-$$"
trap 'tmux -L "$socket" kill-server >/dev/null 2>&1; rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
