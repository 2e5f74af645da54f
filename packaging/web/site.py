#!/usr/bin/env python3
"""site.py GAME SYNTH ICONS SOUNDS CONTENT SITE: lays the page out in SITE.

GAME holds Emscripten's boltbuggies.js/.wasm/.data, SYNTH bbsynth.js/.wasm (the sounds are
synthesized in the page), ICONS the PNG icons, SOUNDS the desktop's synthesized sounds (only
their names are read), CONTENT the game's content (the loading screen borrows its art).

Every file of a build lives in SITE/b-<hash>/, named by a hash of everything the build holds,
so two builds never share a path: a tab keeps to the build it started with, and a host may keep
those files forever (Cache-Control: immutable). index.html, sw.js and manifest.webmanifest stay
at the top, rewritten by each build. Old b-* folders are removed.
"""
import hashlib
import json
import pathlib
import re
import shutil
import sys

here = pathlib.Path(__file__).resolve().parent
# The car screen's own sounds and the garage's (a child's first touch opens the garage, and a
# scene keeps the clips it found when it was built: a sound made later would stay silent
# there); with every sound the catalogue names, they are there before the game starts. Then
# the music, then the roads'.
MENU_SOUNDS = ['click', 'whoosh', 'pop', 'knock']
GARAGE_SOUNDS = ['screw', 'take', 'place', 'delete', 'table_switch', 'table_slide']
MUSIC = ['menu_loop']


def sounds(names, content):
    named = set()
    for folder in ('catalogue', 'parts'):
        for f in sorted((content / folder).glob('*.json')):
            named |= set(re.findall(r'"([a-z_]+)"', f.read_text()))
    start = [n for n in MENU_SOUNDS + GARAGE_SOUNDS if n in names]
    start += [n for n in names if n in named and n not in start]
    later = [n for n in MUSIC if n in names and n not in start]
    later += [n for n in names if n not in start and n not in later]
    return start, later


def main():
    game, synth, icons, wavs, content, site = map(pathlib.Path, sys.argv[1:7])
    files = {}
    for name in ('boltbuggies.js', 'boltbuggies.wasm', 'boltbuggies.data'):
        files[name] = (game / name).read_bytes()
    for name in ('bbsynth.js', 'bbsynth.wasm'):
        files[name] = (synth / name).read_bytes()
    for png in sorted(icons.glob('*.png')):
        files['icons/' + png.name] = png.read_bytes()
    for art in ('backgrounds/menu_bg.svg', 'parts/body_buggy.svg', 'parts/wheel_small.svg'):
        files['loading/' + pathlib.Path(art).name] = (content / 'art' / art).read_bytes()
    templates = {t: (here / t).read_text() for t in ('index.html', 'sw.js', 'manifest.webmanifest')}

    digest = hashlib.sha256()
    for name in sorted(files):
        digest.update(name.encode() + b'\0' + files[name] + b'\0')
    for name in sorted(templates):
        digest.update(templates[name].encode())
    build = 'b-' + digest.hexdigest()[:12]

    names = sorted(p.stem for p in wavs.glob('*.wav'))
    start, later = sounds(names, content)
    sizes = {name: len(files[name]) for name in ('boltbuggies.wasm', 'boltbuggies.data')}
    every = ['./', 'index.html', 'manifest.webmanifest'] + [build + '/' + n for n in sorted(files)]
    values = {'@BUILD@': build, '@SIZES@': json.dumps(sizes), '@START_SOUNDS@': json.dumps(start),
              '@LATER_SOUNDS@': json.dumps(later), '@FILES@': json.dumps(every)}

    site.mkdir(parents=True, exist_ok=True)
    for old in site.glob('b-*'):
        if old.name != build:
            shutil.rmtree(old)
    for name, data in files.items():
        path = site / build / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    for name, text in templates.items():
        for key, value in values.items():
            text = text.replace(key, value)
        (site / name).write_text(text)
    print(build)


main()
