#!/usr/bin/env python3
"""Turns the raw output of bench/run_all.sh into the measured tables.

    bench/report.py WORK_DIR RESULTS_MD TIMES_DAT [README_MD]

WORK_DIR holds multiply-N.json and operations-N.json (Google Benchmark, the
medians of the repetitions of run N of the binary; the median over the runs
is taken; a lone multiply.json or operations.json counts as one run), divide.csv, power.csv and input.csv (the scripts' CSV
output), thresholds.txt (tune_thresholds), thresholds.h (the threshold in
use) and machine.md. Writes the tables
to RESULTS_MD, the plot's data to TIMES_DAT, and, when README_MD is given,
the same tables into it between its "measured" markers. Exits 1 when a
benchmark reported an error (such as a result that differs from GMP's) or a
figure is missing.
"""

import csv
import json
import pathlib
import re
import statistics
import sys

BEGIN = "<!-- measured: begin (written by bench/run_all.sh) -->"
END = "<!-- measured: end -->"


def fail(message):
    sys.exit(f"report.py: {message}")


def medians_of_run(path):
    """cpu_time in ns of every benchmark's median (or its one run), by run name."""
    data = json.loads(pathlib.Path(path).read_text())
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    result, single = {}, {}
    for entry in data["benchmarks"]:
        if entry.get("error_occurred"):
            fail(f"{path}: {entry['name']}: {entry.get('error_message', 'error')}")
        ns = entry["cpu_time"] * scale[entry.get("time_unit", "ns")]
        if entry.get("aggregate_name") == "median":
            result[entry["run_name"]] = ns
        elif entry.get("run_type") == "iteration":
            single[entry["run_name"]] = ns  # one repetition: no aggregates
    return {**single, **result}


def medians(work, stem):
    """The median over the runs of the binary of each benchmark's median."""
    paths = sorted(work.glob(f"{stem}-*.json")) or [work / f"{stem}.json"]
    runs = [medians_of_run(path) for path in paths]
    names = set().union(*runs)
    return {name: statistics.median(run[name] for run in runs if name in run) for name in names}


def get(table, name, path):
    if name not in table:
        fail(f"{path}: no median for {name} (did it fail?)")
    return table[name]


def duration(ns):
    """A time with three significant digits in a fitting unit."""
    for unit, size in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= size:
            return f"{ns / size:.3g} {unit}"
    return f"{ns:.3g} ns"


def ratio(ours, peer):
    value = ours / peer
    return f"{value:.2f}" if value < 10 else f"{value:.1f}" if value < 100 else f"{value:.0f}"


def rows(path):
    with open(path, newline="") as file:
        return list(csv.DictReader(file))


def main():
    if len(sys.argv) not in (4, 5):
        fail(__doc__.strip().splitlines()[2].strip())
    work = pathlib.Path(sys.argv[1])
    results_md, times_dat = pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    multiply_json, operations_json = work / "multiply-*.json", work / "operations-*.json"
    multiply, operations = medians(work, "multiply"), medians(work, "operations")
    out = []

    def table(header, lines):
        out.append("| " + " | ".join(header) + " |")
        out.append("|" + "|".join("---" if i == 0 else "---:" for i in range(len(header))) + "|")
        for line in lines:
            out.append("| " + " | ".join(line) + " |")
        out.append("")

    out.append((work / "machine.md").read_text().strip())
    out.append("")

    # Multiplication.
    shapes = [(1, 1), (10, 10), (100, 100), (255, 255), (1000, 1000), (4000, 4000), (16383, 16383),
              (32000, 1), (32000, 9), (30000, 255)]
    out.append("`MultiplyNumbers` against GMP's decimal round trip on the same random integers "
               "(`mpz_set_str` of both texts, `mpz_mul`, `mpz_get_str`), the median over the runs of the binary of the medians of the repetitions:")
    out.append("")
    lines, plot_multiply = [], []
    for a, b in shapes:
        ours = get(multiply, f"Multiply/{a}/{b}", multiply_json)
        gmp = get(multiply, f"GmpRoundTrip/{a}/{b}", multiply_json)
        lines.append([f"{a} x {b}", duration(ours), duration(gmp), ratio(ours, gmp)])
        if a == b:
            plot_multiply.append((a, ours, gmp))
    table(["digits", "MultiplyNumbers", "GMP round trip", "ratio"], lines)

    step = get(multiply, "PowerStep", multiply_json)
    loop = get(multiply, "PowerLoop", multiply_json)
    memcpy = get(multiply, "Memcpy32000", multiply_json)
    out.append("One step of a long power, a running result of 32000 digits times 7, against a memcpy of the "
               "same 32000 bytes:")
    out.append("")
    table(["step", "time", "/ memcpy"], [
        ["`MultiplyNumbers`, the result kept from call to call (as the power loop makes it)", duration(loop),
         f"{loop / memcpy:.1f}"],
        ["`MultiplyNumbers`, the same call repeated alone", duration(step), f"{step / memcpy:.1f}"],
        ["memcpy of 32000 bytes", duration(memcpy), "1"],
    ])

    # Addition, subtraction, comparison.
    lengths = [10, 100, 255, 1000, 4000, 32000]
    out.append("`AddNumbers` and `SubtractNumbers` (the difference negative) against GMP's round trip "
               "(`mpz_set_str` of both, `mpz_add` or `mpz_sub`, `mpz_get_str`); each operand has the "
               "number of digits shown, a fifth of them after the point, and GMP reads the same digits "
               "without the point:")
    out.append("")
    lines, plot_add = [], []
    for n in lengths:
        add = get(operations, f"Add/{n}", operations_json)
        add_gmp = get(operations, f"GmpAddRoundTrip/{n}", operations_json)
        sub = get(operations, f"Subtract/{n}", operations_json)
        sub_gmp = get(operations, f"GmpSubtractRoundTrip/{n}", operations_json)
        cmp = get(operations, f"Compare/{n}", operations_json)
        cmp_gmp = get(operations, f"GmpCompareRoundTrip/{n}", operations_json)
        lines.append([str(n), duration(add), duration(add_gmp), ratio(add, add_gmp), duration(sub), duration(sub_gmp),
                      ratio(sub, sub_gmp)])
        plot_add.append((n, add, add_gmp, sub, sub_gmp, cmp, cmp_gmp))
    table(["digits", "AddNumbers", "GMP", "ratio", "SubtractNumbers", "GMP", "ratio"], lines)

    out.append("`CompareNumbers` of two magnitudes that differ only in the last digit against GMP reading both "
               "(`mpz_set_str`) and `mpz_cmp`, and against memcmp of the same two texts:")
    out.append("")
    lines = []
    for n, _, _, _, _, c, g in plot_add:
        memcmp = get(operations, f"Memcmp/{n}", operations_json)
        lines.append([str(n), duration(c), duration(g), ratio(c, g), duration(memcmp), ratio(c, memcmp)])
    table(["digits", "CompareNumbers", "GMP", "ratio", "memcmp", "/ memcmp"], lines)

    # Division in process.
    divisions = [(20, 10, 10), (255, 100, 50), (1000, 500, 1000), (8000, 4000, 8000)]
    out.append("`DivideNumbers` of a negative dividend by a divisor, a fifth of the digits of each after the "
               "point, against GMP's round trip (`mpz_set_str` of both, the dividend times the power of ten "
               "that gives the quotient its places, `mpz_tdiv_q`, `mpz_get_str`):")
    out.append("")
    lines, plot_divide = [], []
    for d1, d2, p in divisions:
        ours = get(operations, f"Divide/{d1}/{d2}/{p}", operations_json)
        gmp = get(operations, f"GmpDivideRoundTrip/{d1}/{d2}/{p}", operations_json)
        lines.append([f"{d1} by {d2} to {p} places", duration(ours), duration(gmp), ratio(ours, gmp)])
        plot_divide.append((d1, ours, gmp))
    table(["digits", "DivideNumbers", "GMP round trip", "ratio"], lines)

    # Division as whole processes.
    out.append("Division as whole processes, wall time, median of the runs: the `divide_numbers` driver "
               "(reads the operands, calls `DivideNumbers`, prints the quotient) against GNU bc "
               "(`scale` = places) and python3's `decimal` (enough precision, rounding down, then quantized "
               "to the places); the three quotients agree:")
    out.append("")
    lines, plot_process = [], []
    for row in rows(work / "divide.csv"):
        ours, bc, py = float(row["ours_s"]), float(row["bc_s"]), float(row["python3_s"])
        lines.append([f"{row['dividend']} by {row['divisor']} to {row['places']} places", duration(ours * 1e9),
                      duration(bc * 1e9), duration(py * 1e9), ratio(bc, ours), ratio(py, ours)])
        plot_process.append((int(row["dividend"]), ours, bc, py))
    table(["digits", "ours", "bc", "python3", "bc / ours", "python3 / ours"], lines)

    # power.
    out.append("`power` with its replies from a file against GNU bc and python3 running the same repeated "
               "multiplication (result = result * number for every power beyond the first, printed at the "
               "end; bc with a scale that keeps 1.1^6000 exact, python3 with `int`, and `Decimal` for 1.1), "
               "against bc's `^` and python3's `**` with `str()` (the same scale and types), and against a "
               "GMP program (`mpz_pow_ui` of the digit value, `mpz_get_str`, the point put back), "
               "whole processes, wall time, median of the runs; the results agree:")
    out.append("")
    lines = []
    for row in rows(work / "power.csv"):
        ours, bc, py = float(row["power_s"]), float(row["bc_s"]), float(row["python3_s"])
        bc_pow, py_pow, gmp = float(row["bc_pow_s"]), float(row["python3_pow_s"]), float(row["gmp_s"])
        lines.append([row["job"], duration(ours * 1e9), duration(bc * 1e9), duration(py * 1e9),
                      duration(bc_pow * 1e9), duration(py_pow * 1e9), duration(gmp * 1e9), ratio(bc, ours),
                      ratio(py, ours), ratio(bc_pow, ours), ratio(py_pow, ours), ratio(ours, gmp)])
    table(["job", "power", "bc loop", "python3 loop", "bc `^`", "python3 `**`", "GMP", "bc loop / power",
           "python3 loop / power", "bc `^` / power", "python3 `**` / power", "power / GMP"], lines)

    # Input rate.
    input_rows = rows(work / "input.csv")
    first = input_rows[0]
    out.append(f"Redirected input: `multix` reading one line of {first['megabytes']} MB (a MB being 10^6 bytes) of digits "
               "with no carriage return, standard output to a file, until it ends with error 62; median of "
               f"{first['runs']} runs, each stopped after {first['timeout_s']} s (a stopped run counts the bytes "
               "it had read by then):")
    out.append("")
    table(["input", "MB/s", "time", "runs stopped"], [
        [f"from a {row['source']}", f"{float(row['median_mb_per_s']):.3g}", duration(float(row["median_s"]) * 1e9),
         f"{row['timed_out']} of {row['runs']}"] for row in input_rows])

    # Thresholds.
    tuner = (work / "thresholds.txt").read_text().rstrip()
    suggested = re.search(r"suggested karatsuba threshold: (\d+)", tuner)
    in_use = re.search(r"karatsuba = (\d+)", (work / "thresholds.h").read_text())
    if not suggested or not in_use:
        fail("no threshold in the tuner's output or in thresholds.h")
    suggestion = ("no size from which Karatsuba wins at every size measured" if suggested.group(1) == "0" else
                  f"Karatsuba wins at every size measured from {suggested.group(1)} limbs on")
    out.append(f"`tune_thresholds`, schoolbook against one level of Karatsuba for 8 to 160 limbs: {suggestion} "
               f"in this run; the threshold in use is {in_use.group(1)} limbs (`arith/src/kernel/thresholds.h`).")
    out.append("")
    out.append("<details><summary>its table</summary>")
    out.append("")
    out.append("```")
    out.append(tuner)
    out.append("```")
    out.append("")
    out.append("</details>")

    text = "\n".join(out).rstrip() + "\n"
    results_md.write_text("# Measured performance\n\nWritten by `bench/run_all.sh`; bench/README.md says how "
                          "the figures are measured.\n\n" + text)

    # The plot's data: one block per panel, blocks apart by two blank lines,
    # times in seconds.
    blocks = [
        ("multiply: digits ours gmp", [(n, o / 1e9, g / 1e9) for n, o, g in plot_multiply]),
        ("add: digits ours gmp", [(n, a / 1e9, ag / 1e9) for n, a, ag, *_ in plot_add]),
        ("subtract: digits ours gmp", [(n, s / 1e9, sg / 1e9) for n, _, _, s, sg, _, _ in plot_add]),
        ("compare: digits ours gmp", [(n, c / 1e9, cg / 1e9) for n, *_, c, cg in plot_add]),
        ("divide: dividend_digits ours gmp", [(n, o / 1e9, g / 1e9) for n, o, g in plot_divide]),
        ("divide_process: dividend_digits ours bc python3", plot_process),
    ]
    data = []
    for title, points in blocks:
        data.append(f"# {title}")
        data.extend(" ".join(f"{value:.6g}" for value in point) for point in points)
        data.append("\n")
    times_dat.write_text("\n".join(data))

    if len(sys.argv) == 5:
        readme = pathlib.Path(sys.argv[4])
        body = readme.read_text()
        if BEGIN not in body or END not in body:
            fail(f"{readme}: no measured markers")
        pattern = re.compile(re.escape(BEGIN) + ".*?" + re.escape(END), re.S)
        readme.write_text(pattern.sub(lambda _: BEGIN + "\n\n" + text + "\n" + END, body, count=1))


if __name__ == "__main__":
    main()
