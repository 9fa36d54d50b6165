#!/usr/bin/env bash
# Runs multiply_bench (median of REPETITIONS runs, default 5) and prints
# MultiplyNumbers against GMP's decimal round trip at every shape, and one
# step of a 32000-digit power against a memcpy of the same 32000 bytes.
#
#   bench/multiply_vs_gmp.sh [path/to/multiply_bench]   (default build/bench/bench/multiply_bench)
set -euo pipefail

binary=${1:-build/bench/bench/multiply_bench}
repetitions=${REPETITIONS:-5}
[[ -x $binary ]] || { echo "no benchmark at $binary (cmake --preset bench && cmake --build --preset bench)" >&2; exit 2; }

"$binary" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2 --benchmark_format=csv 2>/dev/null |
  awk -F, '
    $1 ~ /_median"$/ {
      name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
      ns[name] = $4 + 0   # cpu_time, in the unit of column 5 (ns)
    }
    END {
      printf "%-14s %14s %14s %10s\n", "digits", "Multiply ns", "GMP ns", "ratio"
      split("10/10 100/100 255/255 1000/1000 4000/4000 16383/16383 32000/1 32000/9 30000/255 1/1", shapes, " ")
      for (i = 1; i in shapes; ++i) {
        s = shapes[i]; a = ns["Multiply/" s]; g = ns["GmpRoundTrip/" s]
        label = s; sub("/", " x ", label)
        printf "%-14s %14.0f %14.0f %10.2f\n", label, a, g, a / g
      }
      printf "\n%-34s %10.1f ns\n", "1 x 1 (MultiplyOneByOne)", ns["MultiplyOneByOne"]
      printf "%-34s %10.0f ns\n", "one step, 32000 digits x 7", ns["PowerStep"]
      printf "%-34s %10.0f ns\n", "the same in the power loop", ns["PowerLoop"]
      printf "%-34s %10.0f ns\n", "memcpy of 32000 bytes", ns["Memcpy32000"]
      printf "%-34s %10.1f and %.1f\n", "step / memcpy (alone, in the loop)", ns["PowerStep"] / ns["Memcpy32000"], ns["PowerLoop"] / ns["Memcpy32000"]
    }'
