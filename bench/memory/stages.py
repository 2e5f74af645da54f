#!/usr/bin/env python3
"""stages.py PID LOG FLOOR_MB: follows the game PID while it runs and prints the peak and final
resident memory of each stage of its run against FLOOR_MB, then each stage's growth from the
first round to the second.

A stage is a screen from the first frame it presents (the game logs "Scene drawn: NAME") to
the next one's: the handover from one screen to the next, while the old screen's art is still
held and the new one is built, counts to the screen being left, which is what shows until
then. A round starts at each car screen; the loading screen at the start is not a stage.

The peaks are the kernel's own high-water mark (VmHWM), set back after every reading (writing
5 to /proc/PID/clear_refs), so a peak lasting a few milliseconds between readings is counted."""
import re
import sys
import time

pid, log_path, floor = int(sys.argv[1]), sys.argv[2], float(sys.argv[3])


def status():
    try:
        with open(f'/proc/{pid}/status') as f:
            text = f.read()
        with open(f'/proc/{pid}/clear_refs', 'w') as f:
            f.write('5')
    except OSError:
        return None
    found = [re.search(key + r':\s+(\d+)', text) for key in ('VmHWM', 'VmRSS')]
    if not all(found):
        return None  # gone: a process that has exited reports no memory
    return tuple(int(m.group(1)) / 1024 for m in found)


order, peak, final = [], {}, {}
stage, round_number, offset, everything = None, 0, 0, 0.0
while True:
    reading = status()
    if reading is None:
        break
    high, resident = reading
    everything = max(everything, high)
    if stage:
        peak[stage] = max(peak[stage], high)
        final[stage] = resident
    with open(log_path, errors='replace') as f:
        f.seek(offset)
        lines = f.read()
        offset = f.tell()
    for line in lines.splitlines():
        m = re.search(r'Scene drawn: (\S+)', line)
        if not m or m.group(1) == 'StartScene':
            continue
        round_number += m.group(1) == 'SelectCarScene'
        stage = f'{round_number} {m.group(1)}'
        if stage not in peak:
            order.append(stage)
            peak[stage], final[stage] = 0.0, resident
    time.sleep(0.01)

print(f'  {"stage (round scene)":22s} {"peak MB":>9s} {"final MB":>9s} {"peak-floor":>12s}')
for s in order:
    print(f'  {s:22s} {peak[s]:9.1f} {final[s]:9.1f} {peak[s] - floor:12.1f}')
last = final[order[-1]] if order else 0.0
print(f'  {"whole run":22s} {everything:9.1f} {last:9.1f} {everything - floor:12.1f}')
growth = [f'{s[2:]} {peak[s.replace("1 ", "2 ", 1)] - peak[s]:+.1f}' for s in order
          if s.startswith('1 ') and s.replace('1 ', '2 ', 1) in peak]
print('  growth, round 2 against round 1 (MB): ' + ' '.join(growth))
