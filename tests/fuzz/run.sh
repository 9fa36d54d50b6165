#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for a bounded time, starting
# from the corpus kept in the repository. A finding fails the run and leaves
# its input in build/fuzz/findings/.
#   tests/fuzz/run.sh [seconds per target]   (default 30)
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-30}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null

findings=build/fuzz/findings
mkdir -p "$findings"
status=0
for target in build/fuzz/tests/fuzz/fuzz_*; do
  name=${target##*/fuzz_}
  work=$(mktemp -d)
  if "$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=4096 \
      -artifact_prefix="$findings/$name-" -print_final_stats=1 \
      "$work" "tests/fuzz/corpus/$name" >"build/fuzz/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$name.log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "fuzz $name: FINDING (see build/fuzz/$name.log)"
    tail -n 30 "build/fuzz/$name.log"
    status=1
  fi
  rm -rf "$work"
done
exit $status
