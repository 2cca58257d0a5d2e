# Sourced by the timing scripts of bench/ with their arguments, [RUNS] [BINARY]: sets root (the
# checkout), runs (default 5), bin (default build/app/highground; another binary compares a
# build side by side) and work (a scratch folder removed at exit), and defines
# stats NAME NUMBERS..., which prints their minimum, median and maximum in milliseconds (or
# in $unit when set).
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-5}
bin=${2:-$root/build/app/highground}
[ -x "$bin" ] || { echo "build first: $bin is missing" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stats() {
  local name=$1; shift
  printf '%s\n' "$@" | grep . | sort -n | awk -v n="$name" -v u="${unit:-ms}" '{a[NR]=$1} END {if (NR==0) {print n ": no data"; exit} printf "%-28s min %7.1f  median %7.1f  max %7.1f %s  (%d runs)\n", n, a[1], a[int((NR+1)/2)], a[NR], u, NR}'
}
