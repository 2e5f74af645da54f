#!/usr/bin/env python3
# make_screenshots.py [GAME]: writes scripts/screenshots.txt, the README pictures' run, from
# where the game lays out its controls. Each tap is aimed at the control the step names, as the
# game itself reports it (the script's `layout` line) after the steps before it have played, so
# a moved button moves its tap too. Each picture's line names the scene it must show
# ("# on SceneName"); scripts/screenshots.sh checks that from the run's log.
# Run it after changing a screen's layout, then scripts/screenshots.sh, and look at the pictures.
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build/release/game/boltbuggies'))
SCREEN, DPI = (1170, 540), 160
OUT = os.path.join(ROOT, 'scripts/screenshots.txt')

# (time, what, control, until or picture's scene, note): `tap` presses for 0.05 s, `hold` keeps
# the press until the given time. A control is named as the layout logs it; several of one name
# (the carousel's cards and their buttons) give the one nearest the screen's middle.
STEPS = [
    (1.00, 'shot', 'cars.png', 'SelectCarScene', None),
    (1.20, 'hold', 'GrownUps', 3.30, "the grown-ups' corner, half way through its 2 s hold, then its language list"),
    (2.30, 'shot', 'grownups_hold.png', 'SelectCarScene', None),
    (3.50, 'tap', 'LanguageDropdown', None, None),
    (3.90, 'shot', 'languages.png', 'SelectCarScene', None),
    (4.10, 'tap', 'Blocker', None, 'the list closes, and the corner with it'),
    (4.30, 'tap', 'GrownUps', None, None),
    (4.60, 'tap', 'CarCard(Clone)', None, "the middle card opens the garage; the driver gets the cat's head, and back to the cars"),
    (5.60, 'shot', 'garage.png', 'GarageScene', None),
    (5.80, 'tap', 'HeadsButton', None, None),
    (7.20, 'tap', 'Head head_cat', None, None),
    (7.50, 'tap', 'backButton', None, None),
    (8.70, 'tap', 'DeleteButton', None, "the middle card's delete button asks first: the car as it is and as it would be, the tick\n# half way through its 2 s hold; let go early, it keeps the car, and no closes the question"),
    (9.20, 'hold', 'Yes', 10.30, None),
    (10.20, 'shot', 'delete_popup.png', 'SelectCarScene', None),
    (10.80, 'tap', 'No', None, None),
    (11.30, 'tap', 'CarCard(Clone)', None, 'the middle card opens the garage, finish leads to the roads, the middle road opens it'),
    (12.50, 'tap', 'finishButton', None, None),
    (13.70, 'shot', 'roads.png', 'SelectRoadScene', None),
    (13.90, 'tap', 'Road RoadMeadow(Clone)', None, None),
    (15.10, 'shot', 'road.png', 'RoadMeadow', None),
]

HEADER = f'''# The screens for the README, on a small phone-shaped screen ({SCREEN[0]} x {SCREEN[1]}): every screen of the
# game as it stands. Screen pixels, origin bottom left. Written by scripts/make_screenshots.py from
# the controls' places in the game's layout; used by scripts/screenshots.sh.
'''


def controls_at(lines, time):
    """The controls the game lays out at `time` after playing `lines`."""
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, 'script.txt')
        with open(script, 'w') as f:
            f.write('\n'.join(l for l in lines if ' screenshot ' not in l) + f'\n{time:.2f} layout\n')
        run = subprocess.run([GAME, '--headless', '--no-draw', '--log', '--screen', f'{SCREEN[0]}x{SCREEN[1]}',
                              '--dpi', str(DPI), '--seconds', f'{time + 0.02:.2f}', '--data-dir',
                              os.path.join(work, 'data'), '--script', script],
                             capture_output=True, text=True, cwd=work,
                             env=dict(os.environ, ASAN_OPTIONS='detect_leaks=0',
                                      XDG_CACHE_HOME=os.path.join(work, 'cache')))
        if run.returncode != 0:
            sys.exit(f'make_screenshots: the game failed: {run.stderr[-500:]}')
        found = re.findall(r'^Control (.+) at (-?\d+),(-?\d+)(?: size \d+,\d+)?$', run.stderr, re.M)
        return [(name, int(x), int(y)) for name, x, y in found]


def aim(lines, time, name):
    found = [(x, y) for n, x, y in controls_at(lines, time - 0.01) if n == name]
    if not found:
        sys.exit(f'make_screenshots: no control {name} on the screen at {time:.2f} s')
    cx, cy = SCREEN[0] / 2, SCREEN[1] / 2
    return min(found, key=lambda p: (p[0] - cx) ** 2 + (p[1] - cy) ** 2)


def main():
    lines = []  # what the game plays, in time order
    events = []  # (time, comments, line) as written
    for time, what, arg, extra, note in STEPS:
        comments = ['# ' + note] if note else []
        if what == 'shot':
            line = f'{time:.2f} screenshot {arg}'
            lines.append(line)
            events.append((time, comments, f'{line}    # on {extra}'))
        else:
            x, y = aim(lines, time, arg)
            up = extra if what == 'hold' else time + 0.05
            lines += [f'{time:.2f} down {x} {y}', f'{up:.2f} up {x} {y}']
            events += [(time, comments, f'{time:.2f} down {x} {y}'), (up, [], f'{up:.2f} up {x} {y}')]
        lines.sort(key=lambda l: float(l.split()[0]))
    # A held press ends after the pictures taken during it: events are written in time order.
    events.sort(key=lambda e: e[0])
    text = HEADER.splitlines()
    for _, comments, line in events:
        text += comments + [line]
    with open(OUT, 'w') as f:
        f.write('\n'.join(text) + '\n')
    print(f'wrote {OUT}')


main()
