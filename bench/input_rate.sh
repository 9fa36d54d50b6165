#!/usr/bin/env bash
# The rate at which multix takes a reply's bytes from redirected input: one
# line of SIZE MB (10^6 bytes, default 10) of digits with no carriage return
# or line feed, from a regular file and from a pipe, standard output to a
# file. The reply never ends, so the program ends with error 62 once the
# input does. Each run has a time-out of TIMEOUT seconds (default 10); a run
# that reaches it is stopped, and its rate is the bytes it had read by then
# (rchar of /proc/PID/io) over the time. Prints the median of RUNS runs
# (default 3) of each.
#
#   bench/input_rate.sh [path/to/multix]   (default build/bench/multix/multix)
#   SIZE=1 RUNS=5 TIMEOUT=30 CSV=out.csv bench/input_rate.sh
set -euo pipefail

multix=${1:-build/bench/multix/multix}
size=${SIZE:-10}
runs=${RUNS:-3}
limit=${TIMEOUT:-10}
[[ -x $multix ]] || { echo "no multix at $multix (build it, or pass its path)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bytes=$((size * 1000000))
head -c "$bytes" < <(yes 1234567890 | tr -d '\n') >"$work/line"
mkfifo "$work/fifo"

median() { printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

running() { [[ -e /proc/$1 ]] && [[ $(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) != Z ]]; }

# One run from $1 (file or pipe): prints "MB/s seconds status", status being
# the exit code or "timeout".
one_run() {
  local source=$1 pid feeder="" start end status read
  start=$EPOCHREALTIME
  if [[ $source == file ]]; then
    "$multix" <"$work/line" >"$work/out" &
    pid=$!
  else
    cat "$work/line" >"$work/fifo" &
    feeder=$!
    "$multix" <"$work/fifo" >"$work/out" &
    pid=$!
  fi
  local deadline
  deadline=$(echo "$start + $limit" | bc -l)
  while running "$pid" && (($(echo "$EPOCHREALTIME < $deadline" | bc -l))); do sleep 0.02; done
  if running "$pid"; then
    read=$(awk '$1 == "rchar:" { print $2 }' "/proc/$pid/io")
    end=$EPOCHREALTIME
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    status=timeout
  else
    end=$EPOCHREALTIME
    status=0
    wait "$pid" || status=$?
    read=$bytes
    if [[ $status != 255 ]] || ! tail -c 200 "$work/out" | grep -q 'Input past end of file'; then
      echo "input from a $source: multix ended with $status, not with the error 62 report" >&2
      exit 1
    fi
  fi
  if [[ -n $feeder ]]; then
    kill "$feeder" 2>/dev/null || true
    wait "$feeder" 2>/dev/null || true
  fi
  local seconds
  seconds=$(echo "$end - $start" | bc -l)
  echo "$(echo "$read / 1000000 / $seconds" | bc -l) $seconds $status"
}

if [[ -n ${CSV:-} ]]; then echo "source,megabytes,runs,timeout_s,median_mb_per_s,median_s,timed_out" >"$CSV"; fi
printf '%-8s %8s %12s %12s %s\n' source MB "MB/s" seconds "runs that reached the time-out"
for source in file pipe; do
  rates=() times=() late=0
  for ((i = 0; i < runs; i++)); do
    read -r rate seconds status < <(one_run "$source")
    [[ -n $rate ]] || exit 1
    rates+=("$rate") times+=("$seconds")
    [[ $status == timeout ]] && late=$((late + 1))
  done
  printf '%-8s %8d %12.2f %12.3f %d of %d (%ss)\n' "$source" "$size" "$(median "${rates[@]}")" "$(median "${times[@]}")" \
    "$late" "$runs" "$limit"
  if [[ -n ${CSV:-} ]]; then
    echo "$source,$size,$runs,$limit,$(median "${rates[@]}"),$(median "${times[@]}"),$late" >>"$CSV"
  fi
done
