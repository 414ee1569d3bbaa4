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

exec xvfb-run -a -s "-screen 0 1280x800x24" $py - "$build/bench/bench_live" "$root" "$count" <<'PY'
import os, subprocess, sys, threading, time
from Xlib import X, display, protocol

program, root, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
burst = os.path.join(root, "burst")

class Probe:
    """Pings a window every 20 ms until stopped; the longest wait for an answer."""
    def __init__(self, wid):
        self.d = display.Display()
        self.w = self.d.create_resource_object('window', wid)
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.SubstructureRedirectMask)
        self.protocols, self.ping = self.d.intern_atom('WM_PROTOCOLS'), self.d.intern_atom('_NET_WM_PING')
        self.stop, self.worst = False, 0.0
        self.t = threading.Thread(target=self.run)
        self.t.start()
    def run(self):
        sent, ts = {}, 1
        while not self.stop:
            ev = protocol.event.ClientMessage(window=self.w, client_type=self.protocols,
                                              data=(32, [self.ping, ts, self.w.id, 0, 0]))
            self.w.send_event(ev, event_mask=0); self.d.flush(); sent[ts] = time.time(); ts += 1
            until = time.time() + 0.02
            while time.time() < until:
                while self.d.pending_events():
                    e = self.d.next_event()
                    if e.type == X.ClientMessage and e.client_type == self.protocols and e.data[1][0] == self.ping:
                        t = e.data[1][1]
                        if t in sent:
                            self.worst = max(self.worst, time.time() - sent.pop(t))
                time.sleep(0.002)
        now = time.time()
        self.worst = max([self.worst] + [now - s for s in sent.values() if now - s > 0.5])
    def end(self):
        self.stop = True
        self.t.join()
        self.d.close()
        return self.worst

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
