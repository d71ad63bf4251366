#!/usr/bin/env python3
"""Whole headless races of every match of the game data, many seeds each, on 8 and on 20 bikes, with
the computer driver on every bike, several races side by side. For each match and bike count it
prints how many races ended (the player's bike finished or was knocked out, the report was written),
and per race the resets, drops back onto the road, stuck spells, falls (drops off the ground of more
than 3 s) and reset loops of all racers together, with the longest drop of any racer.

    bench/race/race_sweep.py VANTOR [--seeds N] [--racers 8,20] [--matches 101,102] [--jobs J]

The matches are those of the game data next to the executable (build/assets/GameData.bytes for
build/app/vantor) unless named. A race that does not end within the game's frame limit counts as
not ended; its figures still count.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

LINE = re.compile(r"^ +\d+\. .* resets (\d+)  wrong way \d+  drops (\d+)  stuck (\d+)  falls (\d+)  "
                  r"air ([\d.]+) s  loops (\d+)$", re.M)


def matches_of(vantor):
    db = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(vantor))), "assets", "GameData.bytes")
    with sqlite3.connect(f"file:{db}?mode=ro", uri=True) as c:
        return [row[0] for row in c.execute("SELECT ID FROM Match ORDER BY ID")]


def race(vantor, match, seed, racers, work):
    data = tempfile.mkdtemp(dir=work)
    try:
        proc = subprocess.run([vantor, "--headless", "--ai-player", "--match", str(match), "--seed", str(seed),
                               "--racers", str(racers), "--data-dir", data],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=900)
        out = proc.stdout
        ended = proc.returncode == 0 and "\nrace: " in out and "did not finish" not in out
    except subprocess.TimeoutExpired as e:
        out, ended = e.stdout or "", False
    finally:
        shutil.rmtree(data, ignore_errors=True)
    racers_seen = LINE.findall(out)
    if not racers_seen:
        sys.exit(f"match {match} seed {seed} ({racers} bikes) printed no standings:\n{out[-3000:]}")
    total = [sum(int(r[i]) for r in racers_seen) for i in (0, 1, 2, 3, 5)]
    longest = max(float(r[4]) for r in racers_seen)
    return ended, total, longest


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("vantor")
    ap.add_argument("--seeds", type=int, default=60)
    ap.add_argument("--racers", default="8,20")
    ap.add_argument("--matches", default="")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    o = ap.parse_args()
    matches = [int(m) for m in o.matches.split(",") if m] or matches_of(o.vantor)
    counts = [int(n) for n in o.racers.split(",")]
    work = tempfile.mkdtemp(prefix="race_sweep.")
    print(f"{'match':>5} {'bikes':>5} {'races':>5} {'ended':>7} {'resets':>7} {'drops':>6} {'stuck':>6} "
          f"{'falls':>6} {'loops':>6} {'longest drop s':>14}   (per race, all racers)", flush=True)
    try:
        with concurrent.futures.ThreadPoolExecutor(o.jobs) as pool:
            for racers in counts:
                for match in matches:
                    runs = list(pool.map(lambda s: race(o.vantor, match, s, racers, work), range(1, o.seeds + 1)))
                    n = len(runs)
                    ended = sum(1 for r in runs if r[0])
                    sums = [sum(r[1][i] for r in runs) for i in range(5)]
                    longest = max(r[2] for r in runs)
                    print(f"{match:>5} {racers:>5} {n:>5} {100.0 * ended / n:>6.1f}% {sums[0] / n:>7.2f} "
                          f"{sums[1] / n:>6.2f} {sums[2] / n:>6.2f} {sums[3] / n:>6.2f} {sums[4] / n:>6.2f} "
                          f"{longest:>14.1f}", flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
