# content.py CASE GAME CONTENT WORKDIR CARSAVE: one hostile change to a copy of the content (or the
# data folder, or the command line), then a short headless run. The run must end as the case
# says (exit code, the lines naming the file and the field), with no sanitizer report, and the
# game must go on where it can: a road, a car or a part that cannot be used is left out at the
# start and the game starts with the rest. With BB_MAX_PEAK_MB
# set (scripts/hostile-memory.sh, on the release build) the game's peak memory is checked too.
import json
import os
import resource
import shutil
import subprocess
import sys

case, game, content, work, carsave = sys.argv[1:6]
HERE = os.path.dirname(os.path.abspath(__file__))
ROAD = 'roads/RoadMeadow.json'
BUMPER = 'parts/acc_bumper.json'


def edit_json(path, change):
    full = os.path.join(work, 'content', path)
    doc = json.load(open(full))
    change(doc)
    # NaN and infinities are not JSON; a careless tool writes them all the same.
    open(full, 'w').write(json.dumps(doc, allow_nan=True))


def edit_text(path, old, new):
    full = os.path.join(work, 'content', path)
    text = open(full).read()
    assert old in text, f'{old} not in {path}'
    open(full, 'w').write(text.replace(old, new, 1))


def road_start(value):
    return lambda: edit_text(ROAD, '"start": [', f'"start": [{value}, 0], "was": [')


def default_car(value):
    def change(doc):
        doc['allCars'][0]['defaultCar']['CarItems_body'][0]['localPosition'][0] = value
    return lambda: edit_json('catalogue/cars.json', change)


def set_in(path, pointer, value):
    def change(doc):
        *head, last = pointer
        for key in head:
            doc = doc[key]
        doc[last] = value
    return lambda: edit_json(path, change)


def many_pending(n):
    def plant():
        os.makedirs(os.path.join(work, 'data'), exist_ok=True)
        pending = [{'id': i, 'title': 't', 'body': 'b', 'group': 'game_channel0',
                    'deliveryTime': '2027-01-09T10:00:00', 'smallIcon': '', 'largeIcon': '',
                    'reschedule': False} for i in range(1, n + 1)]
        json.dump({'version': 1, 'nextId': n + 1, 'pending': pending},
                  open(os.path.join(work, 'data', 'notifications.json'), 'w'))
    return plant


def notifications_kept_aside():
    bad = os.path.join(work, 'data', 'notifications.json.bad')
    fresh = os.path.join(work, 'data', 'notifications.json')
    if not os.path.exists(bad) or len(json.load(open(bad))['pending']) != 200000:
        return 'the file was not kept aside whole'
    if not os.path.exists(fresh) or len(json.load(open(fresh))['pending']) > 1:
        return 'no fresh notifications.json'
    return None


def stacked_car():
    saves = os.path.join(work, 'data', 'saves')
    os.makedirs(saves)
    limit = int(open(os.path.join(content, '..', 'game', 'Scripts', 'LoaderStorage',
                                  'CarDataFormat.h')).read().split('kMaxParts = ')[1].split(';')[0])
    car = os.path.join(work, 'stacked.json')
    subprocess.run([sys.executable, os.path.join(HERE, 'stacked_car.py'), str(limit), car,
                    'CarItems_body'], check=True)
    subprocess.run([carsave, 'write', car, os.path.join(saves, 'car_red.save')], check=True)
    # Gas and tilt back held on a phone: the car rears up and the driver's head hits the road.
    open(os.path.join(work, 'crash.txt'), 'w').write('0.30 down 2169 170 1\n0.35 down 170 170 2\n')


def far_save():
    """The red car's save with its body at x = 1e30: finite, and nowhere a car can be."""
    saves = os.path.join(work, 'data', 'saves')
    os.makedirs(saves)
    cars = json.load(open(os.path.join(content, 'catalogue', 'cars.json')))['allCars']
    car = next(slot['defaultCar'] for slot in cars if slot['id'] == 'car_red')
    car['CarItems_body'][0]['localPosition'][0] = 1e30
    json.dump(car, open(os.path.join(work, 'far.json'), 'w'))
    subprocess.run([carsave, 'write', os.path.join(work, 'far.json'),
                    os.path.join(work, 'far.save')], check=True)
    shutil.copy(os.path.join(work, 'far.save'), os.path.join(saves, 'car_red.save'))


def far_save_kept_aside():
    saves = os.path.join(work, 'data', 'saves')
    planted = open(os.path.join(work, 'far.save'), 'rb').read()
    if open(os.path.join(saves, 'car_red.save.bad'), 'rb').read() != planted:
        return 'the save was not kept aside whole'
    dump = subprocess.run([carsave, 'dump', os.path.join(saves, 'car_red.save')],
                          capture_output=True, text=True).stdout
    if '1e+30' in dump or 'car_red' not in dump:
        return 'the slot does not hold its default car'
    return None


def backdrop():
    svg(FAR_HILLS, "<rect width='10' height='10'/>", 100000)()
    # Gas held from the start: the road plays on without its far hills.
    open(os.path.join(work, 'drive.txt'), 'w').write('0.2 key down right\n1.9 screenshot road.png\n')


def garage_shot_script():
    open(os.path.join(work, 'shot.txt'), 'w').write('0.9 screenshot garage.png\n')


def garage_shot():
    return None if os.path.exists(os.path.join(work, 'garage.png')) else 'no screenshot of the garage'


def road_shot():
    return None if os.path.exists(os.path.join(work, 'road.png')) else 'no screenshot of the road'


def number_fields(j, pointer=()):
    """The first number field of each kind in a road (start[0], ground[0].points[0][0], ...)."""
    if isinstance(j, bool):
        return {}
    if isinstance(j, (int, float)):
        return {tuple('[]' if isinstance(k, int) else k for k in pointer): pointer}
    found = {}
    for k, v in (j.items() if isinstance(j, dict) else enumerate(j) if isinstance(j, list) else []):
        for kind, first in number_fields(v, pointer + (k,)).items():
            found.setdefault(kind, first)
    return found


def field_name(pointer):
    return ''.join(f'[{k}]' if isinstance(k, int) else ('.' if i else '') + k
                   for i, k in enumerate(pointer))


# NaN and infinities are not JSON at all: the file is refused before any field is read.
ROAD_VALUES = {'1e39': 1e39, 'NaN': float('nan'), '-inf': float('-inf')}


def every_road_field():
    """The meadow once per number field of each kind and value, each a road of the catalogue."""
    road = json.load(open(os.path.join(content, ROAD)))
    roads_file = os.path.join(work, 'content', 'catalogue', 'roads.json')
    roads = json.load(open(roads_file))
    for pointer in number_fields(road).values():
        for name, value in ROAD_VALUES.items():
            doc = json.loads(json.dumps(road))
            at = doc
            for k in pointer[:-1]:
                at = at[k]
            at[pointer[-1]] = value
            scene = f'RoadHostile{len(roads["levels"])}'
            open(os.path.join(work, 'content', 'roads', scene + '.json'), 'w').write(
                json.dumps(doc, allow_nan=True))
            expected = f'{field_name(pointer)}: ' if name == '1e39' else 'not valid JSON'
            ROAD_FIELD_LINES.append(f'roads/{scene}.json: {expected}')
            roads['levels'].append({'levelName': scene, 'levelScene': scene})
    json.dump(roads, open(roads_file, 'w'))


ROAD_FIELD_LINES = []


def every_road_field_left_out():
    log = open(os.path.join(work, 'log.txt')).read()
    missing = [line for line in ROAD_FIELD_LINES if f'.levelScene: {line}' not in log]
    return f'not left out: {missing[:3]}' if missing else None


def svg(path, body, size=100):
    def write():
        open(os.path.join(work, 'content', path), 'w').write(
            f"<svg xmlns='http://www.w3.org/2000/svg' width='{size}' height='{size}'>{body}</svg>")
    return write


LAMP = 'art/parts/acc_lamp.svg'
FAR_HILLS = 'roads/art/far_meadow.svg'
BODY = 'cars.json: allCars[0].defaultCar.CarItems_body[0].localPosition: expected three numbers'
# name: (change, arguments, exit code, lines the log must hold)
LEFT_ROAD = f'Catalogue: left out roads.json: levels[0].levelScene: {ROAD}: '
LEFT_CAR = 'Catalogue: left out '
STARTS = 'OnSceneLoaded: SelectCarScene'  # the game goes on with the rest
START_ARGS = ['--seconds', '1']
CASES = {
    'road_start_1e39': (road_start('1e39'), START_ARGS, 0,
                        [LEFT_ROAD + 'start[0]: must lie between', STARTS]),
    'road_start_nan': (road_start('NaN'), START_ARGS, 0, [LEFT_ROAD + 'not valid JSON', STARTS]),
    'road_start_-inf': (road_start('-Infinity'), START_ARGS, 0,
                        [LEFT_ROAD + 'not valid JSON', STARTS]),
    'road_fields': (every_road_field, START_ARGS, 0, [STARTS]),
    'car_nan': (default_car('NaN'), START_ARGS, 0, [LEFT_CAR + BODY, STARTS]),
    'car_inf': (default_car('Infinity'), START_ARGS, 0, [LEFT_CAR + BODY, STARTS]),
    'car_1e39': (default_car(1e39), START_ARGS, 0, [LEFT_CAR + BODY, STARTS]),
    'part_pivot_nan': (set_in(BUMPER, ['pivot'], [float('nan'), 0.5]), START_ARGS, 0,
                       ['Catalogue: parts/acc_bumper.json: not valid JSON', STARTS]),
    'part_size_zero': (set_in(BUMPER, ['collider', 'box'], [0, 0.5]), START_ARGS, 0,
                       ['Catalogue: parts/acc_bumper.json: collider.box: both sides must be', STARTS]),
    'part_size_negative': (set_in(BUMPER, ['collider', 'box'], [1, -0.5]), START_ARGS, 0,
                           ['Catalogue: parts/acc_bumper.json: collider.box: both sides must be',
                            STARTS]),
    'ground_1e30': (set_in(ROAD, ['ground', 0, 'points', -1, 0], 1e30), START_ARGS, 0,
                    [LEFT_ROAD + 'ground[0].points[', 'must lie between', STARTS]),
    'repeat': (set_in(ROAD, ['background', 0, 'repeat'], 2147483647), START_ARGS, 0,
               [LEFT_ROAD + 'background[0].repeat: must lie between 1 and 64', STARTS]),
    'max_particles': (set_in('particles/smoke.json', ['particleSystem', 'maxParticles'], 2000000000),
                      START_ARGS, 0,
                      ['particles/smoke.json: particleSystem.maxParticles: must lie between 1 and 1000',
                       STARTS]),
    'part_limit': (stacked_car, ['--road', 'RoadMeadow', '--slot', '0', '--seconds', '4',
                                 '--screen', '2340x1080', '--dpi', '400', '--script', 'crash.txt'],
                   0, ['Hit head', 'Car destroyed']),
    'svg_huge': (svg(LAMP, "<rect width='10' height='10'/>", 100000), ['--seconds', '2'], 0,
                 ['cannot load sprite', 'acc_lamp.svg: declares 100000 x 100000 pixels', STARTS]),
    'svg_million_paths': (svg(LAMP, "<path d='M0 0h1v1z'/>" * 1000000), ['--seconds', '2'], 0,
                          ['cannot load sprite', 'acc_lamp.svg: larger than', STARTS]),
    'save_1e30': (far_save, START_ARGS, 0,
                  ['car_red.save is damaged (CarData.CarItems_body[0].localPosition: expected three'
                   ' numbers between -1000 and 1000', STARTS]),
    'backdrop': (backdrop, ['--road', 'RoadMeadow', '--slot', '0', '--seconds', '2', '--script',
                            'drive.txt'], 0,
                 ['cannot load sprite', 'far_meadow.svg: declares 100000 x 100000 pixels',
                  'OnSceneLoaded: RoadMeadow']),
    # A pixel density no screen has: art is made no larger than the renderer takes.
    'dpi_huge': (garage_shot_script, ['--seconds', '1', '--screen', '2340x1080', '--dpi', '100000',
                                      '--script', 'shot.txt'], 0, ['OnSceneLoaded: GarageScene']),
    'notifications': (many_pending(200000), ['--seconds', '3'], 0,
                      ['Pending notifications in data/notifications.json cannot be read',
                       'OnSceneLoaded: GarageScene']),
}
# What a case leaves behind that the log does not tell.
AFTER = {'notifications': notifications_kept_aside, 'road_fields': every_road_field_left_out, 'save_1e30': far_save_kept_aside,
         'backdrop': road_shot, 'dpi_huge': garage_shot}
SCENE = {'notifications': 'GarageScene', 'dpi_huge': 'GarageScene'}

change, args, want_code, lines = CASES[case]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
shutil.copytree(content, os.path.join(work, 'content'))
change()
env = dict(os.environ, BB_CONTENT_DIR=os.path.join(work, 'content'),
           XDG_CACHE_HOME=os.path.join(work, 'cache'))  # rasters kept with the run
if case in SCENE:
    env['BB_FIRST_SCENE'] = SCENE[case]
# A child's peak as this process sees it starts from this process's own size when it forked
# (the table's cases build large files here): GNU time, small itself, reports the game's alone.
PEAK_FILE = os.path.join(work, 'peak.txt')
TIME = (['/usr/bin/time', '-f', '%M', '-o', PEAK_FILE]
        if os.environ.get('BB_MAX_PEAK_MB') and os.path.exists('/usr/bin/time') else [])
run = subprocess.run(TIME + [game, '--headless', '--no-draw', '--log', '--data-dir', 'data'] + args,
                     cwd=work, env=env, capture_output=True, text=True, timeout=300)
log = run.stdout + run.stderr
open(os.path.join(work, 'log.txt'), 'w').write(log)
problems = []
if run.returncode != want_code:
    problems.append(f'exit code {run.returncode}, not {want_code}: {log[-600:]}')
for line in lines:
    if line not in log:
        problems.append(f"no '{line}' in the log")
if case in AFTER and AFTER[case]():
    problems.append(AFTER[case]())
for report in ('runtime error:', 'Sanitizer', 'Assertion'):
    if report in log:
        problems.append(f"'{report}' in the log")
if TIME and os.path.exists(PEAK_FILE):
    peak = int(open(PEAK_FILE).read().split()[-1]) // 1024
else:
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss // 1024
if os.environ.get('BB_MAX_PEAK_MB') and peak > int(os.environ['BB_MAX_PEAK_MB']):
    problems.append(f'a peak of {peak} MB')
if problems:
    print(f'FAIL {case}:', *problems, sep='\n  ')
    sys.exit(1)
print(f'ok: {case} named and survived, peak {peak} MB')
