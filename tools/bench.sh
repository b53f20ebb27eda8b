#!/usr/bin/env bash
# Times whole mirva runs on generated 8, 16 and 32 KB programs (ReadWrite on),
# for one build or for several side by side in the same run.
#
#   tools/bench.sh [-n RUNS] [-s "8 16 32"] [-k DIR] BUILD_DIR [BUILD_DIR ...]
#
# Each BUILD_DIR holds a built `mirva` and its MIRVA.MNE. The runs of the
# builds take turns, so that a busy machine slows them alike. For each build
# and size the script prints the median and the lowest wall time of RUNS runs,
# the peak memory, and whether the listing equals the first build's (the line
# with the date aside). With -k the generated programs are kept in DIR/8KB,
# DIR/16KB, ... (BENCH.CFG, BENCH.BIN and MIRVA.MNE), so that a single run can
# be profiled there: cd DIR/32KB && perf record BUILD_DIR/mirva BENCH.CFG
set -euo pipefail

runs=11
sizes="8 16 32"
keep=""
while getopts "n:s:k:" option; do
  case $option in
    n) runs=$OPTARG ;;
    s) sizes=$OPTARG ;;
    k) keep=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -eq 0 ]; then
  echo "usage: tools/bench.sh [-n RUNS] [-s \"8 16 32\"] [-k DIR] BUILD_DIR [BUILD_DIR ...]" >&2
  exit 2
fi

tools=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

builds=()
for dir in "$@"; do
  builds+=("$(cd "$dir" && pwd)")
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
lowest() { sort -n | head -n 1; }

printf '%-40s %5s %10s %10s %9s %s\n' build KB median_s lowest_s peak_KB listing
for size in $sizes; do
  python3 "$tools/gen_bench_program.py" "$size" "$work"
  if [ -n "$keep" ]; then
    mkdir -p "$keep/${size}KB"
    cp "$work/BENCH.BIN" "$work/BENCH.CFG" "${builds[0]}/MIRVA.MNE" "$keep/${size}KB/"
  fi
  for b in "${!builds[@]}"; do
    mkdir -p "$work/run$b"
    cp "$work/BENCH.BIN" "$work/BENCH.CFG" "${builds[$b]}/MIRVA.MNE" "$work/run$b/"
    : > "$work/times$b"
  done
  for ((i = 0; i < runs; i++)); do
    for b in "${!builds[@]}"; do
      start=$EPOCHREALTIME
      (cd "$work/run$b" &&
        /usr/bin/time -f "%M" -o "$work/peak" "${builds[$b]}/mirva" BENCH.CFG > /dev/null)
      end=$EPOCHREALTIME
      echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }') $(cat "$work/peak")" \
        >> "$work/times$b"
    done
  done
  for b in "${!builds[@]}"; do
    sed 's/Made on      : .*/Made on/' "$work/run$b/BENCH.OUT" > "$work/listing$b"
    same=$(cmp -s "$work/listing0" "$work/listing$b" && echo same || echo DIFFERENT)
    [ "$b" -eq 0 ] && same="-"
    printf '%-40s %5s %10s %10s %9s %s\n' "${builds[$b]}" "$size" \
      "$(cut -d' ' -f1 "$work/times$b" | median)" "$(cut -d' ' -f1 "$work/times$b" | lowest)" \
      "$(cut -d' ' -f2 "$work/times$b" | sort -n | tail -n 1)" "$same"
  done
done
