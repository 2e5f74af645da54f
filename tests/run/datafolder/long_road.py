#!/usr/bin/env python3
"""long_road.py SOURCE OUT POINTS: writes the road SOURCE (a road file) with its ground made one
piece of POINTS points, rolling hills about 4 m apart as the shipped roads have them."""
import json
import math
import sys

source, out, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
road = json.load(open(source))
piece = road["ground"][0]
start = piece["points"][0]
piece["points"] = [[start[0] + 4.0 * i, round(3 * math.sin(i * 0.13), 3)] for i in range(count)]
road["ground"] = [piece]
json.dump(road, open(out, "w"))
