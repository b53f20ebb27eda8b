# Shared by the terminal runners (sourced, not a runner itself): what
# runner_support.bash gives, a private tmux server that is removed again with
# the scratch directory, and wait_for() to wait up to ten seconds for a text
# to appear in a file.
unset TMUX
if ! command -v tmux >/dev/null 2>&1; then
  echo "FAIL: tmux is not installed (tools/install-test-tools.sh installs it)"
  exit 1
fi
source "$(dirname "${BASH_SOURCE[0]}")/runner_support.bash"
socket="mirva-$(basename "$0" .sh)-$$"
trap 'tmux -L "$socket" kill-server >/dev/null 2>&1; rm -rf "$work"' EXIT

wait_for() {  # file, text
  for _ in $(seq 1 100); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
