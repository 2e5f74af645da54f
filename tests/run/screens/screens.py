#!/usr/bin/env python3
# screens.py GAME OUT [--full] [--only=ASPECT]: every screen of the game at 4:3, 16:9, 19.5:9 and 21:9, each
# from a short headless run with scripted screenshots, and each checked where a check can see
# its faults (check_screens.py): no hairline seam across the ground or the garage floor, the
# road's scenery in its first frame, no two controls overlapping, every control in the safe
# area. The pictures stay in OUT (a .png to look at and a .bmp for the checks). Without --full,
# a representative part: every aspect for the menus and the garage, one road's first frame at
# 4:3 and 21:9, one road's finish and the advert on the phone.
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_screens  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
GAME, OUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
FULL = '--full' in sys.argv[3:]
# name: (size, dpi, safe area as x,y,w,h or None)
SCREENS = {
    '4x3': ('2048x1536', 264, None),
    '16x9': ('1600x900', 160, None),
    '19.5x9': ('2340x1080', 400, '88,0,2164,1080'),
    '21x9': ('2520x1080', 400, '110,0,2300,1080'),
}
if FULL:
    SCREENS['wide_window'] = ('1500x520', 96, None)
ONLY = [a.split('=', 1)[1] for a in sys.argv[3:] if a.startswith('--only=')]  # --only=21x9
if ONLY:
    SCREENS = {k: v for k, v in SCREENS.items() if k in ONLY}
ROADS = ['RoadMeadow', 'RoadDesert', 'RoadJungle', 'RoadMoon', 'RoadSnow']
failures = []


def run(screen, name, lines, seconds, env=None, args=()):
    """Plays `lines` on `screen`; returns the controls of each `layout` line by its time."""
    size, dpi, safe = SCREENS[screen]
    work = os.path.join(OUT, screen)
    os.makedirs(work, exist_ok=True)
    script = os.path.join(work, name + '.txt')
    with open(script, 'w') as f:
        f.write('\n'.join(lines) + '\n')
    cmd = [GAME, '--headless', '--no-draw', '--log', '--screen', size, '--dpi', str(dpi), '--seconds',
           f'{seconds:.2f}', '--data-dir', os.path.join(work, 'data-' + name), '--script', script, *args]
    if safe:
        cmd += ['--safe-area', safe]
    result = subprocess.run(cmd, capture_output=True, text=True, cwd=work,
                            env=dict(os.environ, ASAN_OPTIONS='detect_leaks=0', **(env or {})))
    if result.returncode != 0:
        failures.append(f'{screen} {name}: the game failed: {result.stderr[-400:]}')
        return {}
    layouts, current = {}, None
    for line in result.stderr.splitlines():
        m = re.match(r'^Control (.+) at (-?\d+),(-?\d+)(?: size (\d+),(\d+))?$', line)
        if m:
            if current is None:
                current = []
                layouts[len(layouts)] = current
            current.append((m[1], int(m[2]), int(m[3]), int(m[4] or 0), int(m[5] or 0)))
        else:
            current = None
    return layouts


def shot(t, name):
    return [f'{t:.2f} screenshot {name}.png', f'{t:.2f} screenshot {name}.bmp']


def find(controls, name):
    cx = sum(c[1] for c in controls) / max(1, len(controls))
    found = [c for c in controls if c[0] == name]
    return min(found, key=lambda c: abs(c[1] - cx)) if found else None


def tap(t, c):
    return [f'{t:.2f} down {c[1]} {c[2]}', f'{t + 0.05:.2f} up {c[1]} {c[2]}']


def check(screen, picture, found, **kinds):
    size, _, safe = SCREENS[screen]
    w, h = map(int, size.split('x'))
    area = tuple(map(int, safe.split(','))) if safe else (0, 0, w, h)
    path = os.path.join(OUT, screen, picture + '.bmp')
    if not os.path.exists(path):
        failures.append(f'{screen} {picture}: no picture taken')
        return
    for fault in check_screens.check(path, found, area, **kinds):
        failures.append(f'{screen} {picture}: {fault}')
    print(f'{screen:8} {picture:24} checked')


def menus(screen):
    first = run(screen, 'cars', shot(1.0, 'cars') + ['1.00 layout'], 1.05)
    cars = first.get(0, [])
    check(screen, 'cars', cars, controls=True)
    gear = find(cars, 'GrownUps')
    if gear:
        hold = [f'1.20 down {gear[1]} {gear[2]}', f'3.30 up {gear[1]} {gear[2]}', '3.40 layout']
        listed = run(screen, 'languages_probe', hold, 3.45).get(0, [])
        drop = find(listed, 'LanguageDropdown')
        if drop:
            lines = hold[:2] + tap(3.5, drop) + shot(4.0, 'languages') + ['4.00 layout']
            layouts = run(screen, 'languages', lines, 4.05)
            shown = layouts.get(1, layouts.get(0, []))
            check(screen, 'languages', shown, controls=True)
            pick = find(shown, 'Item 1')
            if screen == '19.5x9' and pick:
                # A pick closes the list and the corner with it.
                lines += tap(4.2, pick) + shot(4.6, 'language_picked') + ['4.60 layout']
                after = run(screen, 'language_picked', lines, 4.65)
                left = [c[0] for c in after.get(len(after) - 1, []) if c[0] in ('LanguageDropdown', 'Item 1')]
                if left:
                    failures.append(f'{screen}: the language list stays open after a pick: {left}')
        else:
            failures.append(f'{screen}: no language list behind the grown-ups corner')
    run(screen, 'garage', shot(1.0, 'garage') + ['1.00 layout'], 1.05, env={'BB_FIRST_SCENE': 'GarageScene'})
    check(screen, 'garage', [], seams=True)
    layouts = run(screen, 'roads', shot(1.0, 'roads') + ['1.00 layout'], 1.05,
                  env={'BB_FIRST_SCENE': 'SelectRoadScene'})
    check(screen, 'roads', layouts.get(0, []), controls=True)


def road_start(screen, road):
    # The first frame drawn, and the same view a few frames on: the scenery must not pop in.
    layouts = run(screen, road + '_start', shot(0.0, road + '_start') + shot(0.05, road + '_later') +
                  ['0.05 layout'], 0.07, args=('--road', road))
    check(screen, road + '_start', layouts.get(0, []), seams=True, controls=True,
          same_scenery=os.path.join(OUT, screen, road + '_later.bmp'))


def road_finish(screen, road):
    # From the last respawn point the autopilot crosses the finish; the car then rolls to a stop
    # on the run-out, with ground and scenery to the view's edge.
    import json
    with open(os.path.join(ROOT, 'content', 'roads', road + '.json')) as f:
        last = len(json.load(f)['respawnPoints']) - 1
    lines = shot(9.0, road + '_finish')
    run(screen, road + '_finish', lines, 9.05, args=('--road', road, '--respawn', str(last), '--autopilot'))
    check(screen, road + '_finish', [], seams=True, ground_to_edge=True)


def advert(screen):
    crash = ['0.10 key down left', '0.10 key down up', '1.50 key up left', '1.50 key up up']
    popup = run(screen, 'advert_probe', crash + ['6.00 layout'], 6.05, args=('--road', 'RoadMeadow'))
    cont = find(popup.get(0, []), 'ContinueButton')
    if not cont:
        failures.append(f'{screen}: no continue button after a crash')
        return
    lines = crash + tap(6.2, cont) + shot(8.7, 'advert_wait') + ['8.70 layout'] + shot(11.8, 'advert_close') + \
        ['11.80 layout']
    layouts = run(screen, 'advert', lines, 11.85, args=('--road', 'RoadMeadow'))
    for picture, i in (('advert_wait', 0), ('advert_close', 1)):
        ad = [c for c in layouts.get(i, []) if c[0].startswith('HouseAdvert')]
        check(screen, picture, ad, controls=True, advert_ring=(i == 0))
    if not any(c[0] == 'HouseAdvertClose' for c in layouts.get(1, [])):
        failures.append(f'{screen}: the advert has no close after its wait')


for screen in SCREENS:
    menus(screen)
    if FULL or screen in ('4x3', '21x9'):
        for road in (ROADS if FULL else ROADS[:1]):
            road_start(screen, road)
for screen in (SCREENS if FULL else [s for s in SCREENS if s == '19.5x9']):
    for road in (ROADS if FULL else ['RoadJungle']):
        road_finish(screen, road)
    advert(screen)
for f in failures:
    print('screens:', f, file=sys.stderr)
sys.exit(1 if failures else 0)
