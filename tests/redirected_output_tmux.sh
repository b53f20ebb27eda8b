#!/usr/bin/env bash
# The demo (ReadWrite on, so step 5 shows a progress text per routine that the
# next one overwrites) with stdout redirected to a file: read as a teletype
# (CR back to column 1, LF to the next row), the file gives exactly the rows
# that the same run leaves in a real terminal (tmux, 80 x 25, with its
# scrollback), and none of the progress texts; the row after the step-5 line
# is empty, the closing message follows it.
set -u
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/tmux_support.bash"

cp "$source_dir/demo/DEMO.BIN" .
sed -e 's/^InputFile .*/InputFile    = DEMO.BIN/' -e 's/^OutputFile .*/OutputFile   = DEMO.OUT/' \
  "$source_dir/demo/DEMO.CFG" >demo.cfg
grep -q '^ReadWrite *= *on' demo.cfg || fail "the demo has ReadWrite off"

"$build_dir/mirva" demo.cfg >log </dev/null
rc=$?
[ "$rc" = 0 ] || fail "exit code $rc"
! grep -q generating log || fail "progress text in the log: $(grep -c generating log) rows"

cat >pane.sh <<SCRIPT
cd "$work"
TERM=xterm-256color "$build_dir/mirva" demo.cfg
echo END-OF-RUN
sleep 60
SCRIPT
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "bash $work/pane.sh"
wait_until 'tmux -L "$socket" capture-pane -p -S - | grep -q END-OF-RUN'
tmux -L "$socket" capture-pane -p -S - >screen.txt

python3 - log screen.txt <<'PY' || fail "the log is not the screen's rows"
import sys
log = open(sys.argv[1], encoding="utf-8").read()
screen = open(sys.argv[2], encoding="utf-8").read().split("\n")
rows = []
for line in log.split("\n"):
    row = []
    for part in line.split("\r"):  # each part starts again at column 1
        row[:len(part)] = list(part)
    rows.append("".join(row).rstrip())
assert rows[-1] == "", "the log does not end with a line end"
rows.pop()
shown = [row.rstrip() for row in screen[:screen.index("END-OF-RUN")]]
if rows != shown:
    for n, (a, b) in enumerate(zip(rows, shown), 1):
        if a != b:
            print("  row %d: log %r, screen %r" % (n, a, b))
            break
    print("  %d rows in the log, %d on the screen" % (len(rows), len(shown)))
    sys.exit(1)
step5 = rows.index("Schritt 5: Ausgabelisting generieren")
assert rows[step5 + 1] == "", "row after step 5: %r" % rows[step5 + 1]
assert rows[step5 + 2] == "Das Ausgabelisting wurde in die Datei DEMO.OUT gespeichert.", rows[step5 + 2]
PY

[ "$failures" -eq 0 ] || exit 1
echo "ok"
