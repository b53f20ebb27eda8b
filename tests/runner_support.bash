# Shared by the runners (sourced, not a runner itself; the terminal runners
# get it through tmux_support.bash): the build directory from $1, a scratch
# directory as the current directory that is removed again, fail() to count
# failures and mask_date() for comparing listings.
build_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# mask_date FILE: the file with the date and time of its "Made on" line
# masked, the one line in which two runs' listings differ.
mask_date() {
  sed -E 's/^(; ==    Made on      : )[0-9]{2}-[0-9]{2}-[0-9]{4} at [0-9]{2}:[0-9]{2}:[0-9]{2}( +==\r)$/\1MM-DD-YYYY at HH:MM:SS\2/' "$1"
}
