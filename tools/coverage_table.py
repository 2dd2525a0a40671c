#!/usr/bin/env python3
"""Writes docs/coverage.md from the explorers' records (seedN.tsv, one per seed).

Each record starts with a line "#<TAB>seed N<TAB>game seconds<TAB>wall seconds<TAB>tutorial seconds",
then one line per item: kind, key, label, why it is never shown (empty when it can be), the game
seconds it was first reached (negative: not reached) and the moves that led there.
"""
import argparse
import sys


def clock(seconds):
    if seconds < 0:
        return "-"
    h, rest = divmod(int(seconds), 3600)
    m, s = divmod(rest, 60)
    return f"{h}:{m:02d}:{s:02d}"


def read(path):
    head, items = None, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if cells[0] == "#":
                head = {"seed": cells[1], "game": float(cells[2]), "wall": float(cells[3]), "tutorial": float(cells[4])}
            elif len(cells) >= 6:
                items.append({"kind": cells[0], "key": cells[1], "label": cells[2], "why": cells[3],
                              "at": float(cells[4]), "trail": cells[5]})
    return head, items


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--wall", type=float, default=0, help="real seconds of the whole run")
    ap.add_argument("--out", required=True)
    ap.add_argument("records", nargs="+")
    args = ap.parse_args()
    runs = [read(p) for p in args.records]
    runs = [(h, i) for h, i in runs if h]
    if not runs:
        sys.exit("no records")
    # The catalogue: every key any seed knows, in the first seed's order.
    order, rows = [], {}
    for _, items in runs:
        for it in items:
            if it["key"] not in rows:
                order.append(it["key"])
                rows[it["key"]] = it
    kinds = []
    for k in order:
        if rows[k]["kind"] not in kinds:
            kinds.append(rows[k]["kind"])
    at = [{it["key"]: it for it in items} for _, items in runs]
    seeds = [h["seed"] for h, _ in runs]

    def reached_by_all(key):
        return all(key in a and a[key]["at"] >= 0 for a in at)

    out = []
    out.append("# What a player reaches by tapping what is drawn\n")
    out.append("Written by `tools/explore.sh` (see docs/headless.md, \"Whole-game players\"): "
               "explorers start the shipped game from an empty folder, play the tutorial as the "
               "play-through does, then play on by what the screen shows, tapping what they have not "
               "tried yet, and close the app and come back later with the clock moved on "
               "(10, 2 and 5 hours away in turn). Times are game time from the new game "
               "(h:mm:ss); a dash: not reached in the run.\n")
    game = max(h["game"] for h, _ in runs)
    out.append(f"Seeds {', '.join(s.replace('seed ', '') for s in seeds)}: "
               + "; ".join(f"{h['seed']} played {h['game'] / 3600:.1f} game hours (the tutorial "
                           f"{clock(h['tutorial'])}) in {h['wall']:.0f} s" for h, _ in runs)
               + f". The whole run: {game / 3600:.1f} game hours a seed, {args.wall:.0f} s of real time "
               "(the seeds side by side).\n")
    out.append("## Counts\n")
    out.append("| kind | reachable | reached by every seed | " + " | ".join(seeds) + " |")
    out.append("|---|---|---|" + "---|" * len(seeds))
    for kind in kinds:
        keys = [k for k in order if rows[k]["kind"] == kind and not rows[k]["why"]]
        every = sum(1 for k in keys if reached_by_all(k))
        per = [str(sum(1 for k in keys if k in a and a[k]["at"] >= 0)) for a in at]
        out.append(f"| {kind} | {len(keys)} | {every} | " + " | ".join(per) + " |")
    out.append("")
    out.append("## Never shown by design\n")
    out.append("Not counted as reachable, and never as missed:\n")
    for k in order:
        if rows[k]["why"]:
            out.append(f"- {rows[k]['label']}: {rows[k]['why']}.")
    out.append("")
    out.append("## Reachable, not reached in this run\n")
    missed = [k for k in order if not rows[k]["why"] and not reached_by_all(k)]
    for k in missed:
        by = [h["seed"] for (h, _), a in zip(runs, at) if k not in a or a[k]["at"] < 0]
        out.append(f"- {rows[k]['label']} (not by {', '.join(by)})")
    if not missed:
        out.append("Nothing: every seed reached everything reachable.")
    out.append("")
    for kind in kinds:
        out.append(f"## {kind[0].upper() + kind[1:]}\n")
        out.append("| | " + " | ".join(seeds) + " | the moves that led there (first seed to reach it) |")
        out.append("|---|" + "---|" * len(seeds) + "---|")
        for k in order:
            row = rows[k]
            if row["kind"] != kind:
                continue
            if row["why"]:
                out.append(f"| {row['label']} | " + " | ".join("never shown" for _ in seeds) + f" | {row['why']} |")
                continue
            times = [clock(a[k]["at"]) if k in a else "-" for a in at]
            first = min((a[k] for a in at if k in a and a[k]["at"] >= 0), key=lambda it: it["at"], default=None)
            trail = first["trail"].replace("|", "/") if first else ""
            out.append(f"| {row['label']} | " + " | ".join(times) + f" | {trail} |")
        out.append("")
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
