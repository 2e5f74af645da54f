#!/usr/bin/env python3
"""drawing.py CASE W H: the input script of one drawing case on a W x H screen.

The strokes are given in world units; the script follows the drawing screen's camera
(scenes/drawroad.json: a view 20 units high from y -6, its left edge at x -8 until a finger
held near the right edge scrolls it at 18 units a second), so that each stroke lands where it
is meant to. Cases: hill (three strokes, one gap, the flag dragged out), scribble (a stroke that
loops back over itself), wall (a near-vertical wall), dot."""
import math
import sys

VIEW_H, VIEW_BOTTOM, LEFT, EDGE, SPEED, FPS = 20.0, -6.0, -8.0, 0.1, 18.0, 60

case, W, H = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
ppu = H / VIEW_H
scale = math.sqrt(W / 1920 * H / 1080)  # the canvas's match of width and height
go = (W - 114 * scale, H - 114 * scale)
out, t, cam = [], 1.0, LEFT  # cam: the world x at the screen's left edge


def screen(p):
    return (p[0] - cam) * ppu, (p[1] - VIEW_BOTTOM) * ppu


def emit(what, p):
    out.append(f"{t:.3f} {what} {p[0]:.0f} {p[1]:.0f}")


def stroke(points, shot_at=None):
    """Draws through the world points. A point past the right edge's scrolling zone is drawn
    with the finger held in that zone, at the point's height, until the canvas has scrolled
    the point under it (the canvas moves a frame's worth at a time)."""
    global t, cam
    edge_x = W * (1 - EDGE / 2)
    # A start out of view: a finger held at the edge scrolls it in first, drawing nothing.
    if screen(points[0])[0] > W * (1 - EDGE):
        frames = math.ceil((points[0][0] - (cam + W * 0.5 / ppu)) / (SPEED / FPS))
        emit("down", (edge_x, H / 2))
        t += frames / FPS
        cam += frames * SPEED / FPS
        emit("up", (edge_x, H / 2))
        t += 0.1
    for i, p in enumerate(points):
        sx, sy = screen(p)
        if sx > W * (1 - EDGE):
            frames = max(1, math.ceil((p[0] - (cam + edge_x / ppu)) / (SPEED / FPS)))
            emit("down" if i == 0 else "move", (edge_x, sy))
            t += frames / FPS
            cam += frames * SPEED / FPS
        else:
            emit("down" if i == 0 else "move", (sx, sy))
            t += 2 / FPS
        if shot_at == i:
            out.append(f"{t:.3f} screenshot shots/mid_stroke.png")
            t += 1 / FPS
    emit("up", screen(points[-1]) if screen(points[-1])[0] <= W * (1 - EDGE) else (edge_x, sy))
    t += 0.2


def along(x0, x1, f, every=0.6):
    n = max(1, int(abs(x1 - x0) / every))
    return [(x0 + (x1 - x0) * i / n, f(x0 + (x1 - x0) * i / n)) for i in range(n + 1)]


def tap(p, hold=0.1):
    global t
    emit("down", p)
    t += hold
    emit("up", p)
    t += 0.3


if case == "hill":
    hill = lambda x: 2.5 * math.sin(math.pi * (x - 20) / 40) if 20 < x < 60 else 0
    stroke(along(6, 30, hill))
    stroke(along(28, 50, hill), shot_at=25)
    stroke(along(55, 78, hill))  # 5 units right of the last: a gap with a dead zone below
    # The finish flag, dragged from 60 out to the hill's end (or as far as the view shows).
    fx, fy = screen((60, 1.6))
    tx = screen((min(84, cam + 0.85 * W / ppu), 1.6))[0]
    emit("down", (fx, fy)); t += 0.05
    emit("move", ((fx + tx) / 2, fy)); t += 0.05
    emit("move", (tx, fy)); t += 0.05
    emit("up", (tx, fy)); t += 0.3
    out.append(f"{t:.3f} screenshot shots/drawn.png"); t += 0.1
elif case == "scribble":
    loop = [(30 + 3 * math.sin(a / 10 * math.pi), 3 - 3 * math.cos(a / 10 * math.pi)) for a in range(21)]
    stroke(along(6, 30, lambda x: 0) + loop[1:] + along(30, 75, lambda x: 0)[1:])
elif case == "wall":
    stroke(along(6, 30, lambda x: 0) + [(30.2, 4), (30.4, 8)] + along(30.6, 75, lambda x: 8))
elif case == "dot":
    stroke([(20, 2), (20.02, 2.01)])
else:
    sys.exit(f"unknown case {case}")
out.append(f"{t:.3f} layout"); t += 0.1
tap(go)
out.append(f"{t + 2.5:.3f} screenshot shots/driving.png")
print("\n".join(out))
