#!/usr/bin/env bash
# Draws the measured times against the number of digits, ours beside GMP's
# round trip (in process) and beside bc and python3 (whole processes), as a
# PNG, from the data file that bench/report.py writes. Needs gnuplot
# (apt-get install gnuplot-nox).
#
#   bench/plot_times.sh [times.dat] [times.png]   (default bench/times.dat, bench/times.png)
set -euo pipefail

data=${1:-bench/times.dat}
png=${2:-bench/times.png}
command -v gnuplot >/dev/null || { echo "gnuplot is needed (apt-get install gnuplot-nox)" >&2; exit 2; }
[[ -r $data ]] || { echo "no data at $data (bench/run_all.sh writes it)" >&2; exit 2; }

gnuplot <<GNUPLOT
set terminal pngcairo size 1400,1000 font "DejaVu Sans,11" linewidth 1.5
set output "$png"
set multiplot layout 2,2 title "Time against the number of digits (log scales; lower is faster)" font ",14"
set logscale xy
set autoscale fix
set offsets graph 0.04, graph 0.04, graph 0.08, graph 0.08
set format y "10^{%L}"
set grid xtics ytics mxtics mytics lc rgb "#dddddd"
set key top left box opaque
set ylabel "seconds per call"
ours = "lw 2 pt 7 ps 1.2 lc rgb '#1f77b4'"
gmp = "lw 2 pt 5 ps 1.2 dt 2 lc rgb '#d62728'"

set title "MultiplyNumbers, n x n digits"
set xlabel "digits of each operand"
plot "$data" index 0 using 1:2 with linespoints @ours title "MultiplyNumbers", \
     "" index 0 using 1:3 with linespoints @gmp title "GMP round trip"

set title "AddNumbers, SubtractNumbers and CompareNumbers, n digits each"
plot "$data" index 1 using 1:2 with linespoints lw 2 pt 7 ps 1.2 lc rgb '#1f77b4' title "AddNumbers", \
     "" index 1 using 1:3 with linespoints lw 2 pt 7 ps 1.2 dt 2 lc rgb '#d62728' title "GMP add", \
     "" index 2 using 1:2 with linespoints lw 2 pt 9 ps 1.2 lc rgb '#17becf' title "SubtractNumbers", \
     "" index 2 using 1:3 with linespoints lw 2 pt 9 ps 1.2 dt 2 lc rgb '#ff7f0e' title "GMP subtract", \
     "" index 3 using 1:2 with linespoints lw 2 pt 13 ps 1.2 lc rgb '#2ca02c' title "CompareNumbers", \
     "" index 3 using 1:3 with linespoints lw 2 pt 13 ps 1.2 dt 2 lc rgb '#9467bd' title "GMP compare"

set title "DivideNumbers in process"
set xlabel "digits of the dividend (20/10 to 10 places, 255/100 to 50, 1000/500 to 1000, 8000/4000 to 8000)"
plot "$data" index 4 using 1:2 with linespoints @ours title "DivideNumbers", \
     "" index 4 using 1:3 with linespoints @gmp title "GMP round trip"

set title "Division as whole processes"
set xlabel "digits of the dividend (the same, and 32765/32765 to 32765 places)"
# Room above the curves for the key.
set offsets graph 0.04, graph 0.04, graph 0.45, graph 0.08
set ylabel "seconds per process"
plot "$data" index 5 using 1:2 with linespoints @ours title "divide\\\\_numbers (DivideNumbers)", \
     "" index 5 using 1:3 with linespoints lw 2 pt 5 ps 1.2 dt 2 lc rgb '#ff7f0e' title "GNU bc", \
     "" index 5 using 1:4 with linespoints lw 2 pt 9 ps 1.2 dt 3 lc rgb '#2ca02c' title "python3 decimal"
unset multiplot
GNUPLOT
echo "$png"
