#!/usr/bin/env bash
# A run that waits for a key in a real terminal (the default-file question of
# "mirva NEU.CFG") and is ended by CTRL+C, by SIGTERM, by SIGUSR1, by a crash
# signal (SIGSEGV, SIGABRT: the program then ends by that signal), or by the
# file-size limit while it writes the default file (the failure is reported,
# ESC gives up, and SIGXFSZ ends the program) leaves the terminal as it found
# it: line mode and echo, visible cursor, the whole screen scrolling.
# A run whose output goes to a pipe that nobody reads any more, while the
# keyboard is the terminal, is not ended by that: it takes the answer typed
# ("n") and ends with 0, and leaves the terminal as it found it too.
set -u
source "$(dirname "$0")/tmux_support.bash"

# One case: start the run in a fresh pane, wait for the question, end it.
run_case() {  # name, how to end it
  local name=$1 dir="$work/$1" run='TERM=xterm-256color bash -c '\''echo $$ >pid.txt; exec "$0" NEU.CFG'\'' "$mirva"'
  mkdir -p "$dir"
  # The reader of the pipe has closed it before the run starts to write.
  [ "$2" = closed-pipe ] && run="{ sleep 0.3; $run; } | { exec 0<&-; sleep 1; }"
  # The limit holds for the run alone: the files of this script stay writable.
  [ "$2" = file-size ] && run=${run/exec /ulimit -f 0; exec }
  cat >"$dir/pane.sh" <<SCRIPT
cd "$dir"
ulimit -c 0
export ASAN_OPTIONS=handle_segv=0  # a sanitizer build: the signal's own default action
stty -g >stty.before
trap 'true' INT  # this shell goes on after the run; the run gets the default handler
mirva="$build_dir/mirva"
$run
echo "rc=\${PIPESTATUS[0]}" >rc.txt
stty -g >stty.after
echo after-the-run
sleep 60
SCRIPT
  tmux -L "$socket" -f /dev/null new-session -d -s "$name" -x 80 -y 25 "bash $dir/pane.sh"
  [ "$2" = closed-pipe ] || wait_until 'tmux -L "$socket" capture-pane -t "$name" -p | grep -q "\[J/N\]"'
  case $2 in
    ctrl-c) tmux -L "$socket" send-keys -t "$name" C-c ;;
    sigterm) kill -TERM "$(cat "$dir/pid.txt")" ;;
    sigusr1) kill -USR1 "$(cat "$dir/pid.txt")" ;;
    file-size)
      tmux -L "$socket" send-keys -t "$name" j
      wait_until 'tmux -L "$socket" capture-pane -t "$name" -p | grep -q "Bitte J eingeben"' ||
        fail "$name: no retry question"
      tmux -L "$socket" send-keys -t "$name" Escape ;;
    sigsegv) kill -SEGV "$(cat "$dir/pid.txt")" ;;
    sigabrt) kill -ABRT "$(cat "$dir/pid.txt")" ;;
    closed-pipe)
      wait_for "$dir/pid.txt" . || fail "$name: the run did not start"
      sleep 0.5  # the question, which nobody sees, is asked
      tmux -L "$socket" send-keys -t "$name" n ;;
  esac
  wait_for "$dir/rc.txt" rc= || fail "$name: the run did not end"
  wait_for "$dir/stty.after" . || true
  sleep 0.2
  local state
  state=$(tmux -L "$socket" display -p -t "$name" '#{cursor_flag} #{alternate_on} #{scroll_region_upper} #{scroll_region_lower}')
  [ "$state" = "1 0 0 24" ] || fail "$name: cursor/alternate screen/scroll region: $state"
  cmp -s "$dir/stty.before" "$dir/stty.after" || fail "$name: terminal modes not restored"
  [ ! -e "$dir/NEU.CFG" ] || fail "$name: a configuration file was written"
  echo "$name: $(cat "$dir/rc.txt")"
}

run_case interrupt ctrl-c
grep -qx 'rc=130' "$work/interrupt/rc.txt" || fail "CTRL+C: $(cat "$work/interrupt/rc.txt")"
run_case terminate sigterm
grep -qx 'rc=143' "$work/terminate/rc.txt" || fail "SIGTERM: $(cat "$work/terminate/rc.txt")"
run_case user sigusr1
grep -qx 'rc=138' "$work/user/rc.txt" || fail "SIGUSR1: $(cat "$work/user/rc.txt")"
run_case file-size file-size
grep -qx 'rc=153' "$work/file-size/rc.txt" || fail "file-size limit: $(cat "$work/file-size/rc.txt")"
run_case segv sigsegv
grep -qx 'rc=139' "$work/segv/rc.txt" || fail "SIGSEGV: $(cat "$work/segv/rc.txt")"
run_case abort sigabrt
grep -qx 'rc=134' "$work/abort/rc.txt" || fail "SIGABRT: $(cat "$work/abort/rc.txt")"
run_case closed-pipe closed-pipe
grep -qx 'rc=0' "$work/closed-pipe/rc.txt" || fail "closed pipe: $(cat "$work/closed-pipe/rc.txt")"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
