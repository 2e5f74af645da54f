# The checks of one screenshot (a .bmp the game wrote) and the controls and framed popups laid
# out on it, each a list of faults, empty when the picture is right.
from shots import Shot, distance

SEAM_RUN = 40  # pixels: a line at least this long in the lower half is a seam


def seams(shot):
    """1- or 2-pixel lines lighter than both neighbours, which match each other, in the lower half
    of the picture, down it (columns) or across it (rows): where two copies of a picture meet and
    leave what is behind them showing."""
    top = shot.h // 2
    columns = light_lines(lambda i, j: shot.rgb(i, j), range(3, shot.w - 4), range(top, shot.h))
    rows = light_lines(lambda i, j: shot.rgb(j, i), range(top + 3, shot.h - 4), range(shot.w))
    return ([f'a hairline seam at x = {x}, {n} pixels long' for x, n in columns] +
            [f'a hairline seam at y = {y}, {n} pixels long' for y, n in rows])


def light_lines(at, lines, along, step=4):
    """(line, length) of each line i whose pixels at(i, j) stand out as a seam for SEAM_RUN or more."""
    found = []
    for i in lines:
        run = best = 0
        for j in along[::step]:
            before, after = at(i - 1, j), at(i + 2, j)
            line = max(at(i, j), at(i + 1, j), key=lambda p: distance(p, before))
            # What shows through is the lighter sky or wall behind: a dark pole or outline is art.
            # ... and either side lies a plain area, not the outline of a thin thing such as a pole.
            plain = distance(at(i - 2, j), before) < 4 and distance(at(i + 3, j), after) < 4
            if plain and distance(before, after) < 4 and distance(line, before) > 8 and sum(line) > sum(before) + 8:
                run += 1
                best = max(best, run)
            else:
                run = 0
        if best * step >= SEAM_RUN:
            found.append((i, best * step))
    return found


def scenery_popped(first, later):
    """Squares of the view (a 24th of its width) that all but wholly changed between the first
    frame and a few frames on: a prop appearing late. The car settling on its wheels and the
    blimps drifting change only the edges of what they cover."""
    side = max(8, first.w // 24)
    popped = []
    for y0 in range(0, first.h - side + 1, side):
        for x0 in range(0, first.w - side + 1, side):
            changed = total = 0
            for y in range(y0, y0 + side, 4):
                for x in range(x0, x0 + side, 4):
                    total += 1
                    changed += distance(first.rgb(x, y), later.rgb(x, y)) > 12
            if changed >= 0.5 * total:
                popped.append((x0, y0))
    return popped


def overlaps(controls):
    """Pairs of controls whose rectangles cross: a button on its card (one inside the other,
    or a card's trash on its corner) is how a card carries its buttons; two side by side must
    not share a pixel."""
    faults = []
    rects = [(n, x - w / 2, y - h / 2, x + w / 2, y + h / 2) for n, x, y, w, h in controls if w > 0 and h > 0]
    for i, a in enumerate(rects):
        for b in rects[i + 1:]:
            ix = min(a[3], b[3]) - max(a[1], b[1])
            iy = min(a[4], b[4]) - max(a[2], b[2])
            if ix <= 1 or iy <= 1 or 'CarCard(Clone)' in (a[0], b[0]):
                continue
            inside = lambda p, q: p[1] >= q[1] - 1 and p[2] >= q[2] - 1 and p[3] <= q[3] + 1 and p[4] <= q[4] + 1
            if not (inside(a, b) or inside(b, a)):
                faults.append(f'{a[0]} and {b[0]} overlap by {ix:.0f} x {iy:.0f} pixels')
    return faults


# Controls that are rightly wider than the safe area: the carousel's and the road list's cards
# scroll off the screen's sides, and a full-screen blocker takes every touch.
SCROLLING = ('CarCard(Clone)', 'Road ', 'Blocker', 'DeleteButton', 'HouseAdvert')


def outside_safe_area(controls, area):
    ax, ay, aw, ah = area
    faults = []
    for n, x, y, w, h in controls:
        if w <= 0 or h <= 0 or n.startswith(SCROLLING):
            continue
        if x - w / 2 < ax - 1 or y - h / 2 < ay - 1 or x + w / 2 > ax + aw + 1 or y + h / 2 > ay + ah + 1:
            faults.append(f'{n} at {x},{y} ({w} x {h}) reaches out of the safe area {area}')
    return faults


POPUP_MARGIN = 0.01  # of the safe area's height: a panel touching the screen's edge looks cut off


def outside_frames(frames, area):
    """Parts of a framed panel reaching past the frame's inside (over the frame, or off the
    panel), and panels reaching out of the safe area or up to its edge."""
    faults = []
    inside = lambda r, b: (r[0] - r[2] / 2 >= b[0] - b[2] / 2 - 1 and r[1] - r[3] / 2 >= b[1] - b[3] / 2 - 1 and
                           r[0] + r[2] / 2 <= b[0] + b[2] / 2 + 1 and r[1] + r[3] / 2 <= b[1] + b[3] / 2 + 1)
    ax, ay, aw, ah = area
    m = POPUP_MARGIN * ah
    for name, outer, frame, parts in frames:
        if not inside(outer, (ax + aw / 2, ay + ah / 2, aw - 2 * m, ah - 2 * m)):
            faults.append(f'the popup {name} at {outer} reaches within {m:.0f} pixels of the safe area {area}')
        for part, *rect in parts:
            if not inside(rect, frame):
                faults.append(f'{part} at {rect[0]},{rect[1]} ({rect[2]} x {rect[3]}) reaches past the frame '
                              f'of {name} (inside {frame})')
    return faults


def check(path, found, area, **kinds):
    faults = []
    shot = Shot(path) if (kinds.get('seams') or kinds.get('same_scenery')) else None
    if kinds.get('seams'):
        faults += seams(shot)
    if kinds.get('same_scenery'):
        popped = scenery_popped(shot, Shot(kinds['same_scenery']))
        if popped:
            faults.append(f'{len(popped)} squares of the view changed after the first frame (the first at '
                          f'{popped[0]}): scenery drawn late')
    if kinds.get('controls'):
        faults += overlaps(found) + outside_safe_area(found, area)
    if 'frames' in kinds:
        faults += outside_frames(kinds['frames'], area) if kinds['frames'] else ['no popup on the screen']
    return faults
