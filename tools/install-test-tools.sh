#!/usr/bin/env bash
# Installs what the tests need beyond the compiler: the 6805-capable assembler
# (sdcc's sdas6808) and srec_cat for the assembler round trip, tmux for the
# terminal tests, man and groff for the manual pages of the install test,
# Graphviz's dot for the call graphs and Chromium with its WebDriver for the
# browser test of the HTML page. Does nothing when they are present. As root
# it installs them with apt-get, as another user through sudo when sudo needs
# no password; otherwise it names the packages and the command to install
# them. It never fails the build when the package mirror cannot be reached
# (the tests that need a tool then say that it is missing).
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
[ ${#missing[@]} -gt 0 ] || exit 0

if [ "$(id -u)" = 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "install-test-tools: missing ${missing[*]}; install them as root with:"
  echo "  apt-get install -y ${missing[*]}"
  exit 0
fi
echo "install-test-tools: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null 2>&1 || true
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null 2>&1 ||
  echo "install-test-tools: could not install: ${missing[*]}"
exit 0
