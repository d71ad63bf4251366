#!/usr/bin/env python3
"""Cost of whole headless races: the game's executable races the first match with the computer driver
on every bike, 8 and then 20 bikes, one process per race on one core. Reports simulated seconds per
CPU second and the worst frame of the race (from GO to the player's finish, as the game measures
them) and the peak memory of the whole run (start-up included).

    bench/race/race_bench.py VANTOR [--laps N] [--seed S] [--runs R]

The first match's grid (every track's) has 20 places, so the 20 bikes are real racers on it.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile


def race(vantor, racers, laps, seed, work):
    data = tempfile.mkdtemp(dir=work)
    args = ["taskset", "-c", str(os.sched_getaffinity(0).pop()), vantor, "--headless", "--ai-player",
            "--racers", str(racers), "--laps", str(laps), "--seed", str(seed), "--data-dir", data]
    proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    # A race the player does not finish within the frame limit still has its cost measured.
    done = os.waitstatus_to_exitcode(status) == 0
    m = re.search(r"race frames (\d+), ([\d.]+) s simulated in ([\d.]+) CPU s \(\d+x real time\), "
                  r"worst frame ([\d.]+) ms", out)
    if not m:
        sys.exit(f"the race of {racers} bikes was not measured:\n{out}")
    finished = len(re.findall(r" finish ", out))
    return {"done": done, "frames": int(m.group(1)), "simulated": float(m.group(2)), "cpu": float(m.group(3)),
            "worst_ms": float(m.group(4)), "peak_mb": usage.ru_maxrss / 1024.0,
            "process_cpu": usage.ru_utime + usage.ru_stime, "finished": finished}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("vantor")
    ap.add_argument("--laps", type=int, default=2)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--runs", type=int, default=3)
    o = ap.parse_args()
    work = tempfile.mkdtemp(prefix="race_bench.")
    try:
        print(f"{'bikes':>5} {'run':>3} {'race s':>7} {'CPU s':>6} {'sim x':>6} {'worst ms':>8} "
              f"{'peak MB':>7} {'whole run CPU s':>15} {'finished':>8}")
        # finished: bikes over the line when the player's finish ends the race
        for racers in (8, 20):
            for run in range(o.runs):
                r = race(o.vantor, racers, o.laps, o.seed + run, work)
                print(f"{racers:>5} {run:>3} {r['simulated']:>7.1f} {r['cpu']:>6.2f} "
                      f"{r['simulated'] / r['cpu']:>6.0f} {r['worst_ms']:>8.2f} {r['peak_mb']:>7.1f} "
                      f"{r['process_cpu']:>15.2f} {r['finished']:>8}" + ("" if r["done"] else "  the player did not finish"),
                      flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
