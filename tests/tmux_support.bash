# Shared by the terminal runners (sourced, not a runner itself): the build
# directory from $1, a scratch directory, a private tmux server that is
# removed again, fail() to count failures and wait_for() to wait up to ten
# seconds for a text to appear in a file.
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

wait_for() {  # file, text
  for _ in $(seq 1 100); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
