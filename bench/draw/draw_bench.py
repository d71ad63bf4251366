#!/usr/bin/env python3
"""Cost of the drawn race: the game's executable races the first match in a 1280x720 window under
Xvfb with Mesa's software renderer (llvmpipe), 8 bikes with the computer on every one, on the
fixed-step clock so every run draws the same frames. The game measures the race from GO to the
player's finish: frames per second (the median frame), CPU per frame of the main thread split into
simulation and drawing (drawing: the render phase and showing the picture; the renderer's own
threads come on top), and draw calls per frame.

    bench/draw/draw_bench.py VANTOR [--laps N] [--seed S] [--runs R]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

LINE = re.compile(r"drawn race frames (\d+), ([\d.]+) fps median \(([\d.]+) mean\), per frame: simulation ([\d.]+) ms CPU, "
                  r"drawing ([\d.]+) ms CPU \(([\d.]+) ms wall\), ([\d.]+) draw calls")


def run(vantor, laps, seed, work):
    xvfb = shutil.which("xvfb-run")
    if not xvfb:
        sys.exit("draw_bench: xvfb-run is missing (apt-get install xvfb xauth libgl1-mesa-dri)")
    cmd = [xvfb, "-a", "-s", "-screen 0 1280x720x24", vantor, "--window", "--fixed-step", "--ai-player",
           "--racers", "8", "--laps", str(laps), "--seed", str(seed), "--data-dir", work]
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1")
    out = subprocess.run(cmd, capture_output=True, text=True, env=env)
    renderer = re.search(r"vantor: window on (.+?), fixed step", out.stdout)
    m = LINE.search(out.stdout)
    if not m:
        sys.exit(f"draw_bench: no figures in the run's output:\n{out.stdout[-2000:]}\n{out.stderr[-2000:]}")
    frames, fps, mean, sim, draw, wall, calls = m.groups()
    return {"renderer": renderer.group(1) if renderer else "?", "frames": int(frames), "fps": float(fps),
            "mean": float(mean), "sim": float(sim), "draw": float(draw), "wall": float(wall), "calls": float(calls)}


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("vantor")
    p.add_argument("--laps", type=int, default=1)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--runs", type=int, default=3)
    a = p.parse_args()
    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        for k in range(a.runs):
            rows.append(run(a.vantor, a.laps, a.seed, os.path.join(tmp, f"run{k}")))
    print(f"renderer: {rows[0]['renderer']}; 8 bikes, 1280x720, {a.laps} lap(s), seed {a.seed}")
    print("| Run | Race frames | fps (median frame) | fps (mean) | Simulation, ms CPU/frame | Drawing, ms CPU/frame "
          "| Drawing, ms wall/frame | Draw calls/frame | Drawing ÷ simulation |")
    print("|---|---|---|---|---|---|---|---|---|")
    for k, r in enumerate(rows, 1):
        print(f"| {k} | {r['frames']} | {r['fps']:.1f} | {r['mean']:.1f} | {r['sim']:.2f} | {r['draw']:.2f} | "
              f"{r['wall']:.2f} | {r['calls']:.0f} | {r['draw'] / r['sim']:.1f} |")
    med = {key: statistics.median(r[key] for r in rows) for key in ("fps", "sim", "draw", "wall", "calls")}
    print(f"median: {med['fps']:.1f} fps, simulation {med['sim']:.2f} ms, drawing {med['draw']:.2f} ms CPU "
          f"({med['wall']:.2f} ms wall), {med['calls']:.0f} draw calls, drawing {med['draw'] / med['sim']:.1f}x the simulation")


if __name__ == "__main__":
    main()
