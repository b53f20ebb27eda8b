# Shared by the runners (sourced, not a runner itself; the terminal runners
# get it through tmux_support.bash): the build directory from $1, a scratch
# directory as the current directory that is removed again, and fail() to
# count failures.
build_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
