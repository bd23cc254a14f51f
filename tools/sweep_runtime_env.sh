#!/usr/bin/env bash
# The whole test suite on one processor, on two, and with each of the OpenMP
# runtime's variables a user may have set, one at a time: every test must
# pass whatever the processors and the caller's runtime variables.
#
#   tools/sweep_runtime_env.sh [-j JOBS] BUILD_DIR [SETTING]...
#
# A SETTING is NAME=value, or cpus:LIST for the processors (taskset -c
# LIST); without any, the list below. Prints one line per setting with the
# tests that failed (or "none"); the full ctest output of each is kept in a
# directory whose name it prints. Ends with 1 when any test failed.
set -uo pipefail

jobs=4
while getopts "j:" opt; do
  case $opt in
    j) jobs=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -lt 1 ]; then
  echo "usage: $0 [-j JOBS] BUILD_DIR [SETTING]..." >&2
  exit 2
fi
build=$(cd "$1" && pwd)
shift
settings=("$@")
if [ ${#settings[@]} = 0 ]; then
  # The first one and two processors the process may run on.
  first=$(awk '/^Cpus_allowed_list/ {
    n = split($2, ranges, ","); k = 0
    for (i = 1; i <= n && k < 2; ++i) {
      m = split(ranges[i], r, "-")
      for (c = r[1] + 0; c <= r[m] + 0 && k < 2; ++c) printf "%s%d", (k++ ? "," : ""), c
    }
  }' /proc/self/status)
  settings=("cpus:${first%%,*}" "cpus:$first"
    OMP_NUM_THREADS=1 OMP_NUM_THREADS=2 OMP_NUM_THREADS=64 OMP_NUM_THREADS=4,2
    OMP_THREAD_LIMIT=1 OMP_THREAD_LIMIT=2 KMP_DEVICE_THREAD_LIMIT=2
    OMP_WAIT_POLICY=active OMP_WAIT_POLICY=passive KMP_BLOCKTIME=infinite KMP_BLOCKTIME=0
    KMP_LIBRARY=serial KMP_LIBRARY=turnaround KMP_LIBRARY=throughput
    OMP_DYNAMIC=true KMP_DYNAMIC_MODE=load_balance OMP_MAX_ACTIVE_LEVELS=1 OMP_NESTED=true
    KMP_AFFINITY=disabled KMP_AFFINITY=compact KMP_AFFINITY=scatter
    OMP_PROC_BIND=true OMP_PROC_BIND=spread OMP_PLACES=cores OMP_PLACES=threads KMP_HW_SUBSET=1s
    KMP_TOPOLOGY_METHOD=flat OMP_STACKSIZE=16M KMP_STACKSIZE=2M OMP_SCHEDULE=dynamic
    OMP_DISPLAY_ENV=true KMP_SETTINGS=1 KMP_WARNINGS=0 OMP_TOOL=enabled)
fi
logs=$(mktemp -d /tmp/drelm-sweep-XXXXXX)
echo "ctest output in $logs"
failed=0
for s in "${settings[@]}"; do
  log="$logs/$(echo "$s" | tr '=,:/' '____').log"
  if [[ $s == cpus:* ]]; then
    taskset -c "${s#cpus:}" ctest --test-dir "$build" -j"$jobs" --no-tests=error >"$log" 2>&1
  else
    env "$s" ctest --test-dir "$build" -j"$jobs" --no-tests=error >"$log" 2>&1
  fi
  rc=$?
  bad=$(grep -E '^\s+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess aborted|Exception)' "$log" | sed 's/^ *[0-9]* - //' | tr '\n' ' ')
  if [ "$rc" != 0 ] && [ -z "$bad" ]; then bad="ctest ended with $rc, see $log"; fi
  [ -n "$bad" ] && failed=1
  echo "$s: ${bad:-none}"
done
exit "$failed"
