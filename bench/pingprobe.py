"""The window's answer to the desktop's "not responding" ping (_NET_WM_PING), measured
every 20 ms from another X client, for the benches that time how long the program leaves
its window unanswered."""
import threading, time
from Xlib import X, display, protocol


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
        self.d.close() # gives the root window's redirect back for the next probe
        return self.worst
