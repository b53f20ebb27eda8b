#!/usr/bin/env bash
# Times whole mirva runs in a terminal (a tmux pane of 80 x 50) beside the
# same runs redirected to a file, for one build or several side by side.
#
#   tools/bench_terminal.sh [-n RUNS] [-s KB] [-p KIND] BUILD_DIR [BUILD_DIR ...]
#
# The program is tools/gen_bench_program.py's (KIND firmware by default, 32
# KB). The runs take turns: each build in the terminal, then redirected. For
# each build the script prints the median and the lowest wall time of both,
# and the terminal's median as a multiple of the redirected one's.
set -euo pipefail

runs=11
size=32
kind=firmware
while getopts "n:s:p:" option; do
  case $option in
    n) runs=$OPTARG ;;
    s) size=$OPTARG ;;
    p) kind=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -eq 0 ]; then
  echo "usage: tools/bench_terminal.sh [-n RUNS] [-s KB] [-p KIND] BUILD_DIR [BUILD_DIR ...]" >&2
  exit 2
fi
command -v tmux > /dev/null || { echo "bench_terminal.sh needs tmux (tools/install-test-tools.sh)" >&2; exit 2; }

tools=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
socket="bench_terminal_$$"
trap 'tmux -L "$socket" kill-server 2> /dev/null || true; rm -rf "$work"' EXIT

builds=()
for dir in "$@"; do
  builds+=("$(cd "$dir" && pwd)")
done
python3 "$tools/gen_bench_program.py" "$size" "$work" "$kind"
for b in "${!builds[@]}"; do
  mkdir -p "$work/run$b"
  cp "$work/BENCH.BIN" "$work/BENCH.CFG" "${builds[$b]}/MIRVA.MNE" "$work/run$b/"
  : > "$work/terminal$b"
  : > "$work/redirected$b"
done

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 50 -s bench "bash --norc --noprofile"
tmux -L "$socket" set-option -g status off > /dev/null
# One timed run in the pane; done when its line is in the file.
in_terminal() {
  local dir=$1 mirva=$2 out=$3 lines
  lines=$(wc -l < "$out")
  tmux -L "$socket" send-keys -t bench \
    "cd '$dir' && clear && s=\$EPOCHREALTIME && '$mirva' BENCH.CFG; e=\$EPOCHREALTIME; echo \"\$s \$e\" >> '$out'" Enter
  while [ "$(wc -l < "$out")" -eq "$lines" ]; do sleep 0.05; done
}
redirected() {
  local dir=$1 mirva=$2 out=$3 s e
  s=$EPOCHREALTIME
  (cd "$dir" && "$mirva" BENCH.CFG > "$work/console.txt" 2>&1 < /dev/null)
  e=$EPOCHREALTIME
  echo "$s $e" >> "$out"
}
for ((i = 0; i < runs; i++)); do
  for b in "${!builds[@]}"; do
    in_terminal "$work/run$b" "${builds[$b]}/mirva" "$work/terminal$b"
    redirected "$work/run$b" "${builds[$b]}/mirva" "$work/redirected$b"
  done
done

seconds() { awk '{ printf "%.4f\n", $2 - $1 }' "$1"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
lowest() { sort -n | head -n 1; }
printf '%-40s %-8s %5s %12s %12s %14s %14s %8s\n' build program KB terminal_s term_lowest redirected_s redir_lowest ratio
for b in "${!builds[@]}"; do
  t=$(seconds "$work/terminal$b" | median)
  r=$(seconds "$work/redirected$b" | median)
  printf '%-40s %-8s %5s %12s %12s %14s %14s %8s\n' "${builds[$b]}" "$kind" "$size" "$t" \
    "$(seconds "$work/terminal$b" | lowest)" "$r" "$(seconds "$work/redirected$b" | lowest)" \
    "$(awk -v t="$t" -v r="$r" 'BEGIN { printf "%.2f", t / r }')"
done
