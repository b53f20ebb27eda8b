# Shared by the terminal runners (sourced, not a runner itself): what
# runner_support.bash gives, a private tmux server that is removed again with
# the scratch directory, wait_for() to wait up to ten seconds for a text to
# appear in a file and wait_until() for a shell command to succeed.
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

# Waits up to ten seconds until `test` (a shell command) succeeds.
wait_until() {
  for _ in $(seq 1 100); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}
