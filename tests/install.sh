#!/usr/bin/env bash
# The installation: cmake --install into a scratch prefix, then both programs
# through the links in its bin directory, found on PATH from another
# directory: the versions and pexo's usage text, pexo finding its mnemonic
# file, the installed demo configuration (its image and mnemonic file from the
# installation, its listing in the current directory, the same listing as the
# build tree's program gives), the generated default configuration run where
# it was written, and the manual pages rendered without warnings.
set -u
source "$(dirname "$0")/runner_support.bash"
cmake_command=$(sed -n 's/^CMAKE_COMMAND:INTERNAL=//p' "$build_dir/CMakeCache.txt")

prefix=$work/prefix
env -u DESTDIR "${cmake_command:-cmake}" --install "$build_dir" --prefix "$prefix" >install.txt 2>&1 || {
  cat install.txt
  fail "cmake --install failed"
  exit 1
}

for file in lib/mirva/mirva lib/mirva/pexo lib/mirva/MIRVA.MNE lib/mirva/PEXO.MNE lib/mirva/DEMO.BIN \
    share/mirva/demo/DEMO.ASM share/mirva/demo/DEMO.BIN share/mirva/demo/DEMO.CFG \
    share/man/man1/mirva.1 share/man/man1/pexo.1; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
for program in mirva pexo; do
  target=$(readlink "$prefix/bin/$program")
  [ "$target" = "../lib/mirva/$program" ] || fail "bin/$program links to '$target'"
done
[ "$(grep -vc $'\r$' "$prefix/share/mirva/demo/DEMO.CFG")" -eq 0 ] ||
  fail "the installed DEMO.CFG has lines without CR LF"

mkdir elsewhere && cd elsewhere || exit 1
export PATH="$prefix/bin:$PATH"

# Expects exit code $1 from the command after it; its output is in out.txt.
expect_exit() {
  local expected=$1
  shift
  "$@" >out.txt 2>&1 </dev/null
  local rc=$?
  [ "$rc" -eq "$expected" ] || fail "$*: exit code $rc, expected $expected: $(tail -3 out.txt)"
}

expect_exit 0 mirva --version
[ "$(cat out.txt)" = "MIRVA 0.1999.1111.2253" ] || fail "mirva --version printed '$(cat out.txt)'"
expect_exit 0 pexo --version
[ "$(cat out.txt)" = "PEXO 1.0" ] || fail "pexo --version printed '$(cat out.txt)'"
expect_exit 0 pexo
grep -qxF 'Aufruf: PEXO BINAERDATEI [[ORG-ADRESSE] [START-ADRESSE]]' out.txt || fail "pexo shows no usage text"
# pexo loads PEXO.MNE and the image before it looks for a terminal.
expect_exit 1 pexo "$prefix/share/mirva/demo/DEMO.BIN"
grep -qF 'PEXO braucht ein Terminal' out.txt || fail "pexo on the demo image: $(cat out.txt)"

expect_exit 0 mirva "$prefix/share/mirva/demo/DEMO.CFG"
grep -qxF 'Das Ausgabelisting wurde in die Datei DEMO.OUT gespeichert. ' out.txt ||
  fail "the installed demo: no closing message: $(tail -3 out.txt)"
[ ! -e "$prefix/lib/mirva/DEMO.OUT" ] || fail "the installed demo wrote its listing beside the program"
if [ -f DEMO.OUT ]; then
  mv DEMO.OUT installed.out
  expect_exit 0 "$build_dir/mirva" "$prefix/share/mirva/demo/DEMO.CFG"
  cmp -s <(mask_date installed.out) <(mask_date DEMO.OUT) ||
    fail "the installed demo's listing differs from the build tree's"
else
  fail "the installed demo wrote no DEMO.OUT in the current directory"
fi

# The generated configuration names MIRVA.MNE, which is not here.
echo j | mirva NEU.CFG >out.txt 2>&1
rc=$?
[ "$rc" -eq 0 ] && [ -f NEU.CFG ] || fail "echo j | mirva NEU.CFG: exit code $rc, NEU.CFG not written"
head -c 8192 /dev/zero >NEU.BIN
expect_exit 0 mirva NEU.CFG
grep -qxF 'Das Ausgabelisting wurde in die Datei NEU.OUT gespeichert. ' out.txt ||
  fail "the generated configuration: no closing message: $(tail -3 out.txt)"

# The pages render without a warning, man finds them through PATH, and
# mirva's page names every keyword and alias of the configuration language.
man_tool=0
for page in mirva pexo; do
  source=$prefix/share/man/man1/$page.1
  if command -v groff >/dev/null; then
    man_tool=1
    groff -ww -man -z "$source" >groff.txt 2>&1
    [ ! -s groff.txt ] || fail "groff warns about $page.1: $(cat groff.txt)"
  fi
  if command -v man >/dev/null; then
    man_tool=1
    MANWIDTH=80 man --warnings -l "$source" >"$page.txt" 2>warnings.txt || fail "man -l $page.1 failed"
    [ ! -s warnings.txt ] || fail "man warns about $page.1: $(cat warnings.txt)"
    # man-db derives its search path from PATH: PREFIX/bin leads to PREFIX/share/man.
    found=$(env -u MANPATH man -w "$page" 2>&1)
    [ "$found" = "$source" ] || fail "man -w $page finds '$found'"
    for section in NAME SYNOPSIS DESCRIPTION FILES 'EXIT STATUS'; do
      grep -qx "$section" "$page.txt" || fail "$page.1 has no section $section"
    done
  fi
done
if [ -f mirva.txt ]; then
  for keyword in MaxAddr Org InputFile DumpFile MnemonicFile OutputFile Listing ReadWrite Species \
      MarkLabels MarkLabel RangeAbort Debug Breakpoint JmpAddr JmpAdr JsrAddr JsrAdr JmpTable JsrTable \
      InterruptTable Code String Bytes Words ByteTable WordTable Exclude Name Exit switch; do
    grep -qw -- "$keyword" mirva.txt || fail "mirva.1 does not name the keyword $keyword"
  done
fi

if [ "$failures" -ne 0 ]; then
  exit 1
fi
if [ "$man_tool" -eq 0 ]; then
  echo "SKIPPED: the manual pages need groff or man (tools/install-test-tools.sh installs them)"
  exit 77
fi
echo "install: ok"
