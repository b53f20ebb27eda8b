#!/usr/bin/env bash
# Installs what the tests need beyond the compiler: the 6805-capable assembler
# (sdcc's sdas6808) and srec_cat for the assembler round trip, tmux for the
# terminal tests, man and groff for the manual pages of the install test,
# Graphviz's dot for the call graphs and Chromium with its WebDriver for the
# browser test of the HTML page. Does
# nothing when they are present; never fails the build when the package mirror
# cannot be reached (the tests that need a tool then say that it is missing).
set -u
missing=()
command -v sdas6808 >/dev/null 2>&1 || missing+=(sdcc)
command -v srec_cat >/dev/null 2>&1 || missing+=(srecord)
command -v tmux >/dev/null 2>&1 || missing+=(tmux)
command -v man >/dev/null 2>&1 || missing+=(man-db)
command -v groff >/dev/null 2>&1 || missing+=(groff-base)
command -v dot >/dev/null 2>&1 || missing+=(graphviz)
command -v chromium >/dev/null 2>&1 || missing+=(chromium)
command -v chromedriver >/dev/null 2>&1 || missing+=(chromium-driver)
if [ ${#missing[@]} -gt 0 ] && [ "$(id -u)" = 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null 2>&1 || true
  apt-get install -y -qq "${missing[@]}" >/dev/null 2>&1 || echo "could not install: ${missing[*]}"
fi
exit 0
