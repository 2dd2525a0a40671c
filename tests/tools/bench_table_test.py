#!/usr/bin/env python3
"""The benchmark table's verdicts: a figure past its limit reads OVER, the
figures compared are medians where the runs were repeated, and a figure whose
reference did not run is not judged against anything else."""
import json
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import bench_table  # noqa: E402  (the table's own module, from tools/)


def run(name, ms, repetitions=None, label=""):
    """One benchmark's rows as the JSON has them: one iteration row, or the
    repetitions and their median aggregate."""
    row = {"name": name, "run_name": name, "run_type": "iteration", "real_time": ms, "cpu_time": ms,
           "time_unit": "ms", "label": label}
    if repetitions is None:
        return [row]
    rows = [dict(row, real_time=r, cpu_time=r, repetition_index=i) for i, r in enumerate(repetitions)]
    return rows + [dict(row, run_type="aggregate", aggregate_name="mean", real_time=sum(repetitions) / len(repetitions)),
                   dict(row, run_type="aggregate", aggregate_name="median", real_time=ms, cpu_time=ms)]


def table(*benchmarks):
    """The table's lines for one program's results: (benchmark, reference, ratio, limit, verdict)."""
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump({"context": {}, "benchmarks": [b for runs in benchmarks for b in runs]}, f)
    try:
        rows, _ = bench_table.load_results(f.name)
    finally:
        pathlib.Path(f.name).unlink()
    return [(line[1], line[4], line[6], line[7], line[8]) for line in bench_table.benchmark_lines("bench_x", rows)]


class Verdicts(unittest.TestCase):
    def test_a_figure_keeps_its_limit_up_to_it_and_is_over_past_it(self):
        # (benchmark, its time, its reference's time or None, the verdict)
        for name, ms, ref_ms, verdict in (
                ("BM_SaveToFile", 12.0, 10.0, "ok"),        # 1.2x, the limit itself
                ("BM_SaveToFile", 12.1, 10.0, "OVER"),
                ("BM_EncodeInMemory", 0.5, 1.0, "ok"),
                ("BM_EncodeInMemory", 0.51, 1.0, "OVER"),
                ("BM_RenderFrame", 6.0, None, "ok"),        # a time limit
                ("BM_RenderFrame", 6.01, None, "OVER"),
                ("BM_SomethingElse", 16.6, None, "ok"),     # one frame
                ("BM_SomethingElse", 16.8, None, "OVER")):
            with self.subTest(name=name, ms=ms):
                runs = [run(name, ms)]
                if ref_ms is not None:
                    runs.append(run(bench_table.REFERENCES[name][0], ref_ms))
                self.assertEqual(table(*runs)[0][4], verdict)
        # The whole-process rows (start-up, the load once) are held to 1.5x.
        for ms, ref_ms, verdict in ((15.0, 10.0, "ok"), (15.1, 10.0, "OVER"), (15.0, None, "-")):
            with self.subTest(process_ms=ms, ref_ms=ref_ms):
                self.assertEqual(bench_table.limit_cells_x(1.5, ms, ref_ms), ("1.5x", verdict))

    def test_repeated_runs_are_read_by_their_medians_figure_and_reference_alike(self):
        # The first run of each would read 1.1x (ok); the medians read 1.5x.
        lines = table(run("BM_SaveToFile", 15.0, repetitions=[11.0, 15.0, 16.0, 15.0, 14.0]),
                      run("BM_DurableWriteAndFolderSync", 10.0, repetitions=[10.0, 9.0, 10.0, 12.0, 10.0]))
        self.assertEqual(lines[0][2:], ("1.50x", "1.2x", "OVER"))

    def test_a_ratio_whose_reference_did_not_run_is_not_judged(self):
        # A 5 ms save is a third of a frame: held to a frame in place of its reference it would read ok.
        for reference in ([], [dict(run("BM_DurableWriteAndFolderSync", 4.0)[0], error_occurred=True,
                                    error_message="no folder")]):
            with self.subTest(reference=bool(reference)):
                name, ref_what, ratio, limit, verdict = table(run("BM_SaveToFile", 5.0), reference)[0]
                self.assertNotEqual(verdict, "ok")
                self.assertEqual(ratio, "-")
                self.assertIn("DurableWriteAndFolderSync", ref_what)

    def test_a_reference_named_by_its_label_is_the_one_read(self):
        lines = table(run("BM_Draw", 3.0, label="reference: BM_Plain"), run("BM_Plain", 2.0))
        self.assertEqual(lines[0][1:3], ("Plain", "1.50x"))


if __name__ == "__main__":
    unittest.main()
