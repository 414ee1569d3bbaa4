#!/bin/sh
# A burst in a folder the explorer shows: 10 000 files created by another program
# (seq | xargs touch), then deleted (xargs rm). Prints how long the burst itself took, the
# time from its end until the file tree equals a fresh listing, the updates the tree had,
# and the longest time the window left the desktop's ping unanswered over the whole run
# (measured every 20 ms as bench/run_responsiveness.sh does; target: under 0.15 s). For
# comparison, ls lists the full folder in the same run.
# Needs python3-xlib and xvfb.
# Usage: bench/run_live.sh [BUILD_DIR] [FILES]
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
count=${2:-10000}
ninja -C "$build" bench_live >/dev/null
root=${TMPDIR:-/tmp}/vedrolin-bench-live
rm -rf "$root"
mkdir -p "$root/burst"
py=/usr/bin/python3 # the system's, with its Xlib

export PYTHONPATH="$here"
exec xvfb-run -a -s "-screen 0 1280x800x24" $py - "$build/bench/bench_live" "$root" "$count" <<'PY'
import os, subprocess, sys, threading, time
from Xlib import X, display, protocol
from pingprobe import Probe

program, root, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
burst = os.path.join(root, "burst")

p = subprocess.Popen([program, root], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                     stderr=subprocess.DEVNULL, text=True)
line = p.stdout.readline().split()
if not line or line[0] != "WID":
    sys.exit("no window")
if p.stdout.readline().strip() != "ready":
    sys.exit("the folder was not watched")
probe = Probe(int(line[1]))
time.sleep(0.5)

def step(name, shell, expect):
    t0 = time.time()
    subprocess.run(["sh", "-c", shell], cwd=burst, check=True)
    took = time.time() - t0
    p.stdin.write(f"check {expect}\n"); p.stdin.flush()
    answer = p.stdout.readline().split()   # equal MS updates N
    print(f"{name:<34} burst {took:6.3f} s   tree equal to a fresh listing {int(answer[1]) / 1000:6.3f} s after it"
          f"   updates so far {answer[3]}", flush=True)

print(f"{count} files in a shown folder (E:\\burst)")
step(f"create {count} (seq | xargs touch)", f"seq -f 'fil%06g.txt' {count} | xargs touch", count)
t0 = time.time()
subprocess.run(["sh", "-c", "ls -f >/dev/null"], cwd=burst, check=True)
print(f"{'ls -f of the full folder':<34} {time.time() - t0:6.3f} s")
step(f"delete them (xargs rm)", f"seq -f 'fil%06g.txt' {count} | xargs rm", 0)
time.sleep(0.3)
worst = probe.end()
print(f"{'longest unanswered ping':<34} {worst:6.3f} s", flush=True)
p.stdin.write("quit\n"); p.stdin.flush()
p.wait()
PY
