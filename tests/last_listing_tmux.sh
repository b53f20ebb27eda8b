#!/usr/bin/env bash
# In a real terminal, ESC ("**BREAK**") and CTRL+C while a run writes its
# listing leave the listing of the last run as it was, and no file of the
# run's own.
set -u
source "$(dirname "$0")/slow_listing.bash"
source "$(dirname "$0")/tmux_support.bash"

run_case() {  # name, key, expected exit code
  local name=$1 dir="$work/$1"
  project_after_a_run "$work" "$name"
  cat >"$work/$name.sh" <<SCRIPT
cd "$dir"
trap 'true' INT  # this shell goes on after the run; the run gets the default handler
TERM=xterm-256color "$build_dir/mirva" SLOW.CFG
echo "rc=\$?" >"$work/$name.rc"
sleep 60
SCRIPT
  tmux -L "$socket" -f /dev/null new-session -d -s "$name" -x 80 -y 25 "bash $work/$name.sh"
  wait_for_listing_start "$dir" || fail "$name: the run did not start its listing"
  tmux -L "$socket" send-keys -t "$name" "$2"
  wait_for "$work/$name.rc" rc=
  grep -qx "rc=$3" "$work/$name.rc" 2>/dev/null || fail "$name: $(cat "$work/$name.rc" 2>/dev/null || echo 'the run did not end')"
  cmp -s "$work/$name.last" "$dir/SLOW.OUT" || fail "$name: the listing of the last run changed"
  only_project_files "$dir" || fail "$name: files left behind: $(ls -A "$dir" | tr '\n' ' ')"
}

run_case escape Escape 0
tmux -L "$socket" capture-pane -t escape -p | grep -q '^\*\*BREAK\*\*' || fail "escape: no **BREAK**"
run_case interrupt C-c 130

[ "$failures" -eq 0 ] || exit 1
echo "last_listing_tmux: ok"
