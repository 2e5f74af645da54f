# make_scripts.py: writes the garage run scripts (phone and tablet, leaving by back or by
# finish) from the screen positions of the controls and the world points the car is built at.
# Run it after moving a control or changing the camera, then check the screenshots.
import os
HERE = os.path.dirname(os.path.abspath(__file__))
import sys
devices = {
 'phone': dict(ppu=1080/11, cx=1170, cy=540,
   back=(231,941), zin=(231,707), zout=(231,476), finish=(2107,941), delete=(2107,707), screw=(2107,476),
   cards=[(1361,130),(1626,130)], cats=dict(body=(213,125), engine=(437,125), wheel=(661,125), acc=(886,125), head=(1112,125)),
   pan=(700,650), title='A phone (2340 x 1080, 400 dpi, notch on the left)'),
 'tablet': dict(ppu=1536/14, cx=1024, cy=768,
   back=(160,1381), zin=(160,1120), zout=(160,862), finish=(1887,1381), delete=(1887,1120), screw=(1887,862),
   cards=[(1176,123),(1419,123)], cats=dict(body=(118,120), engine=(326,120), wheel=(532,120), acc=(740,120), head=(947,120)),
   pan=(560,1000), title='A tablet (2048 x 1536, 264 dpi)'),
}
HOLDER_Y = 0.1
def run(dev, leave):
    d = devices[dev]; out = []; t = [0.0]
    def at(x,y): return (round(d['cx']+d['ppu']*x), round(d['cy']+d['ppu']*(y)))
    def line(s): out.append(s)
    def tap(p, time, note=None):
        if note: line('# ' + note)
        line(f'{time:.2f} down {p[0]} {p[1]}'); line(f'{time+0.05:.2f} up {p[0]} {p[1]}')
    def shot(time, name): line(f'{time:.2f} screenshot shots/{dev}{"" if leave=="back" else "_finish"}/{name}.png')
    def pull(card, target, time, note):
        line('# ' + note)
        x0,y0 = card; tx,ty = target
        line(f'{time:.2f} down {x0} {y0}')
        line(f'{time+0.05:.2f} move {x0} {y0+40}')
        line(f'{time+0.10:.2f} move {x0} {y0+110}')
        steps = 4
        for i in range(1, steps+1):
            f = i/steps
            line(f'{time+0.10+0.05*i:.2f} move {round(x0+(tx-x0)*f)} {round(y0+110+(ty-y0-110)*f)}')
        line(f'{time+0.40:.2f} up {tx} {ty}')
    line(f'# {d["title"]}: the slot\'s car taken apart and a new one built, with screenshots.')
    shot(0.9, '01_entry')
    tap(d['delete'], 1.0, 'the delete tool, then a tap on every part of the car')
    shot(1.3, '02_delete_mode')
    parts = [(1.25,-0.25),(-0.25,-0.75),(1.75,-0.75),(2.25,-0.25),(0.75,-0.25)]  # lamp, wheels, engine, body
    for i,(x,y) in enumerate(parts): tap(at(x, y+HOLDER_Y), 1.4+0.3*i)
    shot(3.0, '03_all_deleted')
    tap(d['delete'], 3.2, 'the delete tool off again: back to building, the table rises')
    shot(3.9, '04_building')
    def world(x,y): return at(x, y+HOLDER_Y)
    pull(d['cards'][0], world(0.7,-0.3), 4.0, 'a body onto the figure')
    shot(4.9, '05_body')
    tap(d['cats']['wheel'], 5.0, 'the wheels table; two big wheels onto the wheel arches')
    pull(d['cards'][1], world(-0.3,-0.8), 6.4, 'the rear wheel')
    pull(d['cards'][1], world(1.7,-0.8), 7.2, 'the front wheel')
    shot(8.0, '06_wheels')
    tap(d['cats']['engine'], 8.1, 'the engines table; an engine onto the body')
    pull(d['cards'][0], world(2.2,-0.3), 9.5, 'the engine')
    tap(d['cats']['acc'], 10.2, 'the accessories table; a spoiler onto the body')
    pull(d['cards'][0], world(-0.7,-0.3), 11.6, 'the spoiler')
    shot(12.4, '07_parts')
    tap(d['cats']['head'], 12.5, 'the heads table; the second head')
    tap(d['cards'][1], 13.9)
    shot(14.3, '08_head')
    tap(d['screw'], 14.4, 'the screw tool on the joint of the body and the figure')
    tap(world(0.13,-0.3), 14.9)
    shot(15.0, '09_screw')
    tap(d['screw'], 15.3, 'the screw tool off, then zoom in and out')
    tap(d['zin'], 15.8)
    shot(16.5, '10_zoomed_in')
    tap(d['zout'], 16.6)
    shot(17.3, '11_zoomed_out')
    px,py = d['pan']
    line('# a pan over the empty wall')
    line(f'17.40 down {px} {py}'); line(f'17.45 move {px+30} {py+20}'); line(f'17.50 move {px+60} {py+40}'); line(f'17.60 up {px+60} {py+40}')
    shot(18.0, '12_panned')
    if leave == 'back':
        line('# the app goes to the background a moment (the car is kept), then back to the cars')
        line('18.20 app background'); line('18.30 app foreground')
        tap(d['back'], 18.4)
        shot(19.5, '13_cars')
    else:
        tap(d['finish'], 18.4, 'finish: the roads')
        shot(19.5, '13_roads')
    return '\n'.join(out) + '\n'
if __name__ == '__main__':
  for dev in devices:
    open(f'{HERE}/{dev}.txt','w').write(run(dev,'back'))
    open(f'{HERE}/{dev}_finish.txt','w').write(run(dev,'finish'))
