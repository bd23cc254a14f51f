#!/usr/bin/env bash
# Checks that plane groups with factors of closely spaced piles computed for
# the cap's movement are answered alike whatever the cases before them, and
# mirrored alike.
#
#   bench/plane_order.sh OUTDIR LABEL=DRELM [LABEL=DRELM ...]
#
# OUTDIR is that of tools/compare_completion.sh run with
# GEN_ARGS=--plane-factors and the same labels: its cases hold, beside each
# group's input, the group under three cases (drelm_capgen): its load in the
# other sense at a thousandth, its load, and its load mirrored. Every such
# input is run through each build on one thread, JOBS at a time (default 4),
# each for at most LIMIT seconds (default 300), into OUTDIR/order/LABEL.
# Then per build OUTDIR/order/LABEL.tsv, per run:
#   case unit alone second mirror after mirrored
# alone, second, mirror: the status codes of the group's own run and of
# cases 2 and 3 of the three-case run; after: "same" when case 2's cap
# displacement equals that of the group's own run as the second report
# prints it, else the largest difference relative to the largest component
# of its kind (the translations; the rotation against the larger of its own
# size and a thousandth of the translation per unit length, so that the
# round-off of a rotation that is nil does not count); mirrored: the same
# for case 3 against the mirror of case 2 (the settlement alike, the
# sideways movement and the rotation reversed), "n/a" for a group with no
# horizontal force and no moment (its mirror is itself). "-" where a case
# has no result.
set -u -o pipefail

if [ $# -lt 2 ]; then
  sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
out=$1
shift
jobs=${JOBS:-4}
limit=${LIMIT:-300}

# The cap displacements of the cases of a second report, one line per case:
# the case number and the three components.
displacements() {
  awk '/^LOAD CASE :/ {c = $4} f {print c, $1, $2, $3; f = 0} /^\* DISPLACEMENT OF PILE CAP AT ORIGIN \*/ {f = 1}' "$1"
}

# The status codes of the cases of a case status file, "case code" a line.
codes() {
  awk '/^LOAD CASE :/ {c = $4} /ANALYSIS DUE TO TOTAL LOAD/ {t = 1; next} t && /^ +[0-9]+ / {print c, $1; t = 0}' "$1"
}

# "same", or the largest relative difference of B from S x A (S the signs).
compare() {
  awk -v a="$1" -v b="$2" -v s="$3" 'BEGIN {
    if (a == "" || b == "") { print "-"; exit }
    split(a, x, " "); split(b, y, " "); split(s, g, " ")
    same = 1; t = 0; r = 0
    for (i = 1; i <= 3; ++i) { x[i] *= g[i]; if (x[i] != y[i]) same = 0 }
    if (same) { print "same"; exit }
    for (i = 1; i <= 2; ++i) t = (x[i] < 0 ? -x[i] : x[i]) > t ? (x[i] < 0 ? -x[i] : x[i]) : t
    r = x[3] < 0 ? -x[3] : x[3]
    if (r < 1e-3 * t) r = 1e-3 * t
    d = 0
    for (i = 1; i <= 3; ++i) {
      e = x[i] - y[i]; if (e < 0) e = -e
      m = i < 3 ? t : r
      q = m > 0 ? e / m : e
      if (q > d) d = q
    }
    printf "%.2e\n", d
  }'
}

run_one() {
  local label=$1 exe=$2 input=$3 name dir
  name=$(basename "$input" .three)
  dir=$out/order/$label/$name
  rm -rf "$dir"
  mkdir -p "$dir"
  OMP_NUM_THREADS=1 timeout "$limit" "$exe" "$input" --out "$dir" >/dev/null 2>&1
  local stem=${name%_*} unit=${name##*_} own=$out/runs/$label/$name
  local alone second mirror
  alone=$(codes "$own/$name.status" 2>/dev/null | awk '$1 == 1 {print $2}')
  second=$(codes "$dir/$name.status" 2>/dev/null | awk '$1 == 2 {print $2}')
  mirror=$(codes "$dir/$name.status" 2>/dev/null | awk '$1 == 3 {print $2}')
  local u1 u2 u3
  u1=$(displacements "$own/$name.report" 2>/dev/null | awk '$1 == 1 {print $2, $3, $4}')
  u2=$(displacements "$dir/$name.report" 2>/dev/null | awk '$1 == 2 {print $2, $3, $4}')
  u3=$(displacements "$dir/$name.report" 2>/dev/null | awk '$1 == 3 {print $2, $3, $4}')
  local mirrored
  if awk -F'\t' -v c="$stem" '$1 == c {
        h = $2; sub(/.* Hy/, "", h); sub(/ .*/, "", h); m = $2; sub(/.* Mz/, "", m); sub(/ .*/, "", m)
        exit !(h + 0 == 0 && m + 0 == 0) }' "$out/cases/cases.tsv"; then
    mirrored=n/a
  else
    mirrored=$(compare "$u2" "$u3" "1 -1 -1")
  fi
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$stem" "$unit" "${alone:--}" "${second:--}" "${mirror:--}" \
    "$(compare "$u1" "$u2" "1 1 1")" "$mirrored"
}
export -f run_one displacements codes compare
export out limit

mkdir -p "$out/order" || exit 1
for build in "$@"; do
  label=${build%%=*}
  exe=${build#*=}
  find "$out/cases" -name '*.three' | sort |
    xargs -P "$jobs" -I{} bash -c 'run_one "$0" "$1" "$2"' "$label" "$exe" {} | sort > "$out/order/$label.tsv"
  t=$out/order/$label.tsv
  echo "$label: runs $(wc -l < "$t");" \
       "case 2 as alone: same $(awk -F'\t' '$6 == "same"' "$t" | wc -l)," \
       "differ $(awk -F'\t' '$6 != "same" && $6 != "-"' "$t" | wc -l);" \
       "mirror: same $(awk -F'\t' '$7 == "same"' "$t" | wc -l)," \
       "within 1e-6 $(awk -F'\t' '$7 != "same" && $7 != "-" && $7 != "n/a" && $7 + 0 <= 1e-6' "$t" | wc -l)," \
       "beyond $(awk -F'\t' '$7 != "same" && $7 != "-" && $7 != "n/a" && $7 + 0 > 1e-6' "$t" | wc -l)," \
       "n/a $(awk -F'\t' '$7 == "n/a"' "$t" | wc -l);" \
       "status differs from alone $(awk -F'\t' '$3 != $4' "$t" | wc -l)"
done
