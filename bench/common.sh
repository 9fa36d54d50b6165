# Sourced by the scripts that time whole processes against bc and python3:
# checks that both are there, sets $python to the interpreter itself (not a
# wrapper script in front of it) and $work to a directory removed at exit,
# and gives the wall time of one run and the median of several.

for tool in bc python3; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done
python=$(python3 -c 'import sys; print(sys.executable)')

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The wall time of one run of "$@" in seconds; standard output to $work/out.
seconds() {
  local start=$EPOCHREALTIME
  "$@" >"$work/out"
  local end=$EPOCHREALTIME
  echo "$end - $start" | bc -l
}

median() { printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
