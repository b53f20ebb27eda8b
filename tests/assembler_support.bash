# Shared by the runners of the assembler round trip (sourced, not a runner
# itself): an asm listing turned into sdas6808 syntax by the converter in
# tools/, assembled and linked into back.ihx in the current directory.
# assemble_listing LISTING: calls fail with the tool's words when a step fails.
assemble_listing() {
  python3 "$source_dir/tools/as05_to_asxxxx.py" "$1" back.s || { fail "converter"; return 1; }
  sdas6808 -l -o back.s >assembler.txt 2>&1 || { fail "assembler: $(cat assembler.txt)"; return 1; }
  [ ! -s assembler.txt ] || { fail "assembler: $(cat assembler.txt)"; return 1; }
  sdld6808 -i back.ihx back.rel >/dev/null 2>&1 || { fail "linker"; return 1; }
}
