# An object-oriented simulation: particles with __init__, methods calling
# methods, instance fields read and written, a subclass overriding a method
# and calling super(), and a world object stepping them.
class Vec:
    def __init__(self, x, y):
        self.x = x
        self.y = y

    def add(self, other):
        return Vec(self.x + other.x, self.y + other.y)

    def scale(self, k):
        return Vec(self.x * k, self.y * k)

    def norm1(self):
        return abs(self.x) + abs(self.y)


class Particle:
    drag = 0.99

    def __init__(self, pid, x, y):
        self.pid = pid
        self.pos = Vec(x, y)
        self.vel = Vec(1.0, -0.5)
        self.hits = 0

    def accelerate(self, g):
        self.vel = self.vel.add(g).scale(self.drag)

    def move(self):
        self.pos = self.pos.add(self.vel)
        self.bounce()

    def bounce(self):
        if self.pos.y < 0.0:
            self.pos.y = -self.pos.y
            self.vel.y = -self.vel.y
            self.hits += 1

    def step(self, g):
        self.accelerate(g)
        self.move()


class HeavyParticle(Particle):
    drag = 0.95

    def bounce(self):
        super().bounce()
        if self.hits > 3:
            self.hits = 0


class World:
    def __init__(self, n):
        self.items = []
        for i in range(n):
            cls = HeavyParticle if i % 3 == 0 else Particle
            self.items.append(cls(i, float(i % 17), float(i % 5 + 1)))
        self.gravity = Vec(0.0, -0.1)
        self.ticks = 0

    def tick(self):
        g = self.gravity
        for p in self.items:
            p.step(g)
        self.ticks += 1

    def energy(self):
        total = 0.0
        for p in self.items:
            total += p.vel.norm1() + p.hits
        return total


w = World(200)
for _ in range(4000):
    w.tick()
print(w.ticks, round(w.energy(), 6))
