#!/usr/bin/env bash
# Times whole mirva runs on generated programs of 8, 16 and 32 KB (ReadWrite
# on), for one build or for several side by side in the same run, beside the
# floor of such a run.
#
#   tools/bench.sh [-n RUNS] [-s "8 16 32"] [-p "firmware deep"] [-k DIR]
#                  BUILD_DIR [BUILD_DIR ...]
#
# Each BUILD_DIR holds a built `mirva` and its MIRVA.MNE; written as
# BUILD_DIR::LINE it runs with the configuration line LINE added to the
# program's (for example `build::Symbols = on` beside `build`). -p names the kinds
# of program (tools/gen_bench_program.py): `firmware`, short routines that
# each reach a few dozen others, and `deep`, 400 routines in 32 KB that each
# call two or three others, so that a routine reaches hundreds. The floor
# (tools/bench_floor.c, compiled here) reads the image and writes as many
# bytes as the first listing written in 64 KB chunks to a temporary file,
# which it renames: what any disassembler of the image has to do.
#
# The runs of the builds and of the floor take turns, so that a busy machine
# slows them alike. For each program the script prints per build the median
# and the lowest wall time of RUNS runs, the median as a multiple of the
# floor's, the peak memory, and whether the listing equals the first one
# written (the line with the date aside; "exit N" for a run that failed). With -k the
# generated programs are kept in DIR/firmware-8KB, DIR/deep-32KB, ...
# (BENCH.CFG, BENCH.BIN and MIRVA.MNE), so that a single run can be profiled
# there: cd DIR/firmware-32KB && perf record BUILD_DIR/mirva BENCH.CFG
set -euo pipefail

runs=11
sizes="8 16 32"
kinds="firmware deep"
keep=""
while getopts "n:s:p:k:" option; do
  case $option in
    n) runs=$OPTARG ;;
    s) sizes=$OPTARG ;;
    p) kinds=$OPTARG ;;
    k) keep=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -eq 0 ]; then
  echo "usage: tools/bench.sh [-n RUNS] [-s \"8 16 32\"] [-p \"firmware deep\"] [-k DIR] BUILD_DIR [BUILD_DIR ...]" >&2
  exit 2
fi

tools=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/bench_floor" "$tools/bench_floor.c"

builds=()
names=()
extra_lines=()
for arg in "$@"; do
  dir=${arg%%::*}
  builds+=("$(cd "$dir" && pwd)")
  if [ "$dir" != "$arg" ]; then
    extra_lines+=("${arg#*::}")
    names+=("$(cd "$dir" && pwd) + ${arg#*::}")
  else
    extra_lines+=("")
    names+=("$(cd "$dir" && pwd)")
  fi
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
lowest() { sort -n | head -n 1; }
# Wall time of the command in seconds; its exit code goes to $work/rc, its
# peak memory in KB to $work/peak.
timed() {
  local start end
  start=$EPOCHREALTIME
  /usr/bin/time -f "%M" -o "$work/peak" "$@" > /dev/null 2>&1 && echo 0 > "$work/rc" ||
    echo $? > "$work/rc"
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }'
}

printf '%-40s %-8s %5s %10s %10s %8s %9s %s\n' build program KB median_s lowest_s x_floor peak_KB listing
for kind in $kinds; do
  for size in $sizes; do
    python3 "$tools/gen_bench_program.py" "$size" "$work" "$kind"
    if [ -n "$keep" ]; then
      mkdir -p "$keep/$kind-${size}KB"
      cp "$work/BENCH.BIN" "$work/BENCH.CFG" "${builds[0]}/MIRVA.MNE" "$keep/$kind-${size}KB/"
    fi
    for b in "${!builds[@]}"; do
      rm -rf "$work/run$b"
      mkdir -p "$work/run$b"
      cp "$work/BENCH.BIN" "$work/BENCH.CFG" "${builds[$b]}/MIRVA.MNE" "$work/run$b/"
      [ -z "${extra_lines[$b]}" ] || echo "${extra_lines[$b]}" >> "$work/run$b/BENCH.CFG"
      : > "$work/times$b"
    done
    : > "$work/times_floor"
    floor_bytes=""
    for ((i = 0; i < runs; i++)); do
      for b in "${!builds[@]}"; do
        time=$(cd "$work/run$b" && timed "${builds[$b]}/mirva" BENCH.CFG)
        echo "$time $(tail -n 1 "$work/peak") $(cat "$work/rc")" >> "$work/times$b"
      done
      # The floor writes as many bytes as the listing of the first build
      # that wrote one (the image's size while none did).
      if [ -z "$floor_bytes" ]; then
        for b in "${!builds[@]}"; do
          [ -f "$work/run$b/BENCH.OUT" ] && floor_bytes=$(stat -c %s "$work/run$b/BENCH.OUT") && break
        done
      fi
      [ -n "$floor_bytes" ] || floor_bytes=$(stat -c %s "$work/BENCH.BIN")
      time=$(timed "$work/bench_floor" "$work/BENCH.BIN" "$floor_bytes" "$work/FLOOR.OUT")
      echo "$time $(tail -n 1 "$work/peak") $(cat "$work/rc")" >> "$work/times_floor"
    done
    floor_median=$(cut -d' ' -f1 "$work/times_floor" | median)
    row() {
      local name=$1 times=$2 same=$3 med
      med=$(cut -d' ' -f1 "$times" | median)
      printf '%-40s %-8s %5s %10s %10s %8s %9s %s\n' "$name" "$kind" "$size" "$med" \
        "$(cut -d' ' -f1 "$times" | lowest)" \
        "$(awk -v m="$med" -v f="$floor_median" 'BEGIN { printf "%.2f", m / f }')" \
        "$(cut -d' ' -f2 "$times" | sort -n | tail -n 1)" "$same"
    }
    # Each listing is compared with the first one written.
    reference=""
    for b in "${!builds[@]}"; do
      rc=$(cut -d' ' -f3 "$work/times$b" | sort -n | tail -n 1)
      if [ "$rc" -ne 0 ]; then
        same="exit $rc"
      else
        sed 's/Made on      : .*/Made on/' "$work/run$b/BENCH.OUT" > "$work/listing$b"
        if [ -z "$reference" ]; then
          reference="$work/listing$b"
          same="-"
        else
          same=$(cmp -s "$reference" "$work/listing$b" && echo same || echo DIFFERENT)
        fi
      fi
      row "${names[$b]}" "$work/times$b" "$same"
    done
    row "floor ($floor_bytes bytes)" "$work/times_floor" "-"
  done
done
