#!/usr/bin/env bash
# Compares how builds complete the same random groups.
#
#   tools/compare_completion.sh OUTDIR SEED COUNT LABEL=DRELM [LABEL=DRELM ...]
#
# Generates COUNT groups of SEED (drelm_capgen, each in English and in SI)
# into OUTDIR/cases, runs every input through every build on one thread,
# JOBS at a time (default 4), each for at most LIMIT seconds (default 300),
# and writes per build OUTDIR/LABEL.tsv:
#   case unit status balance last seconds moved
# status: the code of the case's status line (T: the time limit, X: no
# status line); balance: the out-of-balance of the reported case ("-" when
# none is reported); last: L when the pass made a last attempt, B when the
# attempt's bound ended it, "-" otherwise; seconds: CPU time of the run;
# moved: the largest movement of a pile head reported, in pile lengths.
# Then OUTDIR/summary.txt: per build the cases complete in balance (status
# 1 within BALANCE, default 1E-6, of the load) and those of them whose heads
# moved more than a pile length, the groups whose English and SI runs
# differ in that, and per pair of builds the cases one completes in balance
# (within a pile length) and the other does not.
#
# With BASE=LABEL, the cases that BASE completes without a last attempt
# are compared report by report (results, report, summary, runtime log,
# status; the date and timing lines aside) with every other build, and the
# cases whose reports differ are listed. With REUSE=1 a build whose table
# is already in OUTDIR is not run again.
#
# GEN names drelm_capgen (default: build/bin/drelm_capgen beside this tool);
# GEN_ARGS goes before its arguments (--plane-factors: plane groups with
# factors of closely spaced piles computed for the cap's movement;
# --symmetric: the symmetric families of bench/symgen.h).
set -u -o pipefail

if [ $# -lt 4 ]; then
  sed -n '2,30p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
out=$1
seed=$2
count=$3
shift 3
here=$(cd "$(dirname "$0")/.." && pwd)
gen=${GEN:-$here/build/bin/drelm_capgen}
jobs=${JOBS:-4}
limit=${LIMIT:-300}
tol=${BALANCE:-1e-6}

mkdir -p "$out/cases" || exit 1
"$gen" ${GEN_ARGS:-} "$seed" "$count" "$out/cases" || { echo "compare_completion: generator failed" >&2; exit 1; }

# One run: LABEL DRELM INPUT -> a line of the table.
run_one() {
  local label=$1 exe=$2 input=$3
  local name unit dir stem
  name=$(basename "$input" .inp)
  unit=${name##*_}
  stem=${name%_*}
  dir=$out/runs/$label/$name
  rm -rf "$dir"
  mkdir -p "$dir"
  local start end code
  start=$(date +%s.%N)
  OMP_NUM_THREADS=1 /usr/bin/time -f '%U %S' -o "$dir/time" timeout "$limit" "$exe" "$input" --out "$dir" \
    > "$dir/host.out" 2>&1
  code=$?
  local status=X balance=- last=- seconds
  if [ "$code" -eq 124 ]; then
    status=T
  elif [ -s "$dir/$name.status" ]; then
    status=$(tail -n 1 "$dir/$name.status" | awk '{print $1}')
  fi
  local moved=-
  if [ -s "$dir/$name.report" ]; then
    balance=$("$gen" --judge "$out/cases/$stem.heads" "$dir/$name.report" "$unit")
    moved=$("$gen" --moved "$out/cases/$stem.heads" "$dir/$name.report" "$unit")
  fi
  if grep -q "LAST ATTEMPT ENDS" "$dir/$name.log" 2>/dev/null; then last=B
  elif grep -q "LAST ATTEMPT FROM" "$dir/$name.log" 2>/dev/null; then last=L; fi
  # The times are the file's last line: a run that exits non-zero (a case
  # solved in part) has a line before them that says so.
  seconds=$(tail -n 1 "$dir/time" 2>/dev/null | awk '{printf "%.2f", $1 + $2}')
  [ -n "$seconds" ] || seconds=$limit
  # Only the reports stay.
  find "$dir" -type f ! -name '*.status' ! -name '*.log' ! -name '*.report' ! -name '*.out' ! -name '*.sum' \
    ! -name time -delete
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$stem" "$unit" "$status" "$balance" "$last" "$seconds" "$moved"
}
export -f run_one
export out gen limit

labels=()
for build in "$@"; do
  label=${build%%=*}
  exe=${build#*=}
  labels+=("$label")
  [ "${REUSE:-0}" = 1 ] && [ -s "$out/$label.tsv" ] && continue
  find "$out/cases" -name '*.inp' | sort |
    xargs -P "$jobs" -I{} bash -c 'run_one "$0" "$1" "$2"' "$label" "$exe" {} | sort > "$out/$label.tsv"
done

# Complete in balance: status 1 and the reported case within the tolerance.
done_list() {
  awk -v tol="$tol" -F'\t' '$3 == "1" && $4 ~ /^[0-9.]+e[-+][0-9]+$/ && ($4 + 0) <= tol + 0 {print $1 "_" $2}' "$1"
}

# Of those, the heads moved at most a pile length.
within_list() {
  awk -v tol="$tol" -F'\t' '$3 == "1" && $4 ~ /^[0-9.]+e[-+][0-9]+$/ && ($4 + 0) <= tol + 0 &&
                             $7 ~ /^[0-9.e+-]+$/ && ($7 + 0) <= 1 {print $1 "_" $2}' "$1"
}

{
  echo "groups: $count (seed $seed), runs per build: $((2 * count)), balance within $tol"
  for label in "${labels[@]}"; do
    t=$out/$label.tsv
    ok=$(done_list "$t" | wc -l)
    unbalanced=$(awk -v tol="$tol" -F'\t' '($3 == "1" || $3 == "2") && !($4 ~ /^[0-9.]+e[-+][0-9]+$/ && ($4 + 0) <= tol + 0)' "$t" | wc -l)
    partial=$(awk -F'\t' '$3 == "2"' "$t" | wc -l)
    failed=$(awk -F'\t' '$3 != "1" && $3 != "2"' "$t" | wc -l)
    lastn=$(awk -F'\t' '$5 != "-"' "$t" | wc -l)
    bound=$(awk -F'\t' '$5 == "B"' "$t" | wc -l)
    cpu=$(awk -F'\t' '{s += $6} END {printf "%.0f", s}' "$t")
    # Groups whose English and SI runs differ in completing in balance.
    split=$(done_list "$t" | sed 's/_\(en\|si\)$//' | sort | uniq -c | awk '$1 == 1' | wc -l)
    beyond=$((ok - $(within_list "$t" | wc -l)))
    echo "$label: complete in balance $ok (beyond a pile length $beyond); partial $partial; other $failed;" \
         "reported out of balance $unbalanced; last attempts $lastn (bound $bound); CPU ${cpu} s;" \
         "groups split by units $split"
  done
  for a in "${labels[@]}"; do
    for b in "${labels[@]}"; do
      [ "$a" = "$b" ] && continue
      lost=$(comm -23 <(done_list "$out/$a.tsv" | sort) <(done_list "$out/$b.tsv" | sort))
      echo "complete in balance in $a, not in $b: $(printf '%s' "$lost" | grep -c .)"
      [ -n "$lost" ] && printf '  %s\n' $lost
      lost=$(comm -23 <(within_list "$out/$a.tsv" | sort) <(done_list "$out/$b.tsv" | sort))
      echo "complete in balance within a pile length in $a, not in balance in $b: $(printf '%s' "$lost" | grep -c .)"
      [ -n "$lost" ] && printf '  %s\n' $lost
    done
  done
  for label in "${labels[@]}"; do
    echo "groups split by units in $label:"
    done_list "$out/$label.tsv" | sed 's/_\(en\|si\)$//' | sort | uniq -c | awk '$1 == 1 {print "  " $2}' |
      while read -r g; do
        printf '  %s %s\n' "$g" "$(grep -P "^$g\t" "$out/$label.tsv" | awk -F'\t' '{printf "%s:%s/%s ", $2, $3, $4}')"
      done
  done
  if [ -n "${BASE:-}" ]; then
    for label in "${labels[@]}"; do
      [ "$label" = "$BASE" ] && continue
      same=0
      changed=()
      for c in $(awk -F'\t' '$5 == "-" && ($3 == "1" || $3 == "2") {print $1 "_" $2}' "$out/$BASE.tsv"); do
        differs=0
        for ext in out report sum log status; do
          cmp -s <(grep -v -E 'Date: .* Time: |Execution Time|Number Processors|processing' \
                     "$out/runs/$BASE/$c/$c.$ext" 2>/dev/null) \
                 <(grep -v -E 'Date: .* Time: |Execution Time|Number Processors|processing' \
                     "$out/runs/$label/$c/$c.$ext" 2>/dev/null) || differs=1
        done
        if [ $differs = 0 ]; then same=$((same + 1)); else changed+=("$c"); fi
      done
      echo "completed in $BASE without a last attempt, reports the same in $label: $same, changed: ${#changed[@]}"
      [ ${#changed[@]} -gt 0 ] && printf '  %s\n' "${changed[@]}"
    done
  fi
} > "$out/summary.txt"
cat "$out/summary.txt"
