#!/usr/bin/env bash
# Runs every benchmark on one core and writes the measured tables and the
# plot into bench/: results.md, times.dat and times.png, and the same tables
# into bench/README.md between its "measured" markers.
#
#   bench/run_all.sh               configures and builds the bench preset's
#                                  benchmarks and programs into build/bench
#                                  (cmake, -j 6), then runs them
#   bench/run_all.sh BUILD_DIR     runs what is built there, building nothing
#
# Settings: CORE (default 9), the core that everything runs on (taskset);
# REPETITIONS (default 5) of each Google Benchmark in each of PROCESSES
# (default 3) runs of its binary, the median of the runs' medians taken, as
# one process can be slower than the next throughout; RUNS (default 3) of each
# whole-process job; DIVIDE_JOBS and POWER_JOBS in place of the jobs of
# divide_vs_bc.sh and power_vs_bc.sh; the input rate's SIZE (MB, default 10),
# INPUT_RUNS (default 3) and TIMEOUT (seconds per run, default 10); RAW, a
# folder to keep the raw output in (bench/report.py RAW ... redoes the
# tables from it).
#
# Fails (exit 1) when a result of GMP, bc or python3 differs from ours, or
# when multix does not end the input-rate run with error 62.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
core=${CORE:-9}
repetitions=${REPETITIONS:-5}
processes=${PROCESSES:-3}
runs=${RUNS:-3}

for tool in taskset bc python3 gnuplot; do
  command -v "$tool" >/dev/null || {
    echo "run_all.sh: $tool is needed (apt-get install util-linux bc python3 gnuplot-nox)" >&2
    exit 2
  }
done

if (($# == 0)); then
  build=$root/build/bench
  cmake --preset bench >/dev/null
  cmake --build --preset bench -j 6 --target multiply_bench operations_bench tune_thresholds divide_numbers arith_multix \
    arith_power power_gmp >/dev/null
else
  build=$(cd "$1" && pwd)
fi
for program in bench/multiply_bench bench/operations_bench bench/tune_thresholds bench/divide_numbers multix/multix \
  power/power bench/power_gmp; do
  [[ -x $build/$program ]] || { echo "run_all.sh: no $build/$program (build the bench preset)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pinned() { taskset -c "$core" "$@"; }
step() { echo "run_all.sh: $* ($(date -u +%H:%M:%S))" >&2; }

# The machine, for the tables' heading.
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
compiler="GCC $("$cxx" -dumpfullversion)"
"$cxx" --version | grep -q clang && compiler="clang $("$cxx" -dumpversion)"
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
cpu() { lscpu | sed -n "s/^$1: *//p"; }
hypervisor=$(cpu 'Hypervisor vendor')
version() { dpkg-query -W -f '${Version}' "$1" 2>/dev/null | sed 's/^[0-9]*://; s/[+-].*//' || echo unknown; }
commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)
[[ -z $(git status --porcelain -- arith console multix power 2>/dev/null) ]] || commit="$commit with uncommitted changes"
cat >"$work/machine.md" <<MACHINE
- Machine: $(cpu 'Model name') (family $(cpu 'CPU family'), model $(cpu 'Model'); $(nproc) cores${hypervisor:+, $hypervisor guest}), $(. /etc/os-release && echo "$PRETTY_NAME").
- Build: $compiler, CMake $build_type build of commit $commit.
- Peers: GMP $(version libgmp-dev), $(bc --version | head -n 1 | sed 's/^bc/GNU bc/'), Python $(python3 -c 'import platform; print(platform.python_version())'); Google Benchmark $(version libbenchmark-dev).
- Run: $(date -u '+%Y-%m-%d %H:%M UTC'), everything on one core (\`taskset -c $core\`), $repetitions repetitions of each Google Benchmark in each of $processes runs of its binary and $runs runs of each whole process (medians); load average $(cut -d ' ' -f 1 /proc/loadavg) on the machine's $(nproc) cores when the run began.
MACHINE

# The binary $1 run $processes times, into $2-1.json, $2-2.json, ...
google_benchmark() {
  local run
  for ((run = 1; run <= processes; ++run)); do
    pinned "$1" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
      --benchmark_min_time=0.2 --benchmark_enable_random_interleaving=true --benchmark_format=json >"$2-$run.json" \
      2>"$work/stderr" || {
      cat "$work/stderr" >&2
      echo "run_all.sh: $1 failed" >&2
      exit 1
    }
  done
}

step "MultiplyNumbers against GMP"
google_benchmark "$build/bench/multiply_bench" "$work/multiply"
step "AddNumbers, SubtractNumbers, CompareNumbers and DivideNumbers against GMP"
google_benchmark "$build/bench/operations_bench" "$work/operations"
step "the Karatsuba threshold"
pinned "$build/bench/tune_thresholds" >"$work/thresholds.txt"
cp arith/src/kernel/thresholds.h "$work/thresholds.h"
step "division as whole processes against bc and python3"
JOBS=${DIVIDE_JOBS:-} RUNS=$runs CSV=$work/divide.csv pinned bench/divide_vs_bc.sh "$build/bench/divide_numbers" >&2
step "power against bc, python3 and GMP"
JOBS=${POWER_JOBS:-} RUNS=$runs CSV=$work/power.csv pinned bench/power_vs_bc.sh "$build/power/power" \
  "$build/bench/power_gmp" >&2
step "the input rate of multix"
RUNS=${INPUT_RUNS:-3} CSV=$work/input.csv pinned bench/input_rate.sh "$build/multix/multix" >&2

step "the tables and the plot"
if [[ -n ${RAW:-} ]]; then mkdir -p "$RAW" && cp "$work"/* "$RAW"/; fi
python3 bench/report.py "$work" bench/results.md bench/times.dat bench/README.md
bench/plot_times.sh bench/times.dat bench/times.png >/dev/null
echo "run_all.sh: wrote $root/bench/results.md, $root/bench/times.png and $root/bench/times.dat," \
  "and the tables into $root/bench/README.md"
