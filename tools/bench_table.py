#!/usr/bin/env python3
"""One table of every benchmark figure beside its reference and its limit.

Reads the Google Benchmark JSON output of the bench_* programs
(--benchmark_format=json) and prints, for each benchmark, its time, the time
of its reference, the ratio of the two, the limit it must keep and whether it
does: the save beside a durable write (write, fsync, rename, the folder's
fsync) of the same bytes, load, encoding and decoding beside a plain read of
the same bytes from the page cache, frames beside one fill of the whole screen
in memory (each held to 6 ms), a screenshot's PNG encode (10 ms), and every
other figure beside one frame at 60 fps (16.7 ms), the whole budget of a frame
on a phone. A benchmark may name its own reference with the label
"reference: BM_Other" (state.SetLabel). Some figures have a second line
without a limit beside another reference (the warm loop of the load beside the
parse alone, the save beside the write without the folder's fsync, encoding
and decoding beside the read from the disk itself).

Whole processes, run in turn with their references many times, medians
compared: the start-up data load once in a fresh process beside reading and
parsing the same files once in a fresh process (--data-once), and the first
title frame drawn beside a bare process linked with the game's own libraries
(--game, --bare). Peak memory while drawing: the README's screenshot run and
600 frames drawn on a late-game board (written by --gallery), each held to
36 MiB. docs/benchmarks.md says how to read the table.

    tools/bench_table.py [--skipped NAME=WHY ...] [--game PATH [--bare PATH] [--gallery PATH]]
                         [--data-once PATH] RESULT.json ...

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
    "BM_StartupDataLoad": ("BM_ReadAndPlainParseOfTheSameFiles", "read and plain parse of the same files, warm loop"),
    "BM_SaveToFile": ("BM_DurableWriteAndFolderSync", "write, fsync, rename, folder fsync"),
    "BM_LoadFromFile": ("BM_PlainRead", "plain read of the same bytes"),
    "BM_EncodeInMemory": ("BM_PlainRead", "plain read of the same bytes, page cache"),
    "BM_DecodeInMemory": ("BM_PlainRead", "plain read of the same bytes, page cache"),
}
# Benchmark -> a second reference, shown on a line of its own without a limit.
ALSO_BESIDE = {
    "BM_StartupDataLoad": ("BM_PlainParseOfTheSameBytes", "plain XML parse of the same bytes, warm loop"),
    "BM_SaveToFile": ("BM_DurableWrite", "write, fsync, rename (rename not durable)"),
    "BM_EncodeInMemory": ("BM_DiskRead", "read of the same bytes from the disk"),
    "BM_DecodeInMemory": ("BM_DiskRead", "read of the same bytes from the disk"),
}
# Plain operations: shown only as the reference of others.
REFERENCE_ONLY = ({ref for ref, _ in REFERENCES.values()} | {ref for ref, _ in ALSO_BESIDE.values()}
                  | {"BM_FullScreenFill"})

# Benchmark -> its limit: ("x", R) a ratio to its reference, ("ms", T) a time.
# Everything not named must fit in one frame; None: no limit.
LIMITS = {
    # The game loads once per process: its limit is on the fresh-process row (data_once).
    "BM_StartupDataLoad": None,
    "BM_SaveToFile": ("x", 1.2),
    "BM_LoadFromFile": None,
    "BM_EncodeInMemory": ("x", 0.5),
    "BM_DecodeInMemory": ("x", 1.0),
    "BM_WidgetsDemoFrame": ("ms", 6.0),
    "BM_BusyScreenFrame": ("ms", 6.0),
    "BM_WidgetsDemoFrameInBands": ("ms", 6.0),
    "BM_BusyScreenFrameInBands": ("ms", 6.0),
    "BM_RenderFrame": ("ms", 6.0),
    "BM_EncodeScreenshot": ("ms", 10.0),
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
        return limit_cells_x(value, real, ref_ms)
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
        # A benchmark that times itself is named with a suffix the table's
        # pairs do not carry.
        full = b.get("run_name", b["name"])
        name = full.removesuffix("/manual_time")
        # Its processor time is the whole round's, untimed part included.
        b["manual_time"] = name != full
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                aggregates[name] = b
            continue
        rows.setdefault(name, b)
    rows.update(aggregates)
    # Runs interleaved at random come out in the order they ended: the table
    # keeps the order the program declares its benchmarks in.
    order = lambda item: (item[1].get("family_index", 0), item[1].get("per_family_instance_index", 0))
    return dict(sorted(rows.items(), key=order)), data.get("context", {})


def times(row):
    scale = UNIT_MS.get(row.get("time_unit", "ns"), 1e-6)
    return row["real_time"] * scale, None if row.get("manual_time") else row["cpu_time"] * scale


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
        elif ref_name and (LIMITS.get(name, DEFAULT_LIMIT) or ("",))[0] == "x":
            # A ratio is only read against its own reference: held to a frame it would pass unseen.
            ref_what = "%s: %s" % (ref_name[3:] if ref_name.startswith("BM_") else ref_name,
                                   "failed" if ref_name in rows else "did not run")
            ref_ms = None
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


MEMORY_LIMIT_MIB = 36.0
# Whole processes are timed in turn, A B A B ..., this many pairs, and their
# medians compared: a spell of other work on the machine meets both.
PAIRS = 21


GNU_TIME = "/usr/bin/time"


def peak_rss_kib(command, cwd=None):
    """Peak resident memory of one run of command, in KiB; None when it fails.
    Read by GNU time where it is there: a child started from this process
    keeps this process's own peak as its start (the kernel carries the larger
    across exec), so a program smaller than Python would read as Python."""
    if os.access(GNU_TIME, os.X_OK):
        with tempfile.NamedTemporaryFile("r", prefix="catracks-bench-rss-") as out:
            try:
                done = subprocess.run([GNU_TIME, "-f", "%M", "-o", out.name] + command, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL, cwd=cwd)
            except OSError:
                return None
            figure = out.read().strip().splitlines()
        return int(figure[-1]) if done.returncode == 0 and figure and figure[-1].isdigit() else None
    try:
        proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=cwd)
    except OSError:
        return None
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        return None
    return usage.ru_maxrss  # KiB on Linux


def readme_script(readme):
    """The README's screenshot script, its shots made relative (written where
    the run stands), and the frames its command runs; None when not found."""
    try:
        with open(readme, encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return None
    begin = text.find("<<'SCRIPT'\n")
    end = text.find("\n    SCRIPT\n", begin)
    if begin < 0 or end < 0:
        return None
    body = text[text.index("\n", begin) + 1:end]
    script = "\n".join(line.strip().replace("/tmp/shots/", "shots/") for line in body.splitlines()) + "\n"
    after = text[end:]
    at = after.find("--frames ")
    frames = after[at + len("--frames "):].split()[0] if at >= 0 else "1400"
    return script, frames


def memory_lines(game, bare, gallery, readme):
    """Peak memory while drawing: the README's screenshot run, and 600 frames
    drawn on a late-game board; beside the libraries alone (the bare process)."""
    mib = lambda kib: "-" if kib is None else "%.1f MiB" % (kib / 1024)
    bare_kib = peak_rss_kib([bare]) if bare else None
    what = "bare process, the same libraries" if bare_kib else "-"
    limit = "<= %g MiB" % MEMORY_LIMIT_MIB

    def row(name, kib):
        if kib is None:
            return ("catracks", name, "-", "-", "failed to run", "-", "-", limit, "-")
        verdict = "ok" if kib / 1024 <= MEMORY_LIMIT_MIB else "OVER"
        return ("catracks", name, mib(kib), "-", what, mib(bare_kib), fmt_ratio(kib, bare_kib), limit, verdict)

    lines = []
    found = readme_script(readme)
    folder = tempfile.mkdtemp(prefix="catracks-bench-memory-")
    try:
        kib = None
        if found:
            script, frames = found
            with open(os.path.join(folder, "shots.txt"), "w", encoding="utf-8") as f:
                f.write(script)
            kib = peak_rss_kib([game, "--headless", "--frames", frames, "--data-dir", os.path.join(folder, "data"),
                                "--input", "shots.txt"], cwd=folder)
        lines.append(row("peak memory, the README's screenshot run", kib))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    folder = tempfile.mkdtemp(prefix="catracks-bench-memory-")
    try:
        kib = None
        data = os.path.join(folder, "data")
        if gallery and subprocess.run([gallery, "--save", "late", data], stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL).returncode == 0:
            with open(os.path.join(folder, "board.txt"), "w", encoding="utf-8") as f:
                # The title's tap opens the board; then Claim on the welcome back,
                # and closing the daily sign-in and the rating's ask leave the board.
                f.write("wait 20\ntap 360 640\nwait 90\ntap 230 420\nwait 60\ntap 646 955\nwait 60\ntap 610 810\n")
            kib = peak_rss_kib([game, "--headless", "--frames", "600", "--draw", "--data-dir", data, "--input",
                                "board.txt"], cwd=folder)
        lines.append(row("peak memory, 600 frames drawn, late-game board", kib))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return lines


def run_ms(command, prepare=None, from_stdout=False):
    """One run of command: its wall time in ms, or (from_stdout) the
    microseconds it prints, in ms; None when it fails."""
    args = prepare() if prepare else None
    try:
        start = time.perf_counter()
        done = subprocess.run(command + (args or []), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        wall = (time.perf_counter() - start) * 1000
    except OSError:
        return None
    if done.returncode != 0:
        return None
    if not from_stdout:
        return wall
    try:
        return float(done.stdout.split()[0]) / 1000
    except (IndexError, ValueError):
        return None


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def interleaved_ms(a, b, pairs=PAIRS, prepare_a=None, from_stdout=False, pause=0.0):
    """Medians of a and b run in turn (A B A B ...) after one warm-up of each;
    prepare_a gives a's extra arguments for each run; pause is the seconds of
    rest before each run. (None, None) when a run fails."""
    walls_a, walls_b = [], []
    for n in range(pairs + 1):
        time.sleep(pause)
        ta = run_ms(a, prepare=prepare_a, from_stdout=from_stdout)
        time.sleep(pause)
        tb = run_ms(b, from_stdout=from_stdout)
        if ta is None or tb is None:
            return None, None
        if n:
            walls_a.append(ta)
            walls_b.append(tb)
    return median(walls_a), median(walls_b)


def once_lines(data_once):
    """The start-up data load once in a fresh process, beside reading and
    parsing the same files once in a fresh process; each times itself."""
    ms, ref = interleaved_ms([data_once, "load"], [data_once, "parse"], from_stdout=True)
    name = "StartupDataLoad, once in a fresh process"
    if ms is None:
        return [("bench_data", name, "-", "-", "failed to run", "-", "-", "-", "-")]
    limit, verdict = limit_cells_x(1.5, ms, ref)
    return [("bench_data", name, fmt_ms(ms), "-", "read and plain parse of the same files, once, fresh process",
             fmt_ms(ref), fmt_ratio(ms, ref), limit, verdict)]


def limit_cells_x(value, real, ref_ms):
    if not ref_ms:
        return "%gx" % value, "-"
    return "%gx" % value, "ok" if real / ref_ms <= value else "OVER"


# A player's start does not follow another by a few milliseconds: the
# machine has rested, and memory the last run gave back is no longer at hand
# (here a virtual machine hands free memory back to its host, and a huge page
# found after a rest is cleared at host speed). Back-to-back runs cannot see
# that, so the row is also read after a rest before every run.
PAUSED_PAIRS = 11
PAUSE_S = 2.0


def startup_lines(game, bare):
    """From the process start to the first title frame drawn headless (no
    screenshot), the run then ending, beside a bare process linked with the
    game's own libraries; each run of the game in a new, empty private folder.
    Once back to back, once after a rest before every run."""
    folders = []

    def fresh():
        folders.append(tempfile.mkdtemp(prefix="catracks-bench-start-"))
        return ["--data-dir", folders[-1]]

    name = "start-up to the first title frame drawn"
    command = [game, "--headless", "--frames", "1", "--draw"]
    lines = []
    for label, pairs, pause in ((name, PAIRS, 0.0), (name + ", %gs rest before each run" % PAUSE_S, PAUSED_PAIRS, PAUSE_S)):
        ms = bare_ms = None
        try:
            if bare:
                ms, bare_ms = interleaved_ms(command, [bare], pairs=pairs, prepare_a=fresh, pause=pause)
        finally:
            for f in folders:
                shutil.rmtree(f, ignore_errors=True)
            folders.clear()
        if ms is None:
            lines.append(("catracks", label, "-", "-", "failed to run", "-", "-", "-", "-"))
            continue
        limit, verdict = limit_cells_x(1.5, ms, bare_ms)
        lines.append(("catracks", label, fmt_ms(ms), "-", "bare process, the game's own libraries", fmt_ms(bare_ms),
                      fmt_ratio(ms, bare_ms), limit, verdict))
    return lines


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
    parser.add_argument("--bare", help="a bare program with the game's own libraries, beside the start-up")
    parser.add_argument("--gallery", help="the gallery program, which writes the late-game save")
    parser.add_argument("--data-once", help="the data_once program: the start-up load in a fresh process")
    parser.add_argument("--readme", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "README.md"),
                        help="the README whose screenshot run is measured")
    args = parser.parse_args()
    # The memory runs stand in folders of their own.
    for name in ("game", "bare", "gallery", "data_once"):
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))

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
        if program == "bench_data" and args.data_once:
            lines += once_lines(args.data_once)
        lines += benchmark_lines(program, rows)
        cpus = context.get("num_cpus", cpus)
        if context.get("load_avg"):
            loads.append(context["load_avg"][0])
    if args.game:
        if os.access(args.game, os.X_OK):
            bare = args.bare if args.bare and os.access(args.bare, os.X_OK) else None
            lines += startup_lines(args.game, bare)
            lines += memory_lines(args.game, bare, args.gallery, args.readme)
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
