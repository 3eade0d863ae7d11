# A discrete-event simulation: processes with small state objects, an event
# queue kept with heapq of (time, sequence, event) tuples, and method calls
# on every event, as schedulers and simulators are usually written.
import heapq
import random


class Event:
    __slots__ = ("kind", "job")

    def __init__(self, kind, job):
        self.kind = kind
        self.job = job


class Job:
    def __init__(self, jid, work):
        self.jid = jid
        self.remaining = work
        self.started = None
        self.finished = None

    def run_for(self, quantum):
        used = min(quantum, self.remaining)
        self.remaining -= used
        return used

    @property
    def done(self):
        return self.remaining <= 0


class Machine:
    def __init__(self, quantum):
        self.quantum = quantum
        self.queue = []
        self.clock = 0.0
        self.seq = 0
        self.ready = []
        self.completed = []

    def schedule(self, when, event):
        self.seq += 1
        heapq.heappush(self.queue, (when, self.seq, event))

    def submit(self, job, when):
        self.schedule(when, Event("arrive", job))

    def step(self):
        when, _, event = heapq.heappop(self.queue)
        self.clock = when
        handler = getattr(self, "on_" + event.kind)
        handler(event.job)

    def on_arrive(self, job):
        job.started = self.clock
        self.schedule(self.clock, Event("slice", job))

    def on_slice(self, job):
        used = job.run_for(self.quantum)
        if job.done:
            job.finished = self.clock + used
            self.completed.append(job)
        else:
            self.schedule(self.clock + used, Event("slice", job))

    def run(self):
        while self.queue:
            self.step()


def main():
    rng = random.Random(11)
    m = Machine(quantum=2.5)
    t = 0.0
    for i in range(60_000):
        t += rng.expovariate(1.0)
        m.submit(Job(i, rng.uniform(1, 30)), t)
    m.run()
    waits = [j.finished - j.started for j in m.completed]
    print(len(m.completed), round(sum(waits) / len(waits), 4), round(m.clock, 3))


main()
