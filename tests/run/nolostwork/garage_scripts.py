# garage_scripts.py: writes the garage's lost-work run scripts (garage_<case>_<device>.txt) from
# the controls' screen positions of tests/run/garage/make_scripts.py and the default cars of
# content/catalogue/cars.json. Run it again after moving a control or changing a default car.
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'run', 'garage'))
from make_scripts import devices, HOLDER_Y  # noqa: E402

CONTENT = os.path.join(ROOT, 'content')
KINDS = ['CarItems_body', 'CarItems_engine', 'CarItems_accessory', 'CarItems_wheel']
# The dragger's pick: accessory over wheel over engine over body.
RANK = {'CarItems_accessory': 3, 'CarItems_wheel': 2, 'CarItems_engine': 1, 'CarItems_body': 0}
# The car selection screen: its middle card and the card to its right.
CARDS = {'phone': dict(middle=(1170, 570), right=(2200, 570)),
         'tablet': dict(middle=(1024, 800), right=(1960, 800))}


def collider(part_id):
    c = json.load(open(os.path.join(CONTENT, 'parts', part_id + '.json')))['collider']
    ox, oy = c.get('offset', [0, 0])
    if 'polygon' in c:
        pts = [(x + ox, y + oy) for x, y in c['polygon']]
        def inside(x, y):
            hit = False
            for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]):
                if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                    hit = not hit
            return hit
        return inside
    if 'box' in c:
        w, h = c['box']
        return lambda x, y: abs(x - ox) < w / 2 and abs(y - oy) < h / 2
    r = c['circle']
    return lambda x, y: math.hypot(x - ox, y - oy) < r


def default_cars():
    return [slot['defaultCar'] for slot in json.load(open(os.path.join(CONTENT, 'catalogue', 'cars.json')))['allCars']]


def tap_points(car, dev):
    """A car-local point for each part where a touch picks that part and nothing else is hit
    that could win, well inside its collider, on the car area of the screen."""
    d = devices[dev]
    parts = [(k, p['id'], p['localPosition'][:2], collider(p['id'])) for k in KINDS for p in car.get(k) or []]
    out = []
    for i, (kind, pid, (px, py), inside) in enumerate(parts):
        best = None
        for gx in range(-40, 41):
            for gy in range(-40, 41):
                x, y = gx * 0.05, gy * 0.05
                if not all(inside(x + ex, y + ey) for ex, ey in ((0, 0), (0.08, 0), (-0.08, 0), (0, 0.08), (0, -0.08))):
                    continue
                wx, wy = px + x, py + y
                if any(j != i and RANK[k] >= RANK[kind] and f(wx - qx, wy - qy)
                       for j, (k, _, (qx, qy), f) in enumerate(parts)):
                    continue
                sy = d['cy'] + d['ppu'] * (wy + HOLDER_Y)
                if sy < 330:  # above the parts table
                    continue
                if best is None or math.hypot(x, y) < math.hypot(*best[2:]):
                    best = (wx, wy, x, y)
        assert best, f'{pid} of {car["carId"]} cannot be tapped on {dev}'
        out.append((pid, best[0], best[1]))
    return out


class Script:
    def __init__(self, dev, title):
        self.d, self.dev, self.lines = devices[dev], dev, [f'# {title}']

    def at(self, x, y):  # a car-local point on the screen
        return round(self.d['cx'] + self.d['ppu'] * x), round(self.d['cy'] + self.d['ppu'] * (y + HOLDER_Y))

    def line(self, s):
        self.lines.append(s)

    def tap(self, p, t, note=None):
        if note:
            self.line('# ' + note)
        self.line(f'{t:.2f} down {p[0]} {p[1]}')
        self.line(f'{t + 0.05:.2f} up {p[0]} {p[1]}')

    def pull(self, card, target, t, note, release=True):
        """A card pulled up out of the table and carried to a car-local point; returns the
        time of the release (or of the last move when it is held)."""
        self.line('# ' + note)
        (x0, y0), (tx, ty) = card, self.at(*target)
        self.line(f'{t:.2f} down {x0} {y0}')
        self.line(f'{t + 0.05:.2f} move {x0} {y0 + 40}')
        self.line(f'{t + 0.10:.2f} move {x0} {y0 + 110}')
        for i in range(1, 5):
            f = i / 4
            self.line(f'{t + 0.10 + 0.05 * i:.2f} move {round(x0 + (tx - x0) * f)} {round(y0 + 110 + (ty - y0 - 110) * f)}')
        if release:
            self.line(f'{t + 0.40:.2f} up {tx} {ty}')
        return t + 0.40

    def shot(self, t, name):
        self.line(f'{t:.2f} screenshot shots/{name}.png')

    def write(self, case):
        open(os.path.join(HERE, f'garage_{case}_{self.dev}.txt'), 'w').write('\n'.join(self.lines) + '\n')


def taps(dev):
    s = Script(dev, 'Every part of every default car tapped in the garage (pressed and let go '
                    'where it lies), then back to the cars: each save must hold the default car.')
    cards, t = CARDS[dev], 1.0
    for n, car in enumerate(default_cars()):
        s.tap(cards['middle'], t, f'{car["carId"]}: the middle card opens its garage')
        t += 1.2
        for pid, x, y in tap_points(car, dev):
            s.tap(s.at(x, y), t, f'a tap on {pid}')
            t += 0.45
        s.shot(t, f'{dev}/{n + 1:02d}_{car["carId"]}_tapped')
        s.tap(s.d['back'], t + 0.1, 'back to the cars, saving the car')
        t += 1.3
        s.tap(cards['right'], t, 'the next car to the middle')
        t += 1.2
    s.line(f'# seconds: {t:.1f}')
    s.write('taps')


def drops(dev):
    s = Script(dev, 'Two accessories dropped in the garage at (-0.3, 0.7) and (-0.7, -1.2) of their '
                    'container, then back: each is saved on the centre of the cell it lay in.')
    s.tap(s.d['cats']['acc'], 1.0, 'the accessories table')
    s.pull(s.d['cards'][0], (-0.3, 0.7), 2.4, 'the first card to (-0.3, 0.7)')
    s.pull(s.d['cards'][1], (-0.7, -1.2), 3.2, 'the second card to (-0.7, -1.2)')
    s.shot(4.0, f'{dev}/drops')
    s.tap(s.d['back'], 4.2, 'back, saving the car')
    s.line('# seconds: 5.5')
    s.write('drops')


def leave(dev, way):
    s = Script(dev, f'A body dropped onto the red car\'s own, and {way} 0.05 s after the drop: the '
                    'save holds one body, on its cell, with the screws its screw test fastens.')
    up = s.pull(s.d['cards'][0], (0.7, -0.3), 1.0, 'a jeep body onto the car\'s jeep body')
    if way in ('back', 'finish'):
        b = s.d[way]
        s.line(f'{up + 0.02:.2f} down {b[0]} {b[1]}')
        s.line(f'{up + 0.05:.2f} up {b[0]} {b[1]}')
    else:
        s.line(f'{up + 0.05:.2f} app {way}')
    s.line('# seconds: 3.5')
    s.write(f'leave_{way}')


def held(dev, way):
    s = Script(dev, f'A body held in the finger above the car when the app goes ({way}): it is '
                    'dropped where it is and saved.')
    t = s.pull(s.d['cards'][0], (0.7, 1.9), 1.0, 'a jeep body carried above the car and held', release=False)
    s.shot(t + 0.05, f'{dev}/held')
    s.line(f'{t + 0.1:.2f} app {way}')
    if way == 'background':
        s.line(f'{t + 0.3:.2f} app foreground')
        x, y = s.at(0.7, 1.9)
        s.line(f'{t + 0.4:.2f} up {x} {y}')
    s.line('# seconds: 3.5')
    s.write(f'held_{way}')


def full(dev):
    s = Script(dev, 'A car one part short of what a save holds: the first pull gives a part, the '
                    'second only a shake of the card and a sound; back saves the full car.')
    s.pull(s.d['cards'][0], (0.7, 2.4), 1.0, 'the last part the car can take')
    t = s.pull(s.d['cards'][0], (0.7, 2.4), 2.0, 'one more: the card shakes, no part comes', release=False)
    s.shot(t - 0.25, f'{dev}/full_card_shakes')
    x, y = s.at(0.7, 2.4)
    s.line(f'{t + 0.05:.2f} up {x} {y}')
    s.tap(s.d['back'], 3.0, 'back, saving the car')
    s.line('# seconds: 4.2')
    s.write('full')


if __name__ == '__main__':
    for dev in devices:
        taps(dev)
        drops(dev)
        full(dev)
        for way in ('back', 'finish', 'quit', 'background'):
            leave(dev, way)
        for way in ('quit', 'background'):
            held(dev, way)
