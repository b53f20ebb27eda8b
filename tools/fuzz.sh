#!/usr/bin/env bash
# Coverage-guided fuzzing with libFuzzer of everything that reads outside
# input: the mnemonic file, image and record files, symbol files, PEXO's
# command line and keys, the configuration file, and whole MIRVA runs.
#
#   tools/fuzz.sh TARGET SECONDS    runs one target
#   tools/fuzz.sh all SECONDS       runs every target at the same time
#   tools/fuzz.sh list              names the targets
#
# Installs clang and libFuzzer from Debian's packages when they are missing,
# builds the `fuzz` preset (clang, AddressSanitizer + UBSan) into build-fuzz/,
# writes fresh seeds to build-fuzz/fuzz/seeds/TARGET and keeps the corpus that
# grows from them in build-fuzz/fuzz/corpus/TARGET, from run to run. A finding
# (a crash, a sanitizer report, a hang, a broken check of the target) is kept
# as build-fuzz/fuzz/findings/TARGET/crash-... (or timeout-..., oom-...,
# leak-...); rerun it with build-fuzz/TARGET_fuzzer FILE. Prints each target's
# time, executions, coverage (libFuzzer's edges) and findings, and fails when
# there is a finding.
set -euo pipefail

targets=(mnemonic_file record_file symbol_file pexo_session config_file mirva_run)
usage() {
  echo "usage: tools/fuzz.sh TARGET|all SECONDS   (targets: ${targets[*]})" >&2
  exit 2
}
[ "${1:-}" = list ] && { printf '%s\n' "${targets[@]}"; exit 0; }
[ $# -eq 2 ] || usage
[[ $2 =~ ^[0-9]+$ ]] || usage
if [ "$1" = all ]; then
  chosen=("${targets[@]}")
else
  [[ " ${targets[*]} " == *" $1 "* ]] || usage
  chosen=("$1")
fi
seconds=$2

cd "$(dirname "$0")/.."
source_dir=$(pwd)
build_dir=$source_dir/build-fuzz
work_root=$build_dir/fuzz

# clang with libFuzzer: a program with a fuzz entry point must link.
fuzzer_links() {
  local probe
  probe=$(mktemp -d)
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
    >"$probe/probe.cpp"
  clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1
  local status=$?
  rm -rf "$probe"
  return $status
}
if ! command -v clang++ >/dev/null 2>&1 || ! fuzzer_links; then
  if [ "$(id -u)" != 0 ]; then
    echo "tools/fuzz.sh needs clang++ with libFuzzer: apt-get install clang libclang-rt-dev (as root)" >&2
    exit 1
  fi
  echo "installing clang and libFuzzer ..."
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  apt-get install -y -qq clang libclang-rt-dev >/dev/null
  fuzzer_links || { echo "clang++ -fsanitize=fuzzer still does not link" >&2; exit 1; }
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# Seeds: the shipped mnemonic files, the demo and the listing cases, the
# demo image as record files, a generated default configuration, and
# sessions of typed commands and terminal key sequences.
write_seeds() {
  local target=$1 dir=$work_root/seeds/$1
  rm -rf "$dir"
  mkdir -p "$dir"
  case $target in
    mnemonic_file)
      cp common/instruction/MIRVA.MNE common/instruction/PEXO.MNE "$dir/"
      # An input of odd length lists as assembler source.
      { cat common/instruction/MIRVA.MNE; printf '\r\n;\r\n'; } >"$dir/MIRVA_ODD.MNE"
      ;;
    record_file)
      cp demo/DEMO.BIN "$dir/"
      python3 tests/image_to_records.py srec demo/DEMO.BIN "$dir/DEMO.S19" --origin 0x101
      python3 tests/image_to_records.py srec demo/DEMO.BIN "$dir/GAP.S19" --skip 200-2ff
      python3 tests/image_to_records.py ihex demo/DEMO.BIN "$dir/DEMO.HEX"
      python3 tests/image_to_records.py ihex demo/DEMO.BIN "$dir/GAP.HEX" --origin 0x7800 --skip 7900-7a0f
      ;;
    symbol_file)
      # Every form the reader takes, and each kind of bad line.
      printf 'start = $0100\r\nloop EQU 0x104\r\nput .equ 10Ah\r\nGET: equ 266 ; note\r\n\r\n;c\r\n\tTab\t=\t$ffff\r\n' >"$dir/forms.sym"
      printf 'a = 1\nb equ 2\nc: = 3\nd = $10000\n' >"$dir/range.sym"
      printf 'x = 1\nx = 2\n' >"$dir/twice.sym"
      printf '1x = 1\n' >"$dir/ident.sym"
      printf 'y = 12q\n' >"$dir/value.sym"
      printf 'just words here\n' >"$dir/syntax.sym"
      ;;
    pexo_session)
      # Screen byte, command tail, then what the terminal sends.
      printf '\x05T.BIN 0 $100\nu 100\rd 200\r\r\x1b[A\x1b[B\x1b[1;2A\x1b[1;2B\x1b[5~\x1b[6~\x1b[5;2~\x1b[6;2~' >"$dir/scroll"
      printf '\x1eT.BIN\n\x1bOP\x1b\x1bOQ\x1b[15~\x1b[17~\x1b[1;2Q\x1b[17;2~\x1b[1;2P\x1b[1;5A\x1b[1;5B\x00' >"$dir/keys"
      printf '\x45t.s19 $7ff0 $7ff8\nmem #100\rb\ru 7fff\rb\rx1\r\rh\r?\r\x1b[24~q\r' >"$dir/records"
      printf '\x85"T.BIN" 33059 -5 rest\nabc\x1b[D\x1b[D\x1b[3~\x1b[2~xy\x1b[H\x1b[F\x7f\x08\x09\x1b[Z\x03quit\r' >"$dir/editor"
      printf '\x00?\n' >"$dir/usage"
      # The search, F8's follow, $ and 0x numbers, and Alt keys (ESC and a character).
      printf '\x05T.BIN 0x0 0x100\ns 9d 81\rs "MIRVA"\rs\r\r\x1b[19~b\ru $100\rd 0x200\rs 81 9d 9d\r' >"$dir/search"
      printf '\x1eT.BIN\n\x1ba\x1bq\x1b\r\x1b1s ""\rs "\rs zz\r\x1b[19~\x1b[19;2~' >"$dir/alt"
      printf '\x05--symbols T.SYM T.BIN 0 0x100\nu 0\r\x1b[19~b\ru 103\rs 81\r\x1b[6~\x1bOP\x1bOP\x1b' >"$dir/symbols"
      printf '\x1e--symbols NONE.SYM T.BIN\n' >"$dir/no_symbols"
      ;;
    config_file)
      cp demo/DEMO.CFG "$dir/"
      for case_dir in tests/cases/*/; do cp "$case_dir/case.cfg" "$dir/$(basename "$case_dir").cfg"; done
      local scratch
      scratch=$(mktemp -d)
      (cd "$scratch" && echo j | "$build_dir/mirva" NEU.CFG >/dev/null 2>&1) || true
      [ -f "$scratch/NEU.CFG" ] && cp "$scratch/NEU.CFG" "$dir/DEFAULT.CFG"
      rm -rf "$scratch"
      printf 'InputFile = image.s19\r\nJmpAddr = $100\r\nDebug = on\r\nBreakpoint = $104\r\n' >"$dir/records.cfg"
      printf 'MaxAddr=$7ffe\r\nInputFile=IMAGE.HEX\r\nListing=asm\r\nExit\r\n;' >"$dir/hex.cfg"
      # TABs as blanks, a UTF-8 file, the address mask, the side files, and
      # outputs that name an input or lie in no directory.
      printf 'MaxAddr\t=\t$1ff\r\nInputFile\tIMAGE.BIN\r\nJsrAddr\t$10, "a\tb"\r\nCode\t$20 -\t$2f\r\n' >"$dir/tab.cfg"
      printf 'InputFile = IMAGE.BIN\r\nName $10, "B\xc3\xbccher \xc3\x84rger \xe2\x82\xac|\xc3\x9f"\r\nOutputFile = B\xc3\x9cCHER.OUT\r\n' >"$dir/utf8.cfg"
      printf 'MaxAddr $1fff\r\nAddressMask $1fff\r\nInputFile IMAGE.BIN\r\nInterruptTable $f6-$ff\r\nJmpTable $e0-$e3\r\n' >"$dir/mask.cfg"
      printf 'InputFile IMAGE.BIN\r\nCallGraph = RUN.DOT\r\nHtmlOutput = RUN.HTM\r\nOutputFile = image.bin\r\n' >"$dir/outputs.cfg"
      printf 'InputFile IMAGE.BIN\r\nOutputFile = NODIR/RUN.OUT\r\nOutputFile = ""\r\n' >"$dir/nodir.cfg"
      printf 'InputFile IMAGE.BIN\r\nJmpAddr 0\r\nNoWarn Illegal, $0-$ff\r\nnowarn codeindata,$10-$20\r\nNOWARN OVERLAP, 5-5\r\nNoWarn Exclude, $0-$1fff\r\nNoWarn IndexedFlow, 0-1\r\nNoWarn IndexedData, $80-$7f\r\nNoWarn OutsideSpace, $0-$ffff\r\nNoWarn Other, 1-2\r\n' >"$dir/nowarn.cfg"
      ;;
    mirva_run)
      cp demo/DEMO.BIN "$dir/"
      for case_dir in tests/cases/*/; do cp "$case_dir/image.bin" "$dir/$(basename "$case_dir").bin"; done
      ;;
  esac
}

# Runs one target; its log is build-fuzz/fuzz/logs/TARGET.log.
run_target() {
  local target=$1
  local corpus=$work_root/corpus/$target findings=$work_root/findings/$target
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings" "$work_root/logs"
  "$build_dir/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$work_root/seeds/$target" \
    >"$work_root/logs/$target.log" 2>&1
}

for target in "${chosen[@]}"; do write_seeds "$target"; done
pids=()
for target in "${chosen[@]}"; do
  run_target "$target" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

status=0
for target in "${chosen[@]}"; do
  log=$work_root/logs/$target.log
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
  coverage=$(sed -n 's/^#[0-9]*[[:space:]]*DONE[[:space:]]*cov: \([0-9]*\).*/\1/p' "$log" | tail -n 1)
  mapfile -t found < <(find "$work_root/findings/$target" -type f \
    \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | sort)
  printf '%-13s %6s s  %10s executions  %6s edges covered  %d findings\n' "$target" "${time:-?}" \
    "${executions:-?}" "${coverage:-?}" "${#found[@]}"
  if [ ${#found[@]} -gt 0 ] || [ -z "$executions" ]; then
    status=1
    for file in "${found[@]}"; do echo "  $file"; done
    grep -m 1 -A 12 -E 'ERROR: |FINDING: |runtime error:' "$log" | sed 's/^/  /' || tail -n 20 "$log" | sed 's/^/  /'
  fi
done
exit $status
