#!/usr/bin/env bash
# Tries every ROM of a corpus folder as a new user would, with the options of
# the configuration that go beyond the plain listing, under a sanitizer
# build: each ROM folder (an image and its RUN.CFG) is copied to a scratch
# directory and run in several variants (plain; with the address mask,
# symbols, labels, comments, NoWarn of every kind, the symbol output, call
# graph and page; as asm source; read back through its symbols; with TABs and
# UTF-8; from its S-records, also cut before the end record), and pexo pages
# through each image in a tmux pane with its symbols. A run passes when it ends with 0 or 10 and
# writes nothing on standard error (a sanitizer report goes there), its
# side files are there, dot renders its call graph, and the listing read
# back through its own SymbolOutput is the same.
#
#   tools/corpus_trial.sh CORPUS_DIR [BUILD_DIR]    (BUILD_DIR: build-asan)
#
# The corpus stays outside the repository; nothing is written into it.
set -u
corpus=$(cd "$1" && pwd) || exit 2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${2:-$source_dir/build-asan}" && pwd) || exit 2
mirva=$build_dir/mirva
pexo=$build_dir/pexo
work=$(mktemp -d)
trap 'tmux -L corpus-trial kill-server 2>/dev/null; rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
failures=0
runs=0

# A command that this build does not know yet is left out (and said so).
knows() {  # keyword line
  mkdir -p "$work/probe"
  printf 'InputFile = PROBE.BIN\r\n%s\r\n' "$1" >"$work/probe/PROBE.CFG"
  head -c 16 /dev/zero >"$work/probe/PROBE.BIN"
  ! (cd "$work/probe" && "$mirva" PROBE.CFG </dev/null 2>&1) | grep -q 'Unbekannter Switch'
}
optional=()
# NoWarn of every kind over the whole space.
for kind in Illegal CodeInData Overlap Exclude IndexedFlow IndexedData OutsideSpace; do
  if knows "NoWarn $kind, \$0-\$ff"; then optional+=("NoWarn $kind"); else echo "not in this build: NoWarn $kind"; fi
done

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The value of a keyword in RUN.CFG (the first one).
setting() {  # cfg, keyword
  awk -v k="$2" 'tolower($1) == tolower(k) { sub(/^[^ \t=]+[ \t=]+/, ""); sub(/\r$/, ""); print; exit }' "$1"
}

# The widest mask that MaxAddr allows: all bits up to its highest one.
widest_mask() {  # maxaddr as $hex
  local value=$((16#${1#\$})) mask=1
  while [ "$mask" -lt "$value" ]; do mask=$((mask * 2 + 1)); done
  printf '$%x' "$mask"
}

# Writes the configuration VARIANT.CFG of a ROM directory: RUN.CFG with the
# lines of the variant, the address mask after MaxAddr.
variant_config() {  # dir, variant, mask, extra lines...
  local dir=$1 variant=$2 mask=$3
  shift 3
  {
    while IFS= read -r line; do
      line=${line%$'\r'}
      [[ $line =~ ^[Oo]utput[Ff]ile ]] && line="OutputFile $variant.OUT"
      printf '%s\r\n' "$line"
      if [[ $line =~ ^[Mm]ax[Aa]ddr ]] && [ -n "$mask" ]; then printf 'AddressMask %s\r\n' "$mask"; fi
    done <"$dir/RUN.CFG"
    for line in "$@"; do printf '%s\r\n' "$line"; done
  } >"$dir/$variant.CFG"
}

run_mirva() {  # dir, variant
  local dir=$1 variant=$2
  runs=$((runs + 1))
  (cd "$dir" && "$mirva" "$variant.CFG" </dev/null >"$variant.console" 2>"$variant.stderr")
  local rc=$?
  echo "$rc" >"$dir/$variant.rc"
  case $rc in
    0 | 10) ;;
    *) fail "$(basename "$dir") $variant: exit code $rc: $(tail -3 "$dir/$variant.console" | tr '\n' ' ')" ;;
  esac
  [ ! -s "$dir/$variant.stderr" ] || fail "$(basename "$dir") $variant: standard error: $(head -5 "$dir/$variant.stderr")"
  [ -s "$dir/$variant.OUT" ] || fail "$(basename "$dir") $variant: no listing"
}

for rom in "$corpus"/*/; do
  name=$(basename "$rom")
  dir=$work/$name
  cp -r "$rom" "$dir"
  chmod -R u+w "$dir"
  cp "$build_dir/MIRVA.MNE" "$dir/"
  cfg=$dir/RUN.CFG
  max=$(setting "$cfg" MaxAddr)
  org=$(setting "$cfg" Org)
  org=${org:-0}
  image=$(setting "$cfg" InputFile)
  mask=$(widest_mask "$max")
  # The Forth ROM of an 8 KB part: its vectors lie at the top of 64 KB.
  vectors=()
  [ "$name" = eforth ] && { mask='$1fff'; vectors=('InterruptTable $1ff6-$1fff'); }
  all=("${vectors[@]}" 'Symbols on' "Label $org, entry_point" "Comment $org, \"Einsprung\""
       'ReadWrite on' 'RangeAbort off' 'SymbolOutput FULL.SYM' 'CallGraph FULL.DOT' 'HtmlOutput FULL.HTM')
  for line in "${optional[@]}"; do all+=("$line, \$0-$max"); done

  variant_config "$dir" PLAIN ""
  run_mirva "$dir" PLAIN
  variant_config "$dir" FULL "$mask" "${all[@]}"
  run_mirva "$dir" FULL
  [ -s "$dir/FULL.SYM" ] && [ -s "$dir/FULL.DOT" ] && [ -s "$dir/FULL.HTM" ] ||
    fail "$name FULL: a side file is missing"
  if command -v dot >/dev/null; then
    dot -Tsvg "$dir/FULL.DOT" -o "$dir/FULL.SVG" 2>"$dir/dot.stderr" && [ ! -s "$dir/dot.stderr" ] ||
      fail "$name FULL: dot: $(head -3 "$dir/dot.stderr")"
  fi
  variant_config "$dir" ASM "$mask" "${all[@]}" 'Listing asm'
  run_mirva "$dir" ASM
  # Read back through its own symbols, the listing is the same.
  variant_config "$dir" BACK "$mask" "${all[@]/FULL/BACK}" 'SymbolFile FULL.SYM'
  run_mirva "$dir" BACK
  cmp -s <(sed '/Made on/d' "$dir/FULL.OUT") <(sed '/Made on/d' "$dir/BACK.OUT") ||
    fail "$name BACK: the listing read back through FULL.SYM differs"
  # TABs for blanks and a UTF-8 name.
  variant_config "$dir" TABS "$mask" "Name $org, \"Einsprung für Bücher\"" 'Species	off'
  sed -i 's/^\([A-Za-z]*\) /\1\t/' "$dir/TABS.CFG"
  run_mirva "$dir" TABS
  # The record file, where there is one, and the same without its end record.
  for records in "$dir"/*.S19; do
    [ -e "$records" ] || continue
    variant_config "$dir" RECORDS "$mask" "${all[@]/FULL/RECORDS}"
    sed -i "s/^InputFile .*/InputFile $(basename "$records")\r/" "$dir/RECORDS.CFG"
    run_mirva "$dir" RECORDS
    grep -v '^S9' "$records" >"$dir/CUT.S19"
    variant_config "$dir" CUT "$mask" "${all[@]/FULL/CUT}"
    sed -i "s/^InputFile .*/InputFile CUT.S19\r/" "$dir/CUT.CFG"
    run_mirva "$dir" CUT
    grep -q 'endet ohne Endedatensatz' "$dir/CUT.console" || fail "$name CUT: no notice of the missing end record"
  done

  # pexo with the symbols and 0x numbers: searches, F8, Alt keys, both
  # windows paged, the help's second page, the terminal shrunk and grown.
  runs=$((runs + 1))
  hex_org=$(printf '0x%x' "$((${org/\$/16#}))")
  tmux -L corpus-trial -f /dev/null new-session -d -s "$name" -x 80 -y 25 \
    "cd '$dir' && TERM=xterm-256color '$pexo' --symbols FULL.SYM '$image' '$hex_org' '$hex_org' 2>pexo.stderr; echo \$? >pexo.rc"
  sleep 1
  for keys in 's 81' Enter 's' Enter F8 'b' Enter 'u 0' Enter NPage NPage 'S-NPage' M-x \
    's "A"' Enter 'd 0x10' Enter resize-20 resize-50 F1 F1 Escape q Enter; do
    case $keys in
      resize-*) tmux -L corpus-trial resize-window -t "$name" -x 80 -y "${keys#resize-}" ;;
      *) tmux -L corpus-trial send-keys -t "$name" "$keys" ;;
    esac
    sleep 0.1
  done
  for _ in $(seq 1 50); do [ -s "$dir/pexo.rc" ] && break; sleep 0.2; done
  [ "$(cat "$dir/pexo.rc" 2>/dev/null)" = 0 ] || fail "$name pexo: exit code $(cat "$dir/pexo.rc" 2>/dev/null)"
  [ ! -s "$dir/pexo.stderr" ] || fail "$name pexo: standard error: $(head -5 "$dir/pexo.stderr")"
  printf '%-16s' "$name"
  for variant in PLAIN FULL ASM BACK TABS RECORDS CUT; do
    [ -e "$dir/$variant.rc" ] && printf ' %s=%s' "$variant" "$(cat "$dir/$variant.rc")"
  done
  printf ' pexo=%s\n' "$(cat "$dir/pexo.rc" 2>/dev/null)"
done
echo "$runs runs, $failures failures"
[ "$failures" -eq 0 ]
