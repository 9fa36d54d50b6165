#!/usr/bin/env bash
# Whole-process times of `power` against GNU bc and python3 running the same
# repeated multiplication (result = result * number once for every power
# beyond the first, the result printed at the end), against bc's `^` and
# python3's `**` with str(), and against power_gmp (mpz_pow_ui of the digit
# value, mpz_get_str, the point put back). Each job runs RUNS times (default
# 5) in each program; the median wall time of each is printed with the
# ratios. The results of every job must agree.
#
#   bench/power_vs_bc.sh [path/to/power [path/to/power_gmp]]
#       (default build/release/power/power and build/release/bench/power_gmp)
#   RUNS=9 JOBS="7^38000" CSV=out.csv bench/power_vs_bc.sh
set -euo pipefail

power=${1:-build/release/power/power}
gmp=${2:-$(dirname "$power")/../bench/power_gmp}
runs=${RUNS:-5}
jobs=${JOBS:-"7^38000 1.1^6000 1^16777215"}
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
[[ -x $power ]] || { echo "no power program at $power (build it, or pass its path)" >&2; exit 2; }
[[ -x $gmp ]] || { echo "no power_gmp program at $gmp (build it, or pass its path)" >&2; exit 2; }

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
printf '%-12s %9s %9s %9s %9s %9s %9s %9s %9s %9s\n' job "power s" "bc s" "python3 s" "bc ^ s" "py ** s" "gmp s" \
  "bc^/power" "**/power" "power/gmp"
for job in $jobs; do
  number=${job%^*}
  exponent=${job#*^}
  fraction=0
  integer=${number%%.*}
  [[ $number == *.* ]] && fraction=$((${#number} - ${#integer} - 1))
  # power reads "Number: " and "Power: ", each reply ended by a carriage return.
  printf '%s\r%s\r' "$number" "$exponent" >"$work/power.in"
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
  for program in power bc python bcpow pypow gmp; do
    times=()
    for ((i = 0; i < runs; i++)); do times+=("$(seconds "run_$program")"); done
    declare "median_$program=$(median "${times[@]}")"
    results[$program]=$(result_of "$program")
  done
  for program in bc python bcpow pypow gmp; do
    if [[ ${results[$program]} != "${results[power]}" ]]; then
      echo "$job: the result of $program differs from that of power" >&2
      exit 1
    fi
  done
  printf '%-12s %9.4f %9.4f %9.4f %9.4f %9.4f %9.4f %9.2f %9.2f %9.2f\n' "$job" "$median_power" "$median_bc" \
    "$median_python" "$median_bcpow" "$median_pypow" "$median_gmp" "$(echo "$median_bcpow / $median_power" | bc -l)" \
    "$(echo "$median_pypow / $median_power" | bc -l)" "$(echo "$median_power / $median_gmp" | bc -l)"
  if [[ -n ${CSV:-} ]]; then
    echo "$job,$median_power,$median_bc,$median_python,$median_bcpow,$median_pypow,$median_gmp" >>"$CSV"
  fi
done
