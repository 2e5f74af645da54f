#!/usr/bin/env python3
# screens.py GAME OUT [--full] [--only=ASPECT]: every screen of the game at 4:3, 16:9, 19.5:9 and 21:9, each
# from a short headless run with scripted screenshots, and each checked where a check can see
# its faults (check_screens.py): no hairline seam across the ground or the garage floor, the
# road's scenery in its first frame, no two controls overlapping, every control in the safe
# area, every part of a popup inside its panel's frame. The pictures stay in OUT (a .png to look
# at and a .bmp for the checks). Without --full, a representative part: every aspect for the
# menus, the garage, the win popup, a crash's lose popup and the car delete popup; one road's
# first frame at 4:3 and 21:9; the empty tank's lose popup at 21:9; one road's finish, the
# advert and the drawn road's delete popup (also with its tick held) on the phone.
import os
import re
import shutil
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


class Layout(list):
    """The controls of one `layout` line, with the framed panels on the screen then: each
    (name, outer rectangle, inside rectangle, parts), a rectangle and a part as the controls'
    (name, x, y, w, h) with (x, y) its middle."""

    def __init__(self):
        super().__init__()
        self.frames = []


def place(m, at=2):
    return (int(m[at]), int(m[at + 1]), int(m[at + 2]), int(m[at + 3]))


def run(screen, name, lines, seconds, env=None, args=(), expect=(), files=None):
    """Plays `lines` on `screen`; returns the layout of each `layout` line by its time. Each
    line of `expect` must be in the game's log; `files` (path in the data folder: file to copy)
    are there when the game starts."""
    size, dpi, safe = SCREENS[screen]
    work = os.path.join(OUT, screen)
    os.makedirs(work, exist_ok=True)
    for path, source in (files or {}).items():
        os.makedirs(os.path.dirname(os.path.join(work, 'data-' + name, path)), exist_ok=True)
        shutil.copyfile(source, os.path.join(work, 'data-' + name, path))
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
    for line in expect:
        if line not in result.stderr:
            failures.append(f'{screen} {name}: no "{line}" in the log')
    layouts, current = {}, None
    number = r'(-?\d+),(-?\d+) size (\d+),(\d+)'
    for line in result.stderr.splitlines():
        m = re.match(r'^Control (.+) at (-?\d+),(-?\d+)(?: size (\d+),(\d+))?$', line)
        frame = re.match(rf'^Frame (.+) at {number} inside {number}$', line)
        part = re.match(rf'^Part (.+) at {number}$', line)
        if not (m or frame or part):
            current = None
            continue
        if current is None:
            current = Layout()
            layouts[len(layouts)] = current
        if m:
            current.append((m[1], int(m[2]), int(m[3]), int(m[4] or 0), int(m[5] or 0)))
        elif frame:
            current.frames.append((frame[1], place(frame), place(frame, 6), []))
        elif current.frames:
            current.frames[-1][3].append((part[1], *place(part)))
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
    return cars


def road_start(screen, road):
    # The first frame drawn, and the same view a few frames on: the scenery must not pop in.
    layouts = run(screen, road + '_start', shot(0.0, road + '_start') + shot(0.05, road + '_later') +
                  ['0.05 layout'], 0.07, args=('--road', road))
    check(screen, road + '_start', layouts.get(0, []), seams=True, controls=True,
          same_scenery=os.path.join(OUT, screen, road + '_later.bmp'))


def road_finish(screen, road):
    # From the last respawn point the autopilot crosses the finish; the car then rolls to a stop
    # on the run-out, with ground and scenery to the view's edge.
    lines = shot(9.0, road + '_finish')
    run(screen, road + '_finish', lines, 9.05, args=('--road', road, '--respawn', str(last_respawn(road)),
                                                     '--autopilot'))
    check(screen, road + '_finish', [], seams=True, ground_to_edge=True)


CRASH = ['0.10 key down left', '0.10 key down up', '1.50 key up left', '1.50 key up up']


def last_respawn(road):
    import json
    with open(os.path.join(ROOT, 'content', 'roads', road + '.json')) as f:
        return len(json.load(f)['respawnPoints']) - 1


def check_popup(screen, picture, layout):
    """A popup's picture: every part inside its panel's frame, the panel in the safe area, and
    the popup's own buttons clear of each other and in the safe area (what lies under its shade
    is checked on its own screen)."""
    parts = {(p[0], p[1], p[2]) for f in layout.frames for p in f[3]}
    buttons = [c for c in layout if (c[0], c[1], c[2]) in parts]
    check(screen, picture, buttons, controls=True, frames=layout.frames)


def popups(screen, cars):
    """The win popup (its jar and next-road button), the lose popups (a crash with the continue
    button ready, an empty tank with it grey: no advert can play) and the car screen's delete
    popup."""
    win = run(screen, 'popup_win', shot(7.0, 'popup_win') + ['7.00 layout'], 7.05,
              args=('--road', 'RoadMeadow', '--respawn', str(last_respawn('RoadMeadow')), '--autopilot',
                    '--slot', '0'), expect=('Road popup: win',))
    check_popup(screen, 'popup_win', win.get(0, Layout()))
    if FULL or screen == '21x9':  # laid out as a crash's, which every aspect shows
        fuel = run(screen, 'popup_lose_fuel', shot(63.7, 'popup_lose_fuel') + ['63.70 layout'], 63.75,
                   args=('--road', 'RoadMeadow', '--ads', 'none'),
                   expect=('Road popup: lose, empty tank', 'Continue button: grey'))
        check_popup(screen, 'popup_lose_fuel', fuel.get(0, Layout()))
    delete = find(cars, 'DeleteButton')
    if not delete:
        failures.append(f'{screen}: no delete button on the car screen')
        return
    layouts = run(screen, 'popup_delete', tap(1.2, delete) + shot(2.0, 'popup_delete') + ['2.00 layout'], 2.05)
    check_popup(screen, 'popup_delete', layouts.get(0, Layout()))


def drawn_road_popup(screen):
    """The question before a drawn road goes, from its card's trash button (the card brought to
    the middle of the road selection by five swipes past the built-in roads), and with its tick
    held."""
    w, h = map(int, SCREENS[screen][0].split('x'))
    swipes = []
    for t in range(1, 6):
        swipes += [f'{t}.00 down {w * 3 // 4} {h // 2}', f'{t}.10 move {w // 2} {h // 2}',
                   f'{t}.20 up {w // 4} {h // 2}']
    files = {'roads/drawn-1.json': os.path.join(ROOT, 'tests', 'run', 'drawroad', 'gentle.json')}
    env = {'BB_FIRST_SCENE': 'SelectRoadScene'}
    probe = run(screen, 'drawn_probe', swipes + ['6.00 layout'], 6.05, env=env, files=files).get(0, [])
    card = [i for i, c in enumerate(probe) if c[0] == 'Road drawn-1(Clone)']
    trash = [c for c in probe[card[0]:] if c[0] == 'TrashButton'][:1] if card else []
    if not trash:
        failures.append(f'{screen}: no trash button on the drawn road\'s card')
        return
    asked = swipes + tap(6.0, trash[0])
    layouts = run(screen, 'popup_drawn_road', asked + shot(6.8, 'popup_drawn_road') + ['6.80 layout'], 6.85,
                  env=env, files=files, expect=('Delete drawn road? roads/drawn-1.json',))
    layout = layouts.get(0, Layout())
    check_popup(screen, 'popup_drawn_road', layout)
    # The tick held for half its 2 s: its ring of dots half filled around it.
    yes = find(layout, 'Yes')
    if not yes:
        failures.append(f'{screen}: no held tick in the drawn road\'s popup')
        return
    held = asked + [f'6.80 down {yes[1]} {yes[2]}'] + shot(7.9, 'popup_drawn_road_held') + ['7.90 layout']
    layouts = run(screen, 'popup_drawn_road_held', held, 7.95, env=env, files=files)
    check_popup(screen, 'popup_drawn_road_held', layouts.get(0, Layout()))


def lose_crash(screen):
    """A crash's lose popup, the continue button ready (the house advert can play); returns the
    button."""
    layouts = run(screen, 'popup_lose_crash', CRASH + shot(6.0, 'popup_lose_crash') + ['6.00 layout'], 6.05,
                  args=('--road', 'RoadMeadow'),
                  expect=('Road popup: lose, crash', 'Continue button: an advert is ready'))
    layout = layouts.get(0, Layout())
    check_popup(screen, 'popup_lose_crash', layout)
    return find(layout, 'ContinueButton')


def advert(screen, cont):
    if not cont:
        failures.append(f'{screen}: no continue button after a crash')
        return
    lines = CRASH + tap(6.2, cont) + shot(8.7, 'advert_wait') + ['8.70 layout'] + shot(11.8, 'advert_close') + \
        ['11.80 layout']
    layouts = run(screen, 'advert', lines, 11.85, args=('--road', 'RoadMeadow'))
    for picture, i in (('advert_wait', 0), ('advert_close', 1)):
        ad = [c for c in layouts.get(i, []) if c[0].startswith('HouseAdvert')]
        check(screen, picture, ad, controls=True, advert_ring=(i == 0))
    if not any(c[0] == 'HouseAdvertClose' for c in layouts.get(1, [])):
        failures.append(f'{screen}: the advert has no close after its wait')


for screen in SCREENS:
    cars = menus(screen)
    if FULL or screen in ('4x3', '21x9'):
        for road in (ROADS if FULL else ROADS[:1]):
            road_start(screen, road)
    popups(screen, cars)
    cont = lose_crash(screen)
    if FULL or screen == '19.5x9':
        for road in (ROADS if FULL else ['RoadJungle']):
            road_finish(screen, road)
        advert(screen, cont)
        drawn_road_popup(screen)
for f in failures:
    print('screens:', f, file=sys.stderr)
sys.exit(1 if failures else 0)
