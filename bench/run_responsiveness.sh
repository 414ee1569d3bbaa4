#!/bin/sh
# How long the program leaves the desktop's "not responding" ping unanswered while it
# works on a slow network share (a FUSE file system answering every metadata call after
# 2 ms), on a drive that never answers, and on local disks. The window's answer to
# _NET_WM_PING is measured every 20 ms from the moment the window is shown until the step
# has ended; the longest wait is printed per case (target: under 0.15 s).
#
# Share cases (3 000 files in D:\big): open the folder, paste it to a local drive, delete
# the copy, paste a local folder into it, folder properties, name search; start with a drive that never answers. Local cases:
# open a folder of 100 000 files, paste 20 000 files and 2 GiB, delete 100 000 files.
# When pcmanfm-qt is installed, it opens the same folder on the same share for comparison.
# Needs python3-fusepy, python3-xlib, fuse3 and xvfb.
# Usage: bench/run_responsiveness.sh [BUILD_DIR] [--quick]   (--quick: the share cases only)
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
quick=${2:-}
ninja -C "$build" bench_responsiveness >/dev/null
root=${TMPDIR:-/tmp}/vedrolin-bench-responsiveness
mkdir -p "$root"
py=/usr/bin/python3 # the system's, with its fusepy and Xlib

export SLOWFS="$here/slowfs.py" PYTHONPATH="$here"
exec xvfb-run -a -s "-screen 0 1280x800x24" $py - "$build/bench/bench_responsiveness" "$root" "$quick" <<'PY'
import os, shutil, subprocess, sys, threading, time
from Xlib import X, display, protocol
from pingprobe import Probe

program, root, quick = sys.argv[1], sys.argv[2], sys.argv[3] == "--quick"
slowfs = os.environ["SLOWFS"]

HANG = r'''
import sys, time
from fusepy import FUSE, Operations
class Hang(Operations):
    # Mounted, then the server is gone: the handshake is answered, nothing after it.
    def __call__(self, op, *args):
        if op in ("init", "destroy"):
            return None
        time.sleep(1e6)
FUSE(Hang(), sys.argv[1], foreground=True, nothreads=False)
'''

def files(folder, n, size=0, per_folder=0):
    if os.path.exists(folder + "/.made"):
        return
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    data = b"x" * size
    for i in range(n):
        sub = folder if not per_folder else os.path.join(folder, "m%03d" % (i // per_folder))
        os.makedirs(sub, exist_ok=True)
        with open(os.path.join(sub, "fil%06d.txt" % i), "wb") as f:
            f.write(data)
    open(folder + "/.made", "w").close()

def mount(args, point):
    """Starts a FUSE file system (args end with the mount point) and waits for it."""
    os.makedirs(point, exist_ok=True)
    p = subprocess.Popen([sys.executable] + args, stderr=subprocess.DEVNULL)
    for _ in range(100):
        # Read from the mount table: a status call on a drive that never answers would hang.
        with open("/proc/mounts") as m:
            if any(line.split()[1] == point for line in m):
                return p
        time.sleep(0.05)
    p.kill()
    sys.exit("mount failed: " + point)

def unmount(p, point):
    subprocess.call(["fusermount3", "-u", "-z", point], stderr=subprocess.DEVNULL)
    p.kill()
    p.wait()

stuck = [] # programs whose worker still waits in a drive that never answers

def case(name, mode, source, dest, hung=None):
    args = [program, mode, source, dest] + ([hung] if hung else [])
    p = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = p.stdout.readline().split()
    if not line or line[0] != "WID":
        print(f"{name}: no window"); p.kill(); return
    probe = Probe(int(line[1]))
    done = p.stdout.readline().split()
    worst = probe.end()
    try:
        p.wait(timeout=10)
    except subprocess.TimeoutExpired:
        stuck.append(p) # a thread in a call to a hung server leaves only when the server goes
    ms = done[1] if len(done) > 1 else "?"
    print(f"{name:<42} longest unanswered {worst:6.3f} s   step {ms} ms", flush=True)

def pcmanfm(name, folder):
    if not shutil.which("pcmanfm-qt"):
        return
    p = subprocess.Popen(["pcmanfm-qt", "--profile", "vedrolin-bench", folder], stderr=subprocess.DEVNULL)
    d = display.Display()
    wid = None
    for _ in range(200):
        time.sleep(0.02)
        r = subprocess.run(["xdotool", "search", "--pid", str(p.pid)], capture_output=True, text=True)
        if r.stdout.split():
            wid = int(r.stdout.split()[-1]); break
    if wid:
        probe = Probe(wid); time.sleep(8); worst = probe.end()
        print(f"{name:<42} longest unanswered {worst:6.3f} s")
    p.kill(); p.wait()

share_src = os.path.join(root, "share-src")
files(os.path.join(share_src, "big"), 3000)
mnt = os.path.join(root, "share")
local = os.path.join(root, "local")
os.makedirs(local, exist_ok=True)
shutil.rmtree(os.path.join(local, "big"), ignore_errors=True)
slow = mount([slowfs, share_src, mnt, "2"], mnt)
try:
    print("share: 3 000 files, 2 ms per metadata call")
    case("open D:\\big (3 000 files)", "open", mnt, local)
    pcmanfm("pcmanfm-qt opens the same folder", os.path.join(mnt, "big"))
    case("paste D:\\big to a local drive", "paste", mnt, local)
    case("delete the copy (permanently)", "delete", mnt, local)
    files(os.path.join(local, "lille"), 5)
    shutil.rmtree(os.path.join(share_src, "big", "lille"), ignore_errors=True)
    case("paste a local folder into D:\\big", "pasteinto", mnt, local)
    shutil.rmtree(os.path.join(share_src, "big", "lille"), ignore_errors=True)
    case("folder properties of D:\\big", "properties", mnt, local)
    case("name search in D:\\big", "find", mnt, local)
finally:
    unmount(slow, mnt)
hang = os.path.join(root, "hang")
h = mount(["-c", HANG, hang], hang)
try:
    case("start with a drive that never answers", "start", share_src, local, hang)
finally:
    unmount(h, hang)
    for p in stuck:
        p.wait()
if quick:
    sys.exit(0)

print("local disks")
lsrc = os.path.join(root, "local-src")
files(os.path.join(lsrc, "big"), 100000)
case("open a folder of 100 000 files", "open", lsrc, local)
psrc = os.path.join(root, "paste-src")
files(os.path.join(psrc, "big"), 20000, size=2 * 1024 ** 3 // 20000, per_folder=1000)
shutil.rmtree(os.path.join(local, "big"), ignore_errors=True)
case("paste 20 000 files + 2 GiB", "paste", psrc, local)
case("delete them (permanently)", "delete", psrc, local)
shutil.copytree(os.path.join(lsrc, "big"), os.path.join(local, "big"))
case("delete 100 000 files (permanently)", "delete", lsrc, local)
PY
