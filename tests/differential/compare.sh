#!/usr/bin/env bash
# Compares the library and the two programs of two versions of the project:
# each side is a commit (checked out in a worktree of its own under the work
# folder) or a source folder. Both sides build the same driver
# (differential.cpp, public interface only), run it on the same random
# inputs and must give the same outcomes: every text, error number and
# location, and every program's output bytes and exit code.
#
#   tests/differential/compare.sh [-b BLOCKS] [-r RUNS] [-s SEED] [-j JOBS] [-w DIR] BASE OTHER
#
#   -b  blocks of 100000 cases per operation (default 100: 10^7 cases)
#   -r  runs of each program (default 3000)
#   -s  the seed of the inputs (default 1)
#   -j  parallel jobs for the build and the runs (default 6)
#   -w  the work folder: worktrees, builds, outcomes (default /tmp/arith-differential)
#
# Exit status 0 when every outcome is the same, 1 when one differs (the
# first differing cases are printed), 2 when a side cannot be built or run.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
blocks=100 runs=3000 seed=1 jobs=6 work=/tmp/arith-differential
while getopts "b:r:s:j:w:" option; do
  case $option in
    b) blocks=$OPTARG ;;
    r) runs=$OPTARG ;;
    s) seed=$OPTARG ;;
    j) jobs=$OPTARG ;;
    w) work=$OPTARG ;;
    *) sed -n '2,19p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if (($# != 2)); then
  sed -n '2,19p' "$0" >&2
  exit 2
fi
mkdir -p "$work"
work=$(cd "$work" && pwd)
operations=(compare add subtract multiply divide running)
programs=(multix power)

# Sets `source`, `build` and `label` for a commit or a folder.
Resolve() {
  local side=$1
  if [[ -d $side && -f $side/CMakeLists.txt ]]; then
    source=$(cd "$side" && pwd)
    build=$work/build-folder-$(printf '%s' "$source" | md5sum | cut -c1-12)
    label="folder $source$(git -C "$source" rev-parse --short HEAD 2>/dev/null | sed 's/^/ at /')"
  else
    local hash
    hash=$(git -C "$here" rev-parse --verify --quiet "$side^{commit}") || {
      echo "not a commit or a source folder: $side" >&2
      exit 2
    }
    source=$work/src-${hash:0:12}
    build=$work/build-${hash:0:12}
    label="commit ${hash:0:12} ($side)"
    if [[ ! -d $source ]]; then
      git -C "$here" worktree add --detach --quiet "$source" "$hash" >&2
    fi
  fi
}

Build() {
  local log=$build.log
  {
    cmake -S "$here" -B "$build" -DARITH_SOURCE="$source" -DCMAKE_BUILD_TYPE=Release &&
      cmake --build "$build" -j"$jobs" --target differential arith_differential_programs
  } >"$log" 2>&1 || {
    echo "the build of $label failed; see $log" >&2
    tail -20 "$log" >&2
    exit 2
  }
}

# Runs `count` items (blocks or program runs) split over the jobs, the
# driver's lines in order into `out`; kept while newer than the driver.
RunSplit() {
  local out=$1 count=$2
  shift 2
  local binary fresh=1
  for binary in "$build/differential" $(cat "$build/programs.txt"); do
    [[ -s $out && $out -nt $binary ]] || fresh=0
  done
  if ((fresh)); then return; fi
  local part=$(((count + jobs - 1) / jobs)) pids=() first
  for ((first = 0; first < count; first += part)); do
    local end=$((first + part < count ? first + part : count))
    "$@" "$first" "$end" "$seed" >"$out.$first" &
    pids+=($!)
  done
  local failed=0
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  if ((failed)); then
    echo "the driver of $label failed on $out" >&2
    exit 2
  fi
  for ((first = 0; first < count; first += part)); do cat "$out.$first"; done >"$out"
  for ((first = 0; first < count; first += part)); do rm -f "$out.$first"; done
}

# Runs every operation and program of one side into its folder of outcomes.
RunSide() {
  outcomes=$build/outcomes-s$seed-b$blocks-r$runs$1
  mkdir -p "$outcomes"
  for operation in "${operations[@]}"; do
    RunSplit "$outcomes/$operation" "$blocks" "$build/differential" library "$operation"
  done
  local index=0
  while read -r path; do
    RunSplit "$outcomes/${programs[index]}" "$runs" "$build/differential" program "$path" "${programs[index]}"
    index=$((index + 1))
  done <"$build/programs.txt"
}

Resolve "$1"
baseSource=$source baseBuild=$build baseLabel=$label
Resolve "$2"
otherSource=$source otherBuild=$build otherLabel=$label
for side in base other; do
  eval "source=\$${side}Source build=\$${side}Build label=\$${side}Label"
  Build
done
started=$(date +%s)
for side in base other; do
  eval "source=\$${side}Source build=\$${side}Build label=\$${side}Label"
  # One build on both sides: its runs are made twice, which shows that the
  # outcomes do not depend on the run.
  if [[ $side == other && $otherBuild == "$baseBuild" ]]; then
    rm -rf "$build/outcomes-s$seed-b$blocks-r$runs-again"
    RunSide -again
  else
    RunSide ""
  fi
  eval "${side}Outcomes=\$outcomes"
done

echo "base:  $baseLabel"
echo "other: $otherLabel"
echo "seed $seed, $blocks blocks of 100000 cases per operation, $runs runs per program, $(($(date +%s) - started)) s"
different=0
for operation in "${operations[@]}"; do
  a=$baseOutcomes/$operation b=$otherOutcomes/$operation
  cases=$(awk '{n += $3} END {print n + 0}' "$a")
  census=$(awk '{for (i = 5; i <= NF; ++i) {split($i, kv, "="); n[kv[1]] += kv[2]; total += kv[2]}}
    END {printf "%d errors at %d locations:", total, length(n); for (k in n) printf " %s=%d", k, n[k]}' "$a" |
    sed 's/_at_/@/g')
  blocksDiffering=$(paste "$a" "$b" | awk -F'\t' '$1 != $2 {split($1, f, " "); print f[2]}')
  if [[ -z $blocksDiffering && $(wc -l <"$a") == $(wc -l <"$b") ]]; then
    echo "$operation: $cases cases, all the same ($census)"
    continue
  fi
  different=1
  echo "$operation: DIFFERENT in blocks $(echo $blocksDiffering) of $cases cases ($census)"
  # The first differing cases of the first differing blocks: the case, its
  # operands and both outcomes, each cut to a readable length.
  for block in $(echo "$blocksDiffering" | head -3); do
    paste <("$baseBuild/differential" library "$operation" "$block" $((block + 1)) "$seed" dump) \
      <("$otherBuild/differential" library "$operation" "$block" $((block + 1)) "$seed" dump | cut -f3) |
      awk -F'\t' '$3 != $4 {
        print "  case " $1 ": " substr($2, 1, 200) (length($2) > 200 ? "..." : "")
        print "    base:  " substr($3, 1, 200) (length($3) > 200 ? "..." : "")
        print "    other: " substr($4, 1, 200) (length($4) > 200 ? "..." : "")
        if (++shown == 3) exit
      }' || true
  done
done
for program in "${programs[@]}"; do
  a=$baseOutcomes/$program b=$otherOutcomes/$program
  codes=$(awk '{n[$4]++} END {for (k in n) printf " exit %s: %d,", k, n[k]}' "$a" | sed 's/,$//')
  runsDiffering=$(paste "$a" "$b" | awk '$3 != $7 || $4 != $8 {print $2}')
  if [[ -z $runsDiffering && $(wc -l <"$a") == $(wc -l <"$b") ]]; then
    echo "$program: $(wc -l <"$a") runs, all the same bytes and exit codes ($codes)"
    continue
  fi
  different=1
  echo "$program: DIFFERENT in runs $(echo $runsDiffering | cut -c1-200) of $(wc -l <"$a") runs"
  index=0
  for p in "${programs[@]}"; do
    [[ $p == "$program" ]] && break
    index=$((index + 1))
  done
  basePath=$(sed -n "$((index + 1))p" "$baseBuild/programs.txt")
  otherPath=$(sed -n "$((index + 1))p" "$otherBuild/programs.txt")
  for run in $(echo "$runsDiffering" | head -3); do
    "$baseBuild/differential" program "$basePath" "$program" "$run" $((run + 1)) "$seed" dump | cut -c1-600 | sed 's/^/< /' || true
    "$otherBuild/differential" program "$otherPath" "$program" "$run" $((run + 1)) "$seed" dump | cut -c1-600 | sed 's/^/> /' || true
  done
done
exit $different
