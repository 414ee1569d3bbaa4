#!/bin/sh
# Start to the first explorer window shown, under a virtual display: in a new user's home
# (the first start copies the user's folders) and in a used one, median of 10 each; then
# the peak resident memory with an explorer showing a folder of 100 000 files. When another
# Qt file manager from the distribution is installed (pcmanfm-qt, dolphin), its start to its
# first window is measured in the same run.
# Usage: bench/run_start.sh [BUILD_DIR]   (default: build)
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
ninja -C "$build" vedrolin >/dev/null
root=${TMPDIR:-/tmp}/vedrolin-bench-start
big=$root/100000
if [ ! -f "$big/.made" ]; then
    rm -rf "$big"; mkdir -p "$big"
    (cd "$big" && seq -f "fil%06g.txt" 1 100000 | xargs touch)
    touch "$big/.made"
fi
exec xvfb-run -a -s "-screen 0 1280x800x24" python3 - "$build/src/vedrolin" "$root" "$big" <<'PY'
import os, shutil, statistics, subprocess, sys, tempfile, time

program, root, big = sys.argv[1:4]
runs = 10

def fresh_home():
    home = tempfile.mkdtemp(dir=root, prefix="home-")
    run = os.path.join(home, "run")
    os.mkdir(run, 0o700)
    return home

def env_for(home):
    env = dict(os.environ)
    env.update(HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share",
               XDG_CACHE_HOME=home + "/.cache", XDG_RUNTIME_DIR=home + "/run", VEDROLIN_REPORT_SHOWN="1")
    env.pop("QT_QPA_PLATFORM", None)
    return env

def start(home, args=()):
    """Seconds from the start to the line the program writes once its windows are shown,
    and its peak resident memory in MB at that moment."""
    t0 = time.perf_counter()
    p = subprocess.Popen([program, *args], env=env_for(home), stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL)
    line = p.stdout.readline()
    elapsed = time.perf_counter() - t0
    peak = 0
    with open(f"/proc/{p.pid}/status") as f:
        for l in f:
            if l.startswith("VmHWM:"):
                peak = int(l.split()[1]) / 1024
    p.terminate()
    p.wait()
    if line.strip() != b"vist":
        sys.exit(f"the program did not report its window: {line!r}")
    return elapsed, peak

def other_manager():
    for name in ("pcmanfm-qt", "dolphin"):
        if shutil.which(name):
            return name
    return None

def start_other(name):
    """Seconds until the other program's first top-level window exists, found by its window
    class in xwininfo's tree; None when it shows none within 20 s."""
    home = fresh_home()
    t0 = time.perf_counter()
    p = subprocess.Popen([name, home], env=env_for(home), stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    shown = None
    while time.perf_counter() - t0 < 20 and p.poll() is None:
        out = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
        if f'("{name}"' in out:
            shown = time.perf_counter() - t0
            break
        time.sleep(0.005)
    p.terminate(); p.wait()
    return shown

os.makedirs(root, exist_ok=True)
first, used = [], []
for _ in range(runs):
    home = fresh_home()
    first.append(start(home)[0])
    used.append(start(home)[0])
    shutil.rmtree(home)
home = fresh_home()
start(home)
_, peak = start(home, [big])
shutil.rmtree(home)

print(f"first start (new home): median {statistics.median(first)*1000:.0f} ms, best {min(first)*1000:.0f} ms")
print(f"used home:              median {statistics.median(used)*1000:.0f} ms, best {min(used)*1000:.0f} ms")
print(f"peak memory, explorer on 100 000 files: {peak:.0f} MB")
name = other_manager()
if name and shutil.which("xwininfo"):
    times = [t for t in (start_other(name) for _ in range(runs)) if t]
    if not times:
        print(f"{name} showed no window within 20 s here: no ratio")
    if times:
        m = statistics.median(times)
        print(f"{name}: median {m*1000:.0f} ms; Vedrolin used home / {name}: {statistics.median(used)/m:.2f}")
else:
    print("no other Qt file manager installed (pcmanfm-qt, dolphin): no ratio")
PY
