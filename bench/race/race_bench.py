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

Every track's grid has 20 places. For more bikes the bench lays a resource root of its own in front
of the build's generated one (symbolic links to it, and a copy of the race line with places added
behind the grid: each new pair of rows is the last pair moved back by the last pair's own spacing, on
the first match's straight), so 40 and 64 bikes are real racers on one grid too; the game's own
files are left as they are. The game also prints its start-up to GO (the whole process's CPU,
loading the libraries included), which the bench reports.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sqlite3
import sys
import tempfile

SOURCE_ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def counter_of(vantor):
    lib = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(vantor))), "bench", "race",
                       "librace_allocation_count.so")
    return lib if os.path.exists(lib) else None


def generated_of(vantor):
    return os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(vantor))), "assets")


def race_line_of(generated, match):
    """The resource path of the match's race line, as the game makes it (track name + /raceline/)."""
    with sqlite3.connect(f"file:{os.path.join(generated, 'GameData.bytes')}?mode=ro", uri=True) as c:
        row = c.execute("SELECT s.SceneName, m.RaceLine FROM Match m JOIN Scene s ON s.ID = m.SceneId "
                        "WHERE m.ID = ?", (match,)).fetchone()
    if not row:
        sys.exit(f"no match {match} in {generated}")
    return f"{row[0].split('_')[0]}/raceline/{row[1]}"


def widened_grid(line, places):
    """The race line template with its grid grown to `places`: each place added is the one eight
    before it moved back as far as the last two rows of four lie behind the two before them."""
    grid = next(c for c in line["children"] if any(k["type"] == "Game.SpawnpointManager" for k in c["components"]))
    nodes = grid["children"]
    n = len(nodes)
    if n < 16:
        sys.exit(f"the grid has {n} places, too few to repeat its last rows")
    shift = [a - b for a, b in zip(nodes[n - 1]["position"], nodes[n - 9]["position"])]
    for k in range(n, places):
        node = json.loads(json.dumps(nodes[k - 8]))
        node["name"] = f"sp {k}"
        node["position"] = [round(a + d, 4) for a, d in zip(node["position"], shift)]
        nodes.append(node)
    manager = next(k for k in grid["components"] if k["type"] == "Game.SpawnpointManager")
    manager["fields"]["SpawnpointList"] = [{"ref": f"{grid['name']}/{node['name']}"} for node in nodes]
    return line


def grid_root(vantor, places, match, work):
    """A resource root with the match's race line grown to `places`, linking to the build's
    generated root for everything else; None when the grid is large enough as it is."""
    generated = generated_of(vantor)
    path = race_line_of(generated, match) + ".template.json"
    source = next((os.path.join(r, path) for r in (generated, SOURCE_ASSETS) if os.path.exists(os.path.join(r, path))), None)
    if not source:
        sys.exit(f"no race line {path}")
    with open(source) as f:
        line = json.load(f)
    grid = next(c for c in line["children"] if any(k["type"] == "Game.SpawnpointManager" for k in c["components"]))
    if len(grid["children"]) >= places:
        return None
    root = tempfile.mkdtemp(prefix=f"grid{places}.", dir=work)
    # The generated root mirrored by links, with real folders down to the race line's.
    parts = path.split("/")
    here, there = root, generated
    for depth, part in enumerate(parts):
        if os.path.isdir(there):
            for entry in os.listdir(there):
                if entry != part:
                    os.symlink(os.path.join(there, entry), os.path.join(here, entry))
        if depth + 1 < len(parts):
            here, there = os.path.join(here, part), os.path.join(there, part)
            os.mkdir(here)
    with open(os.path.join(root, path), "w") as f:
        json.dump(widened_grid(line, places), f)
    return root


def race(vantor, racers, laps, seed, work, counter, match, roots):
    data = tempfile.mkdtemp(dir=work)
    args = ["taskset", "-c", str(os.sched_getaffinity(0).pop()), vantor, "--headless", "--ai-player",
            "--match", str(match), "--racers", str(racers), "--laps", str(laps), "--seed", str(seed),
            "--data-dir", data]
    env = dict(os.environ)
    if counter:
        env["LD_PRELOAD"] = counter
    key = (vantor, racers)
    if key not in roots:
        roots[key] = grid_root(vantor, racers, match, work)
    if roots[key]:
        env["VANTOR_GENERATED_ASSETS_DIR"] = roots[key]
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
    s = re.search(r"start-up to GO ([\d.]+) CPU s", out)
    return {"start_ms": 1000 * float(s.group(1)) if s else None, "allocs": allocs, "state": h.group(1) if h else "-", "done": done, "frames": int(m.group(1)), "simulated": float(m.group(2)), "cpu": float(m.group(3)),
            "worst_ms": float(m.group(4)), "peak_mb": usage.ru_maxrss / 1024.0,
            "process_cpu": usage.ru_utime + usage.ru_stime, "finished": finished}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("vantor", nargs="+")
    ap.add_argument("--racers", default="8,20")
    ap.add_argument("--laps", type=int, default=2)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--match", type=int, default=101)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--counter", help="the allocation counter library to preload")
    o = ap.parse_args()
    racers_list = [int(x) for x in o.racers.split(",")]
    work = tempfile.mkdtemp(prefix="race_bench.")
    results = {}
    roots = {}
    try:
        print(f"{'exe':>3} {'bikes':>5} {'run':>3} {'race s':>7} {'CPU s':>6} {'sim x':>6} {'ms/bike/s':>9} "
              f"{'worst ms':>8} {'start ms':>8} {'peak MB':>7} {'allocs/fr':>9} {'finished':>8} {'state':>16}")
        # ms/bike/s: CPU milliseconds per simulated second per bike; finished: bikes over the line
        # when the player's finish ends the race
        for run in range(o.runs):
            for racers in racers_list:
                for i, vantor in enumerate(o.vantor):
                    r = race(vantor, racers, o.laps, o.seed + run, work, o.counter or counter_of(vantor), o.match, roots)
                    results.setdefault((i, racers), []).append(r)
                    allocs = "-" if r["allocs"] is None else f"{r['allocs']:.2f}"
                    start = "-" if r["start_ms"] is None else f"{r['start_ms']:.0f}"
                    print(f"{i:>3} {racers:>5} {run:>3} {r['simulated']:>7.1f} {r['cpu']:>6.2f} "
                          f"{r['simulated'] / r['cpu']:>6.0f} {1000 * r['cpu'] / r['simulated'] / racers:>9.3f} "
                          f"{r['worst_ms']:>8.2f} {start:>8} {r['peak_mb']:>7.1f} {allocs:>9} {r['finished']:>8} "
                          f"{r['state']:>16}" + ("" if r["done"] else "  the player did not finish"), flush=True)
        print("\nmedians:")
        for (i, racers), rs in sorted(results.items()):
            speed = statistics.median(r["simulated"] / r["cpu"] for r in rs)
            per_bike = statistics.median(1000 * r["cpu"] / r["simulated"] / racers for r in rs)
            worst = statistics.median(r["worst_ms"] for r in rs)
            starts = [r["start_ms"] for r in rs if r["start_ms"] is not None]
            allocs = [r["allocs"] for r in rs if r["allocs"] is not None]
            print(f"  exe {i} ({o.vantor[i]}), {racers} bikes: {speed:.0f}x real time, {per_bike:.3f} CPU ms "
                  f"per bike per simulated second, worst frame {worst:.2f} ms"
                  + (f", start-up to GO {statistics.median(starts):.0f} ms CPU" if starts else "")
                  + (f", {statistics.median(allocs):.2f} allocations a frame" if allocs else ""))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
