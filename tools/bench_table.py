#!/usr/bin/env python3
"""One table of every benchmark figure beside its reference and its limit.

Reads the Google Benchmark JSON output of the bench_* programs
(--benchmark_format=json) and prints, for each benchmark, its time, the time
of its reference, the ratio of the two, the limit it must keep and whether it
does: the start-up data load beside a plain XML parse of the same bytes, the
save beside a durable write (write, fsync, rename) of the same bytes, load
beside a plain read of them, encoding and decoding beside reading them from
the disk itself (the page cache dropped), frames beside one fill of
the whole screen in memory, and every other figure beside one frame at 60 fps
(16.7 ms), the whole budget of a frame on a phone. A benchmark may name its
own reference with the label "reference: BM_Other" (state.SetLabel). Some
figures have a second line without a limit beside another reference: the
load beside reading and parsing the same files, the save beside the durable
write with the folder's fsync, encoding and decoding beside the read from the
page cache.
Optionally measures the headless game's start-up (beside a bare process that
loads the same SDL libraries) and its peak memory. docs/benchmarks.md says
how to read the table.

    tools/bench_table.py [--skipped NAME=WHY ...] [--game PATH [--bare PATH]] RESULT.json ...

Standard library only.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

FRAME_MS = 1000.0 / 60.0
FRAME = "one frame at 60 fps"

# Benchmark -> (reference benchmark in the same program, what the reference is).
REFERENCES = {
    "BM_StartupDataLoad": ("BM_ReadAndPlainParseOfTheSameFiles", "read and plain parse of the same files"),
    "BM_SaveToFile": ("BM_DurableWriteAndFolderSync", "write, fsync, rename, folder fsync"),
    "BM_LoadFromFile": ("BM_PlainRead", "plain read of the same bytes"),
    "BM_EncodeInMemory": ("BM_DiskRead", "read of the same bytes from the disk"),
    "BM_DecodeInMemory": ("BM_DiskRead", "read of the same bytes from the disk"),
}
# Benchmark -> a second reference, shown on a line of its own without a limit.
ALSO_BESIDE = {
    "BM_StartupDataLoad": ("BM_PlainParseOfTheSameBytes", "plain XML parse of the same bytes"),
    "BM_SaveToFile": ("BM_DurableWrite", "write, fsync, rename (rename not durable)"),
    "BM_EncodeInMemory": ("BM_PlainRead", "plain read, from the page cache"),
    "BM_DecodeInMemory": ("BM_PlainRead", "plain read, from the page cache"),
}
# Plain operations: shown only as the reference of others.
REFERENCE_ONLY = ({ref for ref, _ in REFERENCES.values()} | {ref for ref, _ in ALSO_BESIDE.values()}
                  | {"BM_FullScreenFill"})

# Benchmark -> its limit: ("x", R) a ratio to its reference, ("ms", T) a time.
# Everything not named must fit in one frame; None: no limit.
LIMITS = {
    "BM_StartupDataLoad": ("x", 1.5),
    "BM_SaveToFile": ("x", 1.2),
    "BM_LoadFromFile": None,
    "BM_EncodeInMemory": ("x", 0.5),
    "BM_DecodeInMemory": ("x", 0.5),
    "BM_BusyScreenFrame": ("ms", 6.0),
    "BM_RaycastBusyScreen": ("ms", 0.1),
}
DEFAULT_LIMIT = ("ms", FRAME_MS)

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


def limit_cells(name, real, ref_ms):
    """The limit as text and whether the figure keeps it ("ok", "OVER" or "-")."""
    limit = LIMITS.get(name, DEFAULT_LIMIT)
    if limit is None or real is None:
        return "-", "-"
    kind, value = limit
    if kind == "x":
        if not ref_ms:
            return "%.1fx" % value, "-"
        return "%gx" % value, "ok" if real / ref_ms <= value else "OVER"
    return "<= " + fmt_ms(value), "ok" if real <= value else "OVER"


def load_results(path):
    """The benchmarks of one program: name -> row (the median over repetitions
    when there are any: a burst of other work on the machine moves a mean, not
    the median), and the machine it ran on."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if not text.strip():
        raise ValueError("no output")
    data = json.loads(text)
    rows = {}
    aggregates = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                aggregates[b["run_name"]] = b
            continue
        rows.setdefault(b.get("run_name", b["name"]), b)
    rows.update(aggregates)
    # Runs interleaved at random come out in the order they ended: the table
    # keeps the order the program declares its benchmarks in.
    order = lambda item: (item[1].get("family_index", 0), item[1].get("per_family_instance_index", 0))
    return dict(sorted(rows.items(), key=order)), data.get("context", {})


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
            lines.append((program, short, "-", "-", "failed: " + row.get("error_message", ""), "-", "-", "-", "-"))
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
        limit, verdict = limit_cells(name, real, ref_ms)
        lines.append((program, short, fmt_ms(real), fmt_ms(cpu), ref_what, fmt_ms(ref_ms), fmt_ratio(real, ref_ms),
                      limit, verdict))
        also_name, also_what = ALSO_BESIDE.get(name, (None, None))
        if also_name in rows and not rows[also_name].get("error_occurred"):
            also_ms = times(rows[also_name])[0]
            lines.append((program, short, fmt_ms(real), fmt_ms(cpu), also_what, fmt_ms(also_ms),
                          fmt_ratio(real, also_ms), "-", "-"))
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
        return [("catracks", "peak memory, headless, 120 frames", "-", "-", "failed to run", "-", "-", "-", "-")]
    mib = lambda kib: "-" if kib is None else "%.1f MiB" % (kib / 1024)
    ratio = fmt_ratio(run, start)
    return [("catracks", "peak memory, headless, 120 frames", mib(run), "-", "the same after 1 frame (start-up)",
             mib(start), ratio, "-", "-")]


def median_wall_ms(command, runs=9):
    """Median wall time of a command over several runs, in ms; None when a run fails."""
    walls = []
    for _ in range(runs):
        start = time.perf_counter()
        try:
            done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except OSError:
            return None
        if done.returncode != 0:
            return None
        walls.append((time.perf_counter() - start) * 1000)
    walls.sort()
    return walls[len(walls) // 2]


def startup_lines(game, bare):
    """From the process start to the first title frame drawn and captured headless (then the
    run ends), beside a bare process that loads the same SDL libraries and exits."""
    folder = tempfile.mkdtemp(prefix="catracks-bench-start-")
    try:
        shot = os.path.join(folder, "title.png")
        ms = median_wall_ms([game, "--headless", "--frames", "1", "--shot", shot, "--data-dir", folder])
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    bare_ms = median_wall_ms([bare]) if bare else None
    what = "bare process, same SDL libraries" if bare_ms else "-"
    if ms is None:
        return [("catracks", "start-up to the first title frame", "-", "-", "failed to run", "-", "-", "-", "-")]
    return [("catracks", "start-up to the first title frame", fmt_ms(ms), "-", what, fmt_ms(bare_ms),
             fmt_ratio(ms, bare_ms), "-", "-")]


def print_table(lines):
    header = ("program", "benchmark", "wall", "cpu", "reference", "ref wall", "ratio", "limit", "")
    widths = [max(len(str(line[i])) for line in [header] + lines) for i in range(len(header))]
    right = {2, 3, 5, 6, 7}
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
    parser.add_argument("--game", help="the catracks executable, for its start-up and peak memory")
    parser.add_argument("--bare", help="a bare program with the same SDL libraries, beside the start-up")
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
            lines += startup_lines(args.game, args.bare if args.bare and os.access(args.bare, os.X_OK) else None)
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
    print("ratio = wall time / reference wall time; limit: the ratio or the time the figure must keep"
          " (default: %s = %.1f ms); OVER marks a figure past it." % (FRAME, FRAME_MS))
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
