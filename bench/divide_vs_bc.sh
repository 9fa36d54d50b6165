#!/usr/bin/env bash
# Whole-process times of DivideNumbers (the divide_numbers driver) against
# GNU bc and python3's decimal module on the same division: a dividend
# of D1 digits by a divisor of D2 digits, a fifth of the digits of
# each after the point, truncated to P places. Each job runs RUNS times
# (default 3) in each program; the median wall time of each is printed with
# the ratios. The three quotients of every job must agree.
#
#   bench/divide_vs_bc.sh [path/to/divide_numbers]   (default build/bench/bench/divide_numbers)
#   RUNS=5 JOBS="1000/500/1000" CSV=out.csv bench/divide_vs_bc.sh
set -euo pipefail

driver=${1:-build/bench/bench/divide_numbers}
runs=${RUNS:-3}
jobs=${JOBS:-"20/10/10 255/100/50 1000/500/1000 8000/4000/8000 32765/32765/32765"}
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
[[ -x $driver ]] || { echo "no divide_numbers at $driver (cmake --build --preset bench)" >&2; exit 2; }

run_ours() { "$driver" <"$work/job.in"; }
run_bc() { BC_LINE_LENGTH=0 bc -q "$work/job.bc"; }
run_python() { "$python" "$work/job.py" <"$work/job.in"; }

# python3: enough precision for every digit of the quotient, truncated, then
# cut to the places.
cat >"$work/job.py" <<'PY'
import sys
from decimal import Decimal, localcontext, ROUND_DOWN, MAX_EMAX, MIN_EMIN
dividend, divisor, places = sys.stdin.read().split()
with localcontext() as context:
    context.prec = len(dividend) + len(divisor) + int(places) + 10
    context.rounding = ROUND_DOWN
    context.Emax, context.Emin = MAX_EMAX, MIN_EMIN
    quotient = (Decimal(dividend) / Decimal(divisor)).quantize(Decimal(1).scaleb(-int(places)))
print(format(quotient, "f"))
PY

if [[ -n ${CSV:-} ]]; then echo "dividend,divisor,places,ours_s,bc_s,python3_s" >"$CSV"; fi
printf '%-22s %10s %10s %10s %10s %12s\n' "digits, places" "ours s" "bc s" "python3 s" "bc/ours" "python3/ours"
for job in $jobs; do
  IFS=/ read -r d1 d2 places <<<"$job"
  # The operands: random digits from a fixed seed, the first of the dividend
  # above that of the divisor and the last of each not 0.
  "$python" - "$d1" "$d2" "$places" >"$work/job.in" <<'PY'
import random, sys
d1, d2, places = map(int, sys.argv[1:])
rng = random.Random(d1 * 100003 + d2)
def number(digits, first):
    text = [str(rng.randrange(10)) for _ in range(digits)]
    text[0] = str(first)
    if text[-1] == "0":
        text[-1] = "7"
    fraction = digits // 5
    return "".join(text[:digits - fraction]) + ("." + "".join(text[digits - fraction:]) if fraction else "")
print(number(d1, rng.randrange(5, 10)))
print(number(d2, rng.randrange(1, 5)))
print(places)
PY
  { sed -n '1p' "$work/job.in"; echo " / "; sed -n '2p' "$work/job.in"; } | tr -d '\n' >"$work/job.bc"
  printf 'scale = %s\n%s\nquit\n' "$places" "$(cat "$work/job.bc")" >"$work/job.bc"
  declare -A results=()
  for program in ours bc python; do
    times=()
    for ((i = 0; i < runs; i++)); do times+=("$(seconds "run_$program")"); done
    declare "median_$program=$(median "${times[@]}")"
    results[$program]=$(tr -d '\\\n' <"$work/out")
  done
  for program in bc python; do
    if [[ ${results[$program]} != "${results[ours]}" ]]; then
      echo "$job: the quotient of $program differs from DivideNumbers' (${results[$program]:0:40}... against ${results[ours]:0:40}...)" >&2
      exit 1
    fi
  done
  printf '%-22s %10.3f %10.3f %10.3f %10.2f %12.2f\n' "$d1 / $d2, $places" "$median_ours" "$median_bc" "$median_python" \
    "$(echo "$median_bc / $median_ours" | bc -l)" "$(echo "$median_python / $median_ours" | bc -l)"
  if [[ -n ${CSV:-} ]]; then echo "$d1,$d2,$places,$median_ours,$median_bc,$median_python" >>"$CSV"; fi
done
