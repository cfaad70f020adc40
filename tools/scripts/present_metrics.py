#!/usr/bin/env python3
"""Peak memory and start-up time of the game program showing the demo table.

Builds `turnup` in release (build/presentbench unless --build says otherwise) and runs it
headless with the offscreen video driver and the software renderer a few times, each as a
new player (a fresh save folder), long enough for the start-up to run through (the last
frame is written as a PNG, to see what was measured). bench_DemoTableFootprintBench
measures the same for the demo table alone:

  peak RSS        the process's maximum resident set size over a run of --frames frames
  first frame     from just before the process is started to the moment its first
                  frame was presented (the program prints its steady clock then)

Goals: peak RSS <= 60 MB, first frame <= 150 ms. Prints the median and the worst run.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def build(build_dir):
    subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DTURNUP_TESTS=OFF", "-DTURNUP_BENCH=ON"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "--target", "turnup"], check=True, stdout=subprocess.DEVNULL)
    return os.path.join(build_dir, "turnup")


def run_once(program, frames, runtime_dir, screenshot):
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.update({"SDL_VIDEODRIVER": "offscreen", "SDL_RENDER_DRIVER": "software",
                "SDL_FRAMEBUFFER_ACCELERATION": "0", "SDL_AUDIODRIVER": "dummy", "XDG_RUNTIME_DIR": runtime_dir})
    saves = tempfile.mkdtemp(dir=runtime_dir)
    env["XDG_DATA_HOME"] = saves
    start = time.monotonic_ns()
    child = subprocess.Popen([program, "--frames", str(frames), "--timing", "--screenshot", screenshot], env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    output = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"turnup exited with {child.returncode}")
    first = next((int(line.split()[1]) for line in output.splitlines() if line.startswith("first-frame-ns ")), None)
    if first is None:
        sys.exit("turnup printed no first-frame time")
    return (first - start) / 1e6, usage.ru_maxrss / 1024.0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "presentbench"), help="release build folder")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--frames", type=int, default=360, help="frames per run, at 60 frames a second")
    parser.add_argument("--screenshot", default=os.path.join(tempfile.gettempdir(), "turnup-metrics.png"),
                        help="where the last run's final frame is written, to see what was measured")
    args = parser.parse_args()
    program = build(args.build)
    with tempfile.TemporaryDirectory() as runtime_dir:
        runs = [run_once(program, args.frames, runtime_dir, args.screenshot) for _ in range(args.runs)]
    startups = [r[0] for r in runs]
    peaks = [r[1] for r in runs]
    print(f"first frame: median {statistics.median(startups):.1f} ms, worst {max(startups):.1f} ms (goal <= 150 ms)")
    print(f"peak RSS:    median {statistics.median(peaks):.1f} MB, worst {max(peaks):.1f} MB (goal <= 60 MB)")
    print(f"last frame:  {args.screenshot}")


if __name__ == "__main__":
    main()
