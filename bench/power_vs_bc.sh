#!/usr/bin/env bash
# Whole-process times of `power` against GNU bc and python3 running the same
# repeated multiplication (result = result * number once for every power
# beyond the first, the result printed at the end), against bc's `^` and
# python3's `**` with str(), and against power_gmp (mpz_pow_ui of the digit
# value, mpz_get_str, the point put back). Each job runs RUNS times (default
# 5) in each program; the median wall time of each is printed with the
# ratios. The results of every job must agree.
#
# A number in another written form (two points, a point at the end) goes to
# the others as the value that power multiplies, MultiplyNumbers(number, 1)
# as multix prints it. A job that power ends with an error at the length
# limit (2^1e30) goes to the others as the largest power that power can
# print, found by bisection, which is the work power does before its error;
# the loops of bc and python3 are left out of such jobs and of those over
# LOOPS_UP_TO passes (default 40000), shown as "-".
#
#   bench/power_vs_bc.sh [path/to/power [path/to/power_gmp]]
#       (default build/release/power/power and build/release/bench/power_gmp)
#   RUNS=9 JOBS="7^38000" CSV=out.csv bench/power_vs_bc.sh
set -euo pipefail

power=${1:-build/release/power/power}
gmp=${2:-$(dirname "$power")/../bench/power_gmp}
runs=${RUNS:-5}
jobs=${JOBS:-"7^38000 1.1^6000 1^16777215 0..1^1e30 ..5^1e30 1..^32765 1.2.3^1e30 2^1e30 001000000000000001.00^2183 10057586249628395^2047"}
loopsUpTo=${LOOPS_UP_TO:-40000}
multix=${MULTIX:-$(dirname "$power")/../multix/multix}
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
[[ -x $power ]] || { echo "no power program at $power (build it, or pass its path)" >&2; exit 2; }
[[ -x $gmp ]] || { echo "no power_gmp program at $gmp (build it, or pass its path)" >&2; exit 2; }
[[ -x $multix ]] || { echo "no multix program at $multix (build it, or set MULTIX)" >&2; exit 2; }

# The last line power prints for NUMBER ^ POWER.
power_says() { printf '%s\r%s\r' "$1" "$2" | "$power" | tail -n 1 | tr -d '\r'; }
fails() { [[ $(power_says "$1" "$2") == *" at address "* ]]; }

run_power() { "$power" <"$work/power.in"; }
run_bc() { BC_LINE_LENGTH=0 bc -q "$work/job.bc"; }
run_python() { "$python" "$work/job.py"; }
run_bcpow() { BC_LINE_LENGTH=0 bc -q "$work/pow.bc"; }
run_pypow() { "$python" "$work/pow.py"; }
run_gmp() { "$gmp" "$number" "$exponent"; }

# The result as each program prints it, reduced to the number itself.
result_of() {
  case $1 in
    power) tail -n 1 "$work/out" | tr -d '\r' ;;
    *) tr -d '\\\n' <"$work/out" ;;
  esac
}

if [[ -n ${CSV:-} ]]; then echo "job,power_s,bc_s,python3_s,bc_pow_s,python3_pow_s,gmp_s" >"$CSV"; fi
printf '%-28s %9s %9s %9s %9s %9s %9s %9s %9s %9s\n' job "power s" "bc s" "python3 s" "bc ^ s" "py ** s" "gmp s" \
  "bc^/power" "**/power" "power/gmp"
for job in $jobs; do
  written=${job%^*}
  asked=${job#*^}
  # power reads "Number: " and "Power: ", each reply ended by a carriage return.
  printf '%s\r%s\r' "$written" "$asked" >"$work/power.in"
  number=$(printf '%s\r1\r' "$written" | "$multix" | tail -n 1 | tr -d '\r')
  exponent=$asked
  failing=0
  if fails "$written" "$asked"; then
    failing=1
    low=1 high=200000
    while ((high - low > 1)); do
      middle=$(((low + high) / 2))
      if fails "$written" "$middle"; then high=$middle; else low=$middle; fi
    done
    exponent=$low
  fi
  loops=1
  if ((failing)) || [[ $exponent == *[!0-9]* ]] || ((exponent > loopsUpTo)); then loops=0; fi
  fraction=0
  integer=${number%%.*}
  [[ $number == *.* ]] && fraction=$((${#number} - ${#integer} - 1))
  # bc keeps every fraction digit while the scale allows all of them.
  cat >"$work/job.bc" <<BC
scale = $((fraction * exponent))
n = $number
r = n
for (i = 2; i <= $exponent; i++) r = r * n
r
quit
BC
  if ((fraction > 0)); then
    make="from decimal import Decimal, getcontext; getcontext().prec = $(( (${#number} + 1) * exponent + 10 )); n = Decimal('$number')"
  else
    make="n = $number"
  fi
  cat >"$work/pow.bc" <<BC
scale = $((fraction * exponent))
$number ^ $exponent
quit
BC
  cat >"$work/pow.py" <<PY
import sys
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)
$make
print(str(n ** $exponent))
PY
  cat >"$work/job.py" <<PY
import sys
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)
$make
r = n
for _ in range($exponent - 1):
    r = r * n
print(r)
PY
  declare -A results=()
  programs="power bcpow pypow gmp"
  ((loops)) && programs="power bc python bcpow pypow gmp"
  median_bc=nan median_python=nan
  for program in $programs; do
    times=()
    for ((i = 0; i < runs; i++)); do times+=("$(seconds "run_$program")"); done
    declare "median_$program=$(median "${times[@]}")"
    results[$program]=$(result_of "$program")
  done
  for program in $programs; do
    if ((!failing)) && [[ ${results[$program]} != "${results[power]}" ]]; then
      echo "$job: the result of $program differs from that of power" >&2
      exit 1
    fi
  done
  printf '%-28s %9.4f %9.4f %9.4f %9.4f %9.4f %9.4f %9.2f %9.2f %9.2f\n' "$job" "$median_power" "$median_bc" \
    "$median_python" "$median_bcpow" "$median_pypow" "$median_gmp" "$(echo "$median_bcpow / $median_power" | bc -l)" \
    "$(echo "$median_pypow / $median_power" | bc -l)" "$(echo "$median_power / $median_gmp" | bc -l)"
  if [[ -n ${CSV:-} ]]; then
    echo "$job,$median_power,$median_bc,$median_python,$median_bcpow,$median_pypow,$median_gmp" >>"$CSV"
  fi
done
