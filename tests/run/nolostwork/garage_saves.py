# garage_saves.py CASE CAR...: checks the saves (CAR.json, from carsave dump) a garage lost-work
# run left against what its case must have saved. Also: `make-full FILE` writes a car one part
# short of what a save may hold, `back DEVICE` prints the garage's back button for a device.
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..', '..'))
KINDS = ['CarItems_body', 'CarItems_engine', 'CarItems_accessory', 'CarItems_wheel']
# What a save, the garage and the road may hold: the game's own constant.
MAX_PARTS = int(re.search(r'kMaxParts = (\d+);', open(os.path.join(
    ROOT, 'game', 'Scripts', 'LoaderStorage', 'CarDataFormat.h')).read()).group(1))
JEEP_ON_THE_RED_CAR = [False, True, True, True, True, True]


def defaults():
    cars = json.load(open(os.path.join(ROOT, 'content', 'catalogue', 'cars.json')))['allCars']
    return {slot['id']: slot['defaultCar'] for slot in cars}


def parts(car, kind):
    return [(p['id'], [round(v, 4) for v in p['localPosition'][:2]], p['screws']) for p in car[kind] or []]


def count(car):
    return sum(len(car[k] or []) for k in KINDS)


problems = []


def expect(ok, what):
    if not ok:
        problems.append(what)


def same_as_default(car, want):
    for kind in KINDS:
        expect(parts(car, kind) == parts(want, kind), f'{car["carId"]} {kind}: {parts(car, kind)} is not {parts(want, kind)}')
    expect(car['dummyItem']['screws'] == want['dummyItem']['screws'], f'{car["carId"]}: the figure\'s screws changed')


def main(case, names):
    if case == 'make-full':
        car = defaults()['car_red']
        lamp = dict(car['CarItems_accessory'][0], localPosition=[2.25, 3.25, 0])
        while count(car) < MAX_PARTS - 1:
            car['CarItems_accessory'].append(lamp)
        json.dump(car, open(names[0], 'w'))
        return 0
    if case == 'back':
        sys.path.insert(0, os.path.join(ROOT, 'tests', 'run', 'garage'))
        from make_scripts import devices
        print(*devices[names[0]]['back'])
        return 0
    cars = {n: json.load(open(n + '.json')) for n in names}
    want = defaults()
    red = cars.get('car_red')
    if case == 'taps':
        for n, car in cars.items():
            same_as_default(car, want[n])
    elif case == 'drops':
        accessories = parts(red, 'CarItems_accessory')
        expect(len(accessories) == 3, f'{len(accessories)} accessories')
        expect([p[1] for p in accessories[1:]] == [[-0.25, 0.75], [-0.75, -1.25]],
               f'the drops landed at {[p[1] for p in accessories[1:]]}')
    elif case == 'leave':
        bodies = parts(red, 'CarItems_body')
        expect(bodies == [('body_jeep', [0.75, -0.25], JEEP_ON_THE_RED_CAR)],
               f'bodies {bodies}: not one jeep on its cell, fastened as its screw test fastens it')
    elif case == 'held':
        bodies = parts(red, 'CarItems_body')
        expect(len(bodies) == 2 and bodies[1][:2] == ('body_jeep', [0.75, 1.75]),
               f'bodies {bodies}: the held body is not saved where it was let go')
    elif case == 'full':
        expect(count(red) == MAX_PARTS, f'{count(red)} parts, not {MAX_PARTS}')
    for p in problems:
        print(p)
    return 1 if problems else 0


sys.exit(main(sys.argv[1], sys.argv[2:]))
