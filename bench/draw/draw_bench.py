#!/usr/bin/env python3
"""Cost of the drawn race: the game's executable races the first match in a 1280x720 window on a
virtual display (Xvfb) with Mesa's software renderer (llvmpipe), 8 bikes with the computer on every
one, on the fixed-step clock so every run draws the same frames. The game measures the race from GO
to the player's finish: frames per second (the median frame), CPU per frame of the main thread split
into simulation and drawing (drawing: the render phase and showing the picture) and draw calls per
frame. The bench adds the whole process's CPU per frame (every thread, the renderer's rasterising
threads included, the display server apart), which depends far less on the machine's load than the
frame rate does.

    bench/draw/draw_bench.py VANTOR [OTHER_VANTOR ...] [--laps N] [--seed S] [--runs R]

With several executables, each run races every one of them in turn (interleaved).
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


def display():
    """A virtual display: (the Xvfb process, its display name)."""
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        sys.exit("draw_bench: Xvfb is missing (apt-get install xvfb xauth libgl1-mesa-dri)")
    r, w = os.pipe()
    proc = subprocess.Popen([xvfb, "-displayfd", str(w), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        number = f.readline().strip()
    if not number:
        sys.exit("draw_bench: Xvfb did not start")
    return proc, f":{number}"


def run(vantor, laps, seed, work):
    # A display of its own for every race, as a fresh session would have.
    server, screen = display()
    try:
        return race(vantor, laps, seed, work, screen)
    finally:
        server.terminate()
        server.wait()


def race(vantor, laps, seed, work, screen):
    cmd = [vantor, "--window", "--fixed-step", "--ai-player", "--racers", "8", "--laps", str(laps),
           "--seed", str(seed), "--data-dir", work]
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", DISPLAY=screen)
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
    out = proc.stdout.read()
    _, _, usage = os.wait4(proc.pid, 0)
    renderer = re.search(r"vantor: window on (.+?), fixed step", out)
    m = LINE.search(out)
    ran = re.search(r"ran (\d+) frames", out)
    state = re.search(r"state: ([0-9a-f]+)", out)
    if not m or not ran:
        sys.exit(f"draw_bench: no figures in the run's output:\n{out[-2000:]}")
    frames, fps, mean, sim, draw, wall, calls = m.groups()
    process = 1000 * (usage.ru_utime + usage.ru_stime) / int(ran.group(1))
    return {"renderer": renderer.group(1) if renderer else "?", "frames": int(frames), "fps": float(fps),
            "mean": float(mean), "sim": float(sim), "draw": float(draw), "wall": float(wall), "calls": float(calls),
            "process": process, "state": state.group(1) if state else "-"}


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("vantor", nargs="+")
    p.add_argument("--laps", type=int, default=1)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--runs", type=int, default=3)
    a = p.parse_args()
    rows = {}
    with tempfile.TemporaryDirectory() as tmp:
        for k in range(a.runs):
            for i, vantor in enumerate(a.vantor):
                rows.setdefault(i, []).append(run(vantor, a.laps, a.seed, os.path.join(tmp, f"run{k}.{i}")))
    first = rows[0][0]
    print(f"renderer: {first['renderer']}; 8 bikes, 1280x720, {a.laps} lap(s), seed {a.seed}")
    print("| Exe | Run | Race frames | fps (median frame) | fps (mean) | Simulation, ms CPU/frame | Drawing, ms CPU/frame "
          "| Drawing, ms wall/frame | Process, ms CPU/frame (all threads) | Draw calls/frame | State |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for i, rs in rows.items():
        for k, r in enumerate(rs, 1):
            print(f"| {i} | {k} | {r['frames']} | {r['fps']:.1f} | {r['mean']:.1f} | {r['sim']:.2f} | {r['draw']:.2f} | "
                  f"{r['wall']:.2f} | {r['process']:.2f} | {r['calls']:.0f} | {r['state']} |")
    for i, rs in rows.items():
        med = {key: statistics.median(r[key] for r in rs) for key in ("fps", "sim", "draw", "wall", "calls", "process")}
        print(f"median of exe {i} ({a.vantor[i]}): {med['fps']:.1f} fps, simulation {med['sim']:.2f} ms, drawing "
              f"{med['draw']:.2f} ms CPU ({med['wall']:.2f} ms wall), whole process {med['process']:.2f} ms CPU a frame, "
              f"{med['calls']:.0f} draw calls")


if __name__ == "__main__":
    main()
