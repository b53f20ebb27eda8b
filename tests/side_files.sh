#!/usr/bin/env bash
# The call graph and the page beside the listing, through the real binary:
# the demo's listing and console text are those of a run without them but
# for the two closing lines; every line of the listing stands in the page
# with the same text (CP437 as Unicode); the page needs nothing from outside;
# a missing directory for either file is a line error of step 1. With Graphviz's dot, the demo's graph and those of the ROMs in
# ../shared/corpus beside the checkout (when it is there) render without an
# error or a warning; without dot those checks are reported as skipped.
set -u
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/runner_support.bash"

check_page() {  # listing page
  python3 - "$1" "$2" <<'PY'
import html, re, sys
listing = open(sys.argv[1], "rb").read().decode("cp437").replace("\r\n", "\n")
page = open(sys.argv[2], "rb").read().decode("utf-8")
pre = page[page.index("<pre>\r\n") + 7:page.index("</pre>")].replace("\r\n", "\n")
text = html.unescape(re.sub(r"<[^>]*>", "", pre))
# Python's cp437 codec leaves the control range as it is; the page shows
# those bytes as their glyphs, which the listing's text lines never hold.
if text != listing:
    a, b = text.splitlines(), listing.splitlines()
    n = next(i for i in range(min(len(a), len(b)) + 1) if i == min(len(a), len(b)) or a[i] != b[i])
    sys.exit("line %d differs: %r / %r" % (n + 1, a[n] if n < len(a) else None, b[n] if n < len(b) else None))
for ref in re.findall(r'(?:src|href)="([^"#][^"]*)"', page):
    sys.exit("a resource from outside: " + ref)
ids = set(re.findall(r' id="([^"]+)"', page))
for target in re.findall(r'href="#([^"]+)"', page):
    if target not in ids:
        sys.exit("a link to no anchor: #" + target)
PY
}

render() {  # dot file, name
  local errors
  errors=$(dot -Tsvg "$1" 2>&1 >/dev/null)
  [ $? = 0 ] && [ -z "$errors" ] || fail "$2: dot: $errors"
}

# The demo with and without the two files.
mkdir plain
cp "$source_dir/demo/DEMO.BIN" plain/
sed -e 's/^InputFile .*/InputFile    = DEMO.BIN/' -e 's/^OutputFile .*/OutputFile   = DEMO.OUT/' \
  "$source_dir/demo/DEMO.CFG" >plain/DEMO.CFG
(cd plain && "$build_dir/mirva" DEMO.CFG </dev/null >DEMO.LOG) || fail "plain run"
bash "$source_dir/tools/demo_side_files.sh" "$build_dir" "$work/both" || fail "run with both files"
cmp -s <(mask_date plain/DEMO.OUT) <(mask_date both/DEMO.OUT) || fail "the listing changed"
{
  cat plain/DEMO.LOG
  echo "Der Aufrufgraph wurde in die Datei DEMO.DOT gespeichert. "
  echo "Die HTML-Seite wurde in die Datei DEMO.HTML gespeichert. "
} | cmp -s - both/DEMO.LOG || fail "console text: $(diff plain/DEMO.LOG both/DEMO.LOG)"
[ "$(ls both | sort | tr '\n' ' ')" = "DEMO.BIN DEMO.CFG DEMO.DOT DEMO.HTML DEMO.LOG DEMO.OUT " ] ||
  fail "files: $(ls both | tr '\n' ' ')"
check_page both/DEMO.OUT both/DEMO.HTML || fail "demo page"

# The asm listing's page.
mkdir asm
cp plain/DEMO.BIN asm/
sed -e 's/^Listing .*/Listing = asm/' plain/DEMO.CFG >asm/DEMO.CFG
printf 'HtmlOutput = DEMO.HTML\r\n' >>asm/DEMO.CFG
(cd asm && "$build_dir/mirva" DEMO.CFG </dev/null >DEMO.LOG) || fail "asm run"
check_page asm/DEMO.OUT asm/DEMO.HTML || fail "asm page"
grep -q '<span id="a0100">l0100:' asm/DEMO.HTML || fail "asm page: no anchor on l0100"

# With the symbols on: operands and table words written as symbols link to
# the label lines that define them.
mkdir symbols
cp plain/DEMO.BIN symbols/
{ cat plain/DEMO.CFG; printf 'Symbols = on\r\nHtmlOutput = DEMO.HTML\r\nCallGraph = DEMO.DOT\r\n'; } >symbols/DEMO.CFG
(cd symbols && "$build_dir/mirva" DEMO.CFG </dev/null >DEMO.LOG) || fail "symbols run"
check_page symbols/DEMO.OUT symbols/DEMO.HTML || fail "symbols page"
for part in '<span id="a013b">              Dispatch:</span>' \
    'jsr <a href="#a013b">Dispatch</a> ' \
    'dw <a href="#a0100">Reset</a>,<a href="#a0200">Bitmasken</a>,' \
    ';      read : a,x,<a href="#a0000">$0</a>,<a href="#a0080">$80</a>,' \
    '; Illegaler Opcode $8d an Adresse <a href="#a041e">$041e</a>.'; do
  grep -qF "$part" symbols/DEMO.HTML || fail "symbols page: no $part"
done
grep -qF '  n0122 [label="Init",' symbols/DEMO.DOT || fail "symbols graph: Init not labelled"

# A directory that is not there: a line error at the line that names it.
for keyword in CallGraph HtmlOutput; do
  mkdir "missing_$keyword"
  cp plain/DEMO.BIN "missing_$keyword/"
  { cat plain/DEMO.CFG; printf '%s = nichtda/x.txt\r\n' "$keyword"; } >"missing_$keyword/DEMO.CFG"
  lines=$(wc -l <plain/DEMO.CFG)
  (cd "missing_$keyword" && "$build_dir/mirva" DEMO.CFG </dev/null >DEMO.LOG)
  rc=$?
  [ "$rc" = 9 ] || fail "$keyword in a missing directory: exit code $rc"
  log=$(tr -d '\n' <"missing_$keyword/DEMO.LOG")
  case "$log" in
    *"Fehler in Zeile $((lines + 1)) der Konfigurationsdatei \"DEMO.CFG\":Das Verzeichnis der Datei NICHTDA/X.TXT ist nicht vorhanden oder nicht beschreibbar."*) ;;
    *) fail "$keyword in a missing directory: $(tail -3 "missing_$keyword/DEMO.LOG")" ;;
  esac
  [ ! -e "missing_$keyword/DEMO.OUT" ] || fail "$keyword in a missing directory: a listing was written"
done

if ! command -v dot >/dev/null; then
  [ "$failures" = 0 ] || exit 1
  echo "SKIPPED: dot missing (tools/install-test-tools.sh installs graphviz)"
  exit 77
fi
render both/DEMO.DOT demo
corpus=${MIRVA_CORPUS:-$source_dir/../shared/corpus}  # a checkout beside shared/
if [ -d "$corpus" ]; then
  for rom in "$corpus"/*/; do
    name=$(basename "$rom")
    mkdir "$name"
    cp "$rom"* "$name/"
    chmod u+w "$name"/*
    printf 'CallGraph = RUN.DOT\r\nHtmlOutput = RUN.HTML\r\n' >>"$name/RUN.CFG"
    (cd "$name" && "$build_dir/mirva" RUN.CFG </dev/null >RUN.LOG)
    [ -f "$name/RUN.DOT" ] || { fail "$name: no call graph: $(tail -3 "$name/RUN.LOG")"; continue; }
    render "$name/RUN.DOT" "$name"
    check_page "$name/RUN.OUT" "$name/RUN.HTML" || fail "$name: page"
  done
  echo "corpus: $(ls -d "$corpus"/*/ | wc -l) ROMs rendered"
fi
[ "$failures" = 0 ] || exit 1
echo "side files: listing unchanged, page holds every line, graphs render"
