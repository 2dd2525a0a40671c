#!/usr/bin/env python3
"""One table of every benchmark figure beside the reference it is read against.

Reads the Google Benchmark JSON output of the bench_* programs
(--benchmark_format=json) and prints, for each benchmark, its time, the time
of its reference and the ratio of the two: the start-up data load beside a
plain XML parse of the same bytes, save and load beside a plain write and
read of the same bytes, and every other figure beside one frame at 60 fps
(16.7 ms), the whole budget of a frame on a phone. A benchmark may name its
own reference with the label "reference: BM_Other" (state.SetLabel).
Optionally measures the peak memory of the headless game.

    tools/bench_table.py [--skipped NAME=WHY ...] [--game PATH] RESULT.json ...

Standard library only.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

FRAME_MS = 1000.0 / 60.0
FRAME = "one frame at 60 fps"

# Benchmark -> (reference benchmark in the same program, what the reference is).
REFERENCES = {
    "BM_StartupDataLoad": ("BM_PlainParseOfTheSameBytes", "plain XML parse of the same bytes"),
    "BM_SaveToFile": ("BM_PlainWrite", "plain write of the same bytes"),
    "BM_LoadFromFile": ("BM_PlainRead", "plain read of the same bytes"),
    "BM_EncodeInMemory": ("BM_PlainWrite", "plain write of the same bytes"),
    "BM_DecodeInMemory": ("BM_PlainRead", "plain read of the same bytes"),
}
# Plain operations: shown only as the reference of others.
REFERENCE_ONLY = {ref for ref, _ in REFERENCES.values()}

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}


def fmt_ms(ms):
    if ms is None:
        return "-"
    if ms >= 1000:
        return "%.2f s" % (ms / 1000)
    if ms >= 1:
        return "%.2f ms" % ms
    if ms >= 0.001:
        return "%.2f us" % (ms * 1000)
    return "%.0f ns" % (ms * 1e6)


def fmt_ratio(value, ref):
    if value is None or not ref:
        return "-"
    r = value / ref
    if r >= 100:
        return "%.0fx" % r
    if r >= 1:
        return "%.2fx" % r
    if r >= 0.001:
        return "%.3fx" % r
    return "<0.001x"


def load_results(path):
    """The benchmarks of one program: name -> row (means over repetitions when
    there are any), and the machine it ran on."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if not text.strip():
        raise ValueError("no output")
    data = json.loads(text)
    rows = {}
    aggregates = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "mean":
                aggregates[b["run_name"]] = b
            continue
        rows.setdefault(b.get("run_name", b["name"]), b)
    rows.update(aggregates)
    return rows, data.get("context", {})


def times(row):
    scale = UNIT_MS.get(row.get("time_unit", "ns"), 1e-6)
    return row["real_time"] * scale, row["cpu_time"] * scale


def benchmark_lines(program, rows):
    lines = []
    for name, row in rows.items():
        if name in REFERENCE_ONLY:
            continue
        short = name[3:] if name.startswith("BM_") else name
        if row.get("error_occurred"):
            lines.append((program, short, "-", "-", "failed: " + row.get("error_message", ""), "-", "-"))
            continue
        real, cpu = times(row)
        label = row.get("label", "")
        ref_name, ref_what = REFERENCES.get(name, (None, None))
        if label.startswith("reference: "):
            ref_name = label[len("reference: "):].strip()
            ref_what = ref_name[3:] if ref_name.startswith("BM_") else ref_name
        if ref_name and ref_name in rows and not rows[ref_name].get("error_occurred"):
            ref_ms = times(rows[ref_name])[0]
        else:
            ref_name, ref_what, ref_ms = None, FRAME, FRAME_MS
        lines.append((program, short, fmt_ms(real), fmt_ms(cpu), ref_what, fmt_ms(ref_ms), fmt_ratio(real, ref_ms)))
    return lines


def peak_rss_kib(command):
    """Peak resident memory of one run of command, in KiB; None when it fails."""
    try:
        proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    except OSError:
        return None
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        return None
    return usage.ru_maxrss  # KiB on Linux


def memory_lines(game):
    """The headless game's peak memory after 120 frames, beside its start-up alone (one frame)."""
    figures = {}
    for frames in (1, 120):
        folder = tempfile.mkdtemp(prefix="catracks-bench-memory-")
        try:
            figures[frames] = peak_rss_kib([game, "--headless", "--frames", str(frames), "--data-dir", folder])
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    start, run = figures[1], figures[120]
    if run is None:
        return [("catracks", "peak memory, headless, 120 frames", "-", "-", "failed to run", "-", "-")]
    mib = lambda kib: "-" if kib is None else "%.1f MiB" % (kib / 1024)
    ratio = fmt_ratio(run, start)
    return [("catracks", "peak memory, headless, 120 frames", mib(run), "-", "the same after 1 frame (start-up)",
             mib(start), ratio)]


def print_table(lines):
    header = ("program", "benchmark", "wall", "cpu", "reference", "ref wall", "ratio")
    widths = [max(len(str(line[i])) for line in [header] + lines) for i in range(len(header))]
    right = {2, 3, 5, 6}
    for n, line in enumerate([header] + lines):
        cells = [str(c).rjust(w) if i in right else str(c).ljust(w) for i, (c, w) in enumerate(zip(line, widths))]
        print("  ".join(cells).rstrip())
        if n == 0:
            print("  ".join("-" * w for w in widths))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("results", nargs="*", help="JSON output of one bench_* program each")
    parser.add_argument("--skipped", action="append", default=[], metavar="NAME=WHY",
                        help="a program that did not run, and why")
    parser.add_argument("--game", help="the catracks executable, for its peak memory")
    args = parser.parse_args()

    lines = []
    notes = []
    loads = []
    cpus = None
    for path in args.results:
        program = os.path.splitext(os.path.basename(path))[0]
        try:
            rows, context = load_results(path)
        except (OSError, ValueError) as e:
            notes.append("%s: no results (%s)" % (program, e))
            continue
        lines += benchmark_lines(program, rows)
        cpus = context.get("num_cpus", cpus)
        if context.get("load_avg"):
            loads.append(context["load_avg"][0])
    if args.game:
        if os.access(args.game, os.X_OK):
            lines += memory_lines(args.game)
        else:
            notes.append("catracks: not built, no memory figure")
    for item in args.skipped:
        name, _, why = item.partition("=")
        notes.append("%s: skipped, %s" % (name, why or "not built"))

    if lines:
        print_table(lines)
    else:
        print("no benchmark results")
    print()
    print("ratio = wall time / reference wall time; %s = %.1f ms." % (FRAME, FRAME_MS))
    if cpus and loads:
        note = "machine: %s CPUs, load average %.1f to %.1f while measuring" % (cpus, min(loads), max(loads))
        if max(loads) > cpus / 2:
            note += " (busy: the figures are noisy)"
        print(note)
    for note in notes:
        print("note: " + note)
    return 0 if lines else 1


if __name__ == "__main__":
    sys.exit(main())
