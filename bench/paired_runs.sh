#!/usr/bin/env bash
# Paired timings of two builds on one input, each run alone.
#
#   bench/paired_runs.sh [-r ROUNDS] [-l] [-c CALLS] [-e NAME=VALUE]... BUILD_A BUILD_B INPUT
#
# Each round runs A once and B once, in turns A B, then B A in the next
# round, so that a machine whose speed drifts touches both alike. A run is
# the command-line host of the build on INPUT (its files in a directory of
# its own); with -l it is a program that loads the build's library and calls
# IDRELM(6) CALLS times (1 by default) in a directory the host prepared
# (drelm_libcall, built with the benchmarks of either build). Every run must
# end with status 0. The environment is the caller's without the OpenMP
# runtime's variables, with those of -e added: a run "with nothing set".
# Prints per build the medians of the wall time and of the processor time
# (user and system, the run's children included), in ms, and the median of
# the per-round differences B - A with their quartiles: a median difference
# within its quartiles of 0 says the builds take the same time.
set -euo pipefail

rounds=40 lib=0 calls=1 extra=()
while getopts "r:lc:e:" opt; do
  case $opt in
    r) rounds=$OPTARG ;;
    l) lib=1 ;;
    c) calls=$OPTARG ;;
    e) extra+=("$OPTARG") ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -ne 3 ]; then
  echo "usage: $0 [-r ROUNDS] [-l] [-c CALLS] [-e NAME=VALUE]... BUILD_A BUILD_B INPUT" >&2
  exit 2
fi
a=$(cd "$1" && pwd)
b=$(cd "$2" && pwd)
input=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The caller's runtime variables go; those of -e come in.
clean=()
while IFS='=' read -r name _; do
  case $name in KMP_* | OMP_* | GOMP_* | LIBOMP_* | INTEL_ITTNOTIFY* | INTEL_LIBITTNOTIFY* | LD_PRELOAD) clean+=(-u "$name") ;; esac
done < <(env)
run_env=(env "${clean[@]}" "${extra[@]}")

caller=""
if [ "$lib" = 1 ]; then
  for build in "$b" "$a"; do
    if [ -x "$build/bin/drelm_libcall" ]; then caller=$build/bin/drelm_libcall; break; fi
  done
  if [ -z "$caller" ]; then
    echo "neither build has bin/drelm_libcall (build the benchmarks)" >&2
    exit 2
  fi
fi
for w in a b; do
  mkdir -p "$work/$w"
  # The names file of the library's runs.
  if [ "$lib" = 1 ]; then "${run_env[@]}" "${!w}/bin/drelm" "$input" --out "$work/$w" >/dev/null 2>&1; fi
done

# One run of build W: prints its wall and processor ms.
one_run() {
  local w=$1 build=${!1} t0 t1 cpu
  local TIMEFORMAT='%3U %3S'
  t0=$(date +%s%N)
  if [ "$lib" = 1 ]; then
    cpu=$( { time "${run_env[@]}" "$caller" "$build/lib/libdrelm.so" "$work/$w" "$calls" >/dev/null; } 2>&1 )
  else
    cpu=$( { time "${run_env[@]}" "$build/bin/drelm" "$input" --out "$work/$w" >/dev/null 2>&1; } 2>&1 )
  fi
  t1=$(date +%s%N)
  echo "$(( (t1 - t0) / 1000 )) $cpu" | awk '{printf "%.3f %.3f", $1 / 1000, ($2 + $3) * 1000}'
}

# Median and quartiles of the numbers on standard input.
quartiles() { sort -g | awk '{v[NR] = $1}
  function at(p,  k, f) { k = 1 + p * (NR - 1); f = int(k); return v[f] + (k - f) * (v[f + 1] - v[f]) }
  END { printf "%.2f %.2f %.2f", at(0.25), at(0.5), at(0.75) }'; }

echo "$(basename "$input"): A $a, B $b; $rounds rounds$([ "$lib" = 1 ] && echo ", library calls x$calls")"
rows=""
for r in $(seq 1 "$rounds"); do
  if [ $((r % 2)) = 1 ]; then order="a b"; else order="b a"; fi
  declare -A got=()
  for w in $order; do
    if ! got[$w]=$(one_run "$w"); then
      echo "a run of $w did not end with status 0" >&2
      exit 1
    fi
  done
  rows+="${got[a]} ${got[b]}"$'\n'
done
col() { printf '%s' "$rows" | awk -v c="$1" 'NF {print $c}'; }
diffs() { printf '%s' "$rows" | awk -v c="$1" -v d="$2" 'NF {print $d - $c}'; }
printf "%-22s %8s %8s %8s\n" "" "q1" "median" "q3"
printf "%-22s %8s %8s %8s\n" "A wall ms" $(col 1 | quartiles)
printf "%-22s %8s %8s %8s\n" "B wall ms" $(col 3 | quartiles)
printf "%-22s %8s %8s %8s\n" "B - A wall ms" $(diffs 1 3 | quartiles)
printf "%-22s %8s %8s %8s\n" "A processor ms" $(col 2 | quartiles)
printf "%-22s %8s %8s %8s\n" "B processor ms" $(col 4 | quartiles)
printf "%-22s %8s %8s %8s\n" "B - A processor ms" $(diffs 2 4 | quartiles)
