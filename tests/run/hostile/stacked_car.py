# stacked_car.py PARTS FILE [KIND]: the red default car with copies of its own part of KIND
# (CarItems_accessory, its lamp, by default; CarItems_body, its jeep body) added until it holds
# PARTS parts, every copy on the cell of the original and screwed as it is, so that all of them
# are joined to the car and all of them overlap when it breaks apart: the worst car the garage
# lets a child build at the part limit.
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..'))
KINDS = ['CarItems_body', 'CarItems_engine', 'CarItems_accessory', 'CarItems_wheel']

parts, out = int(sys.argv[1]), sys.argv[2]
kind = sys.argv[3] if len(sys.argv) > 3 else 'CarItems_accessory'
cars = json.load(open(os.path.join(ROOT, 'content', 'catalogue', 'cars.json')))['allCars']
car = next(slot['defaultCar'] for slot in cars if slot['id'] == 'car_red')
copy = car[kind][0]
while sum(len(car[k]) for k in KINDS) < parts:
    car[kind].append(copy)
json.dump(car, open(out, 'w'))
