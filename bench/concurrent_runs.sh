#!/usr/bin/env bash
# N runs of the engine at once, against the same N runs on one thread each.
#
#   bench/concurrent_runs.sh [-n N] [-r ROUNDS] [-l] BUILD_DIR INPUT
#
# Each round times one batch of N runs started together with the engine's
# default threads (A), then one batch with OMP_NUM_THREADS=1 (B): A B A B ...
# so that a machine whose speed drifts touches both alike. A batch's time is
# the wall time from the first start to the last end. With -l each run is a
# program that loads the library and calls IDRELM(6) with no environment of
# its own (drelm_libcall); else the command-line host. Every run must end
# with status 0. Prints each round and then the medians and the median of
# the per-round ratios A/B: a ratio near 1 (or below) says the engine's
# threads share the machine; one well above 1 says they take processors
# from each other.
set -euo pipefail

n=8 rounds=5 lib=0
while getopts "n:r:l" opt; do
  case $opt in
    n) n=$OPTARG ;;
    r) rounds=$OPTARG ;;
    l) lib=1 ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -ne 2 ]; then
  echo "usage: $0 [-n N] [-r ROUNDS] [-l] BUILD_DIR INPUT" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
input=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
host=$build/bin/drelm
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each run has a directory of its own; for the library calls the host writes
# the names file there once.
for i in $(seq 1 "$n"); do
  mkdir -p "$work/run$i"
  if [ "$lib" = 1 ]; then "$host" "$input" --out "$work/run$i" >/dev/null 2>&1; fi
done

one_run() {
  if [ "$lib" = 1 ]; then
    "$build/bin/drelm_libcall" "$build/lib/libdrelm.so" "$work/run$1" >/dev/null
  else
    "$host" "$input" --out "$work/run$1" >/dev/null 2>&1
  fi
}

# Prints the batch's wall seconds; fails when a run did not complete.
batch() {
  local t0 t1 pids=() failed=0
  t0=$(date +%s.%N)
  for i in $(seq 1 "$n"); do
    one_run "$i" &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || failed=1; done
  t1=$(date +%s.%N)
  if [ "$failed" = 1 ]; then
    echo "a run of the batch did not end with status 0" >&2
    return 1
  fi
  echo "$t0 $t1" | awk '{printf "%.3f", $2 - $1}'
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "$n runs at once of $(basename "$input") ($([ "$lib" = 1 ] && echo "library calls" || echo "host runs")), $rounds rounds"
echo "round  default_s  one_thread_s  ratio"
a_all="" b_all="" r_all=""
for r in $(seq 1 "$rounds"); do
  a=$(batch)
  b=$(OMP_NUM_THREADS=1 batch)
  ratio=$(echo "$a $b" | awk '{printf "%.2f", $1 / $2}')
  printf "%5d  %9s  %12s  %5s\n" "$r" "$a" "$b" "$ratio"
  a_all+="$a"$'\n' b_all+="$b"$'\n' r_all+="$ratio"$'\n'
done
printf "median %9s  %12s  %5s\n" "$(printf %s "$a_all" | median)" "$(printf %s "$b_all" | median)" \
  "$(printf %s "$r_all" | median)"
