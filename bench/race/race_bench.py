#!/usr/bin/env python3
"""Cost of whole headless races: the game's executable races the first match with the computer driver
on every bike, one process per race on one core. Reports simulated seconds per CPU second, the CPU
time per bike, the worst frame of the race (from GO to the player's finish, as the game measures
them), the peak memory of the whole run (start-up included) and, with the allocation counter of
this folder preloaded (found next to the executable's build, or named with --counter), the main
thread's heap allocations per race frame after the first 600.

    bench/race/race_bench.py VANTOR [OTHER_VANTOR ...] [--racers 8,20] [--laps N] [--seed S] [--runs R]

With several executables, each run races every one of them in turn (interleaved), and a summary
gives each one's median per bike count.

The first match's grid (every track's) has 20 places, so the 20 bikes are real racers on it.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile


def counter_of(vantor):
    lib = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(vantor))), "bench", "race",
                       "librace_allocation_count.so")
    return lib if os.path.exists(lib) else None


def race(vantor, racers, laps, seed, work, counter):
    data = tempfile.mkdtemp(dir=work)
    args = ["taskset", "-c", str(os.sched_getaffinity(0).pop()), vantor, "--headless", "--ai-player",
            "--racers", str(racers), "--laps", str(laps), "--seed", str(seed), "--data-dir", data]
    env = dict(os.environ)
    if counter:
        env["LD_PRELOAD"] = counter
    proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    # A race the player does not finish within the frame limit still has its cost measured.
    done = os.waitstatus_to_exitcode(status) == 0
    m = re.search(r"race frames (\d+), ([\d.]+) s simulated in ([\d.]+) CPU s \(\d+x real time\), "
                  r"worst frame ([\d.]+) ms", out)
    if not m:
        sys.exit(f"the race of {racers} bikes was not measured:\n{out}")
    finished = len(re.findall(r" finish ", out))
    a = re.search(r"after the first \d+ frames (\d+) in (\d+) frames", out)
    allocs = int(a.group(1)) / max(1, int(a.group(2))) if a else None
    h = re.search(r"state: ([0-9a-f]+)", out)
    return {"allocs": allocs, "state": h.group(1) if h else "-", "done": done, "frames": int(m.group(1)), "simulated": float(m.group(2)), "cpu": float(m.group(3)),
            "worst_ms": float(m.group(4)), "peak_mb": usage.ru_maxrss / 1024.0,
            "process_cpu": usage.ru_utime + usage.ru_stime, "finished": finished}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("vantor", nargs="+")
    ap.add_argument("--racers", default="8,20")
    ap.add_argument("--laps", type=int, default=2)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--counter", help="the allocation counter library to preload")
    o = ap.parse_args()
    racers_list = [int(x) for x in o.racers.split(",")]
    work = tempfile.mkdtemp(prefix="race_bench.")
    results = {}
    try:
        print(f"{'exe':>3} {'bikes':>5} {'run':>3} {'race s':>7} {'CPU s':>6} {'sim x':>6} {'ms/bike/s':>9} "
              f"{'worst ms':>8} {'peak MB':>7} {'allocs/fr':>9} {'finished':>8} {'state':>16}")
        # ms/bike/s: CPU milliseconds per simulated second per bike; finished: bikes over the line
        # when the player's finish ends the race
        for run in range(o.runs):
            for racers in racers_list:
                for i, vantor in enumerate(o.vantor):
                    r = race(vantor, racers, o.laps, o.seed + run, work, o.counter or counter_of(vantor))
                    results.setdefault((i, racers), []).append(r)
                    allocs = "-" if r["allocs"] is None else f"{r['allocs']:.2f}"
                    print(f"{i:>3} {racers:>5} {run:>3} {r['simulated']:>7.1f} {r['cpu']:>6.2f} "
                          f"{r['simulated'] / r['cpu']:>6.0f} {1000 * r['cpu'] / r['simulated'] / racers:>9.3f} "
                          f"{r['worst_ms']:>8.2f} {r['peak_mb']:>7.1f} {allocs:>9} {r['finished']:>8} "
                          f"{r['state']:>16}" + ("" if r["done"] else "  the player did not finish"), flush=True)
        print("\nmedians:")
        for (i, racers), rs in sorted(results.items()):
            speed = statistics.median(r["simulated"] / r["cpu"] for r in rs)
            per_bike = statistics.median(1000 * r["cpu"] / r["simulated"] / racers for r in rs)
            worst = statistics.median(r["worst_ms"] for r in rs)
            print(f"  exe {i} ({o.vantor[i]}), {racers} bikes: {speed:.0f}x real time, {per_bike:.3f} CPU ms "
                  f"per bike per simulated second, worst frame {worst:.2f} ms")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
