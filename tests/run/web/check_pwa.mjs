// check_pwa.mjs CASE SITE HOST WORKDIR: the page as a phone app, in headless Chromium as an
// 844 x 390 phone at 2 device pixels a point, served from 127.0.0.1 by serve.mjs. HOST is
// scripts/web.sh's build/web-host (the desktop's sounds, the parts of a build for a redeploy).
//  install  Chromium finds nothing that keeps it from installing the page; the page's sounds
//           are bbsynth's; a hidden page draws no frames and plays no sound, and takes no wake lock
//  first    at 10 Mbit/s and 40 ms the car screen's first frame within 3 s, at most 2 MB before it
//  retry    a download cut halfway says so in the page's language, and its button carries on
//  offline  a second visit without a network starts the game and opens a garage
//  update   after a new build is deployed a reload runs only the new build; the saves stay
//  fps      (by hand) frames a second in the garage and on a road
// Every failure, Chromium not starting included, fails the run with its reason.
import { cp, mkdir, readFile, readdir, rm, writeFile, appendFile } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { readAppData } from './appdata.mjs';
import { logLine as pageLogLine } from './pagelog.mjs';
import { serve } from './serve.mjs';

const [what, site, host, work] = process.argv.slice(2);
const here = new URL('.', import.meta.url).pathname;
const require = createRequire(join(process.env.BB_NODE_MODULES, 'x.js'));
const { chromium } = require('playwright-core');

// BB_WEB_SCALE poses another pixel density (for the fps figures by hand).
const phone = { width: 844, height: 390, scale: Number(process.env.BB_WEB_SCALE || 2) };
// The first start's time is a figure of the machine as much as of the page: only the bench
// (bench/web/first.sh) holds it to its goal through BB_WEB_FIRST_MS; the bytes always count.
const limits = { firstFrameMs: Number(process.env.BB_WEB_FIRST_MS || Infinity),
                 firstBytes: 2 * 1000 * 1000, sceneSeconds: 60 };
const lastWords = [];
let failed = false;
const fail = (message) => { console.log('FAIL: ' + message); failed = true; };
const note = (message) => console.log(message);

async function open(server, options = {}) {
  const profile = join(work, 'profile');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.BB_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.scale,
    hasTouch: true, isMobile: true, locale: options.locale || 'en-GB' });
  const page = context.pages()[0] || await context.newPage();
  const log = [];
  page.on('console', (m) => { log.push(m.text()); lastWords.push(m.text()); });
  page.on('pageerror', (e) => lastWords.push('page error: ' + e.message));
  const cdp = await context.newCDPSession(page);
  return { context, page, log, cdp, url: server.url + 'index.html?log' };
}

const logLine = (page, log, line, seconds = limits.sceneSeconds) =>
  pageLogLine(page, log, line, seconds);

// Taps until the log says the tap was taken: a carousel still sliding ignores taps, and on a
// busy machine it slides for longer.
async function tapUntil(page, log, x, y, line) {
  for (const end = Date.now() + limits.sceneSeconds * 1000; Date.now() < end;) {
    await page.touchscreen.tap(x, y);
    if (await logLine(page, log, line, 0.6).then(() => true, () => false)) return;
  }
  throw new Error(`no "${line}" after tapping ${x},${y} for ${limits.sceneSeconds} s`);
}

// A timeout names what it waited for.
const wait = (page, fn, arg) => page.waitForFunction(fn, arg, { timeout: limits.sceneSeconds * 1000 })
  .catch((e) => { throw new Error(`waited for ${fn.toString().replace(/\s+/g, ' ')}: ${e.message}`); });

// Until this build's worker runs the page and its cache holds every file of the build.
async function offlineReady(page) {
  await wait(page, async () => {
    if (!navigator.serviceWorker.controller) return false;
    return (await caches.keys()).includes('bolt-buggies-' + window.bbBuild);
  });
}

// Every file under /appdata with its bytes (base64), once the last write reached IndexedDB.
async function appData(page) {
  await wait(page, () => window.Module && !Module.bbAppDataBusy && window.bbStarted);
  return readAppData(page);
}

async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    for (const [name, value] of [['hidden', hidden], ['visibilityState', hidden ? 'hidden' : 'visible']])
      Object.defineProperty(document, name, { value, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function toGarage(page, log) {
  await logLine(page, log, 'OnSceneLoaded: SelectCarScene');
  await tapUntil(page, log, phone.width / 2, phone.height * 0.47, 'Go To Garage: ');
  await logLine(page, log, 'OnSceneLoaded: GarageScene');
}

// Every sound the start needs is made before the game reads it; only the music may join late.
function startSounds(log) {
  const missing = log.filter((l) => /Catalogue: left out|cannot load \/sounds\//.test(l))
    .filter((l) => !l.includes('/sounds/menu_loop.wav'));
  if (missing.length) fail('the game started without its sounds: ' + missing.join('; '));
}

const framesIn = async (page, ms) => (await framesAndTime(page, ms)).frames;
// Frames drawn in `ms`, and the mean time the game's own code took over one.
async function framesAndTime(page, ms) {
  const count = () => page.evaluate(() => [window.bbFrames, window.bbFrameMs]);
  const before = await count();
  await page.waitForTimeout(ms);
  const after = await count();
  const frames = after[0] - before[0];
  return { frames, ms: frames ? (after[1] - before[1]) / frames : 0 };
}

const cases = {
  async install(server) {
    const { context, page, log, cdp, url } = await open(server);
    await page.addInitScript(() => {
      window.bbWakeLocks = 0;
      if (navigator.wakeLock) {
        const request = navigator.wakeLock.request.bind(navigator.wakeLock);
        navigator.wakeLock.request = (...a) => { ++window.bbWakeLocks; return request(...a); };
      }
    });
    await page.goto(url);
    await logLine(page, log, 'OnSceneLoaded: SelectCarScene');
    startSounds(log);
    await offlineReady(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length)
      fail('Chromium would not install the page: ' + JSON.stringify(installabilityErrors));
    const manifest = await cdp.send('Page.getAppManifest');
    if (manifest.errors.length) fail('the manifest has errors: ' + JSON.stringify(manifest.errors));
    const m = JSON.parse(manifest.data);
    const purposes = m.icons.map((i) => `${i.sizes} ${i.purpose}`).join(', ');
    for (const want of ['192x192 any', '512x512 any', '512x512 maskable'])
      if (!purposes.includes(want)) fail(`no ${want} icon among ${purposes}`);
    if (m.display !== 'standalone' || m.orientation !== 'landscape')
      fail(`the app shows ${m.display}, ${m.orientation}`);
    note(`installable: ${m.name} (${m.short_name}), ${purposes}`);

    // The sounds: every one bbsynth makes, the same samples as the desktop's files.
    await wait(page, () => window.bbSoundsMade);
    const desktop = join(host, 'sounds');
    let worst = 0;
    for (const file of await readdir(desktop)) {
      const theirs = await readFile(join(desktop, file));
      const ours = await page.evaluate((p) => {
        try {
          const bytes = FS.readFile(p);
          let text = '';
          for (let i = 0; i < bytes.length; i += 8192)
            text += String.fromCharCode(...bytes.subarray(i, i + 8192));
          return btoa(text);
        } catch { return null; }
      }, '/sounds/' + file);
      if (!ours) { fail(`the page made no ${file}`); continue; }
      const mine = Buffer.from(ours, 'base64');
      if (mine.length !== theirs.length) { fail(`${file}: ${mine.length} bytes, not ${theirs.length}`); continue; }
      let off = 0;
      for (let i = 44; i + 1 < mine.length; i += 2)
        off = Math.max(off, Math.abs(mine.readInt16LE(i) - theirs.readInt16LE(i)));
      if (off) note(`  ${file}: up to ${off}`);
      worst = Math.max(worst, off);
    }
    if (worst > 8) fail(`the page's sounds differ from the desktop's by up to ${worst} in a sample`);
    note(`sounds: as the desktop's within ${worst} of 32767 in a sample`);

    // Hidden: no frames and a suspended sound, then on again where it was.
    await page.touchscreen.tap(phone.width * 0.06, phone.height * 0.9);  // wakes the sound
    await wait(page, () => Module.SDL2 && Module.SDL2.audioContext &&
                           Module.SDL2.audioContext.state === 'running');
    await setHidden(page, true);
    await wait(page, () => window.bbPaused);
    const hiddenFrames = await framesIn(page, 1000);
    const hiddenSound = await page.evaluate(() => Module.SDL2.audioContext.state);
    await setHidden(page, false);
    const shownFrames = await framesIn(page, 1000);
    const shownSound = await page.evaluate(() => Module.SDL2.audioContext.state);
    note(`hidden: ${hiddenFrames} frames in 1 s, sound ${hiddenSound}; shown again: ` +
         `${shownFrames} frames, sound ${shownSound}`);
    if (hiddenFrames > 0 || hiddenSound !== 'suspended') fail('the hidden page still runs');
    if (shownFrames < 5 || shownSound !== 'running') fail('the page did not come back');
    const locks = await page.evaluate(() => window.bbWakeLocks);
    if (locks) fail(`the page took ${locks} wake locks`);
    await context.close();
  },

  async first(server) {
    const { context, page, log, cdp, url } = await open(server);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    if (!process.env.BB_NO_THROTTLE) await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
    const loading = page.waitForTimeout(400).then(() => page.screenshot())
      .then((png) => writeFile(join(work, 'loading.png'), png));
    await page.goto(url);
    await loading;
    await wait(page, () => window.bbCarsFirstFrame);
    const sent = server.sent;
    const ms = await page.evaluate(() => window.bbCarsFirstFrame);
    const marks = await page.evaluate(() => window.bbMarks);
    note(Object.entries(marks).sort((a, b) => a[1] - b[1]).map(([k, v]) => `${k} ${Math.round(v)}`).join(', '));
    await writeFile(join(work, 'cars.png'), await page.screenshot());
    if (process.env.BB_TIMELINE)
      note((await page.evaluate(() => performance.getEntriesByType('resource').map((e) =>
        `${e.name.replace(/.*\//, '')} ${Math.round(e.startTime)}-${Math.round(e.responseStart)}-${Math.round(e.responseEnd)} ${e.transferSize}`))).join('\n'));
    await wait(page, () => window.bbSoundsMade);
    note('sounds made');
    await offlineReady(page);
    note(`first frame of the car screen after ${Math.round(ms)} ms, ${(sent / 1e6).toFixed(3)} MB ` +
         `sent before it, ${(server.sent / 1e6).toFixed(3)} MB in all (offline cache filled)`);
    if (ms > limits.firstFrameMs) fail(`the car screen came after ${Math.round(ms)} ms`);
    if (sent > limits.firstBytes) fail(`${sent} bytes came before the car screen`);
    await context.close();
  },

  async retry(server) {
    const { context, page, log, url } = await open(server, { locale: 'de-DE' });
    server.cut(/boltbuggies\.wasm$/);
    await page.goto(url);
    await wait(page, () => window.bbTrouble);
    const shown = await page.evaluate(() => [document.getElementById('problem-text').textContent,
      document.getElementById('retry').textContent, document.documentElement.lang,
      getComputedStyle(document.getElementById('problem')).display]);
    await writeFile(join(work, 'problem.png'), await page.screenshot());
    note(`cut halfway: "${shown[0]}" [${shown[1]}] (${shown[2]})`);
    if (shown[2] !== 'de' || !/Verbindung/.test(shown[0]) || shown[3] === 'none')
      fail('the page did not say, in German, that the connection was lost');
    await page.click('#retry');
    await logLine(page, log, 'OnSceneLoaded: SelectCarScene');
    await context.close();
  },

  async offline(server) {
    let { context, page, log, cdp, url } = await open(server);
    await page.goto(url);
    await logLine(page, log, 'OnSceneLoaded: SelectCarScene');
    await offlineReady(page);
    // A visit the worker serves, before the browser closes: Chromium writes a new worker's
    // registration to its profile a moment after it takes the page, and a browser closed
    // within that moment starts the next visit without it.
    log.length = 0;
    await page.reload();
    await logLine(page, log, 'OnSceneLoaded: SelectCarScene');
    await context.close();
    const served = server.requests.length;
    await server.close();  // the network is gone, and Chromium is told so too
    ({ context, page, log, cdp } = await open(server));
    await cdp.send('Network.enable');
    // Only the service worker's cache may serve the visit, not the browser's own.
    await cdp.send('Network.clearBrowserCache');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.goto(url);
    await toGarage(page, log);
    startSounds(log);
    await page.waitForTimeout(800);
    await writeFile(join(work, 'offline_garage.png'), await page.screenshot());
    await wait(page, () => window.bbSoundsMade);
    note(`offline: the garage opened, ${server.requests.length - served} requests reached the server`);
    await context.close();
  },

  async update(server) {
    const { context, page, log, url } = await open(server);
    await page.goto(url);
    const before = await page.evaluate(() => window.bbBuild);
    await offlineReady(page);
    await logLine(page, log, 'OnSceneLoaded: SelectCarScene');
    await tapUntil(page, log, phone.width * 0.94, phone.height * 0.47, 'ClickOnLevel 1');
    await tapUntil(page, log, phone.width / 2, phone.height * 0.47, 'Go To Garage: ');
    await logLine(page, log, 'OnSceneLoaded: GarageScene');
    const flushes = await page.evaluate(() => Module.bbAppDataFlushes || 0);
    await setHidden(page, true);
    await wait(page, (n) => Module.bbAppDataFlushes > n, flushes);
    // Still hidden at the reload: a garage seen again would go on moving and save anew as the
    // page goes, and those bytes are not the ones read here.
    const saved = await appData(page);

    // A new build: the same game with one more line in its script, laid out by site.py.
    const game = join(work, 'game');
    await cp(join(host, 'game'), game, { recursive: true });
    await appendFile(join(game, 'boltbuggies.js'), '\n// the next build\n');
    const after = execFileSync('python3', [join(here, '../../../packaging/web/site.py'), game,
      join(host, 'synth'), join(host, 'icons'), join(host, 'sounds'),
      join(here, '../../../content'), server.site]).toString().trim();
    const first = server.requests.length;
    log.length = 0;
    await page.reload();
    await logLine(page, log, 'OnSceneLoaded: SelectCarScene');
    startSounds(log);
    const running = await page.evaluate(() => window.bbBuild);
    const reloaded = await appData(page);
    const files = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name));
    await wait(page, (b) => caches.keys().then((k) => k.length === 1 && k[0] === 'bolt-buggies-' + b), after);
    const old = files.concat(server.requests.slice(first)).filter((f) => f.includes(before));
    note(`update: ${before} -> ${after}; the reload ran ${running}, ${files.length} files, ` +
         `${old.length} of the old build; ${Object.keys(saved).length} saved files`);
    if (running !== after) fail(`the reload ran ${running}, not the new build ${after}`);
    if (old.length) fail('the reload fetched files of the old build: ' + old.join(', '));
    if (!files.some((f) => f.includes(after + '/boltbuggies.wasm'))) fail('no new wasm was loaded');
    const prefs = saved['/appdata/prefs.json'];
    if (!prefs || !/"CarSelect_currentLevel": ?1\b/.test(atob(prefs))) fail('the chosen slot was not stored');
    if (!Object.keys(saved).some((n) => n.endsWith('.save'))) fail('no saved cars');
    for (const name of Object.keys(saved))
      if (reloaded[name] !== saved[name]) fail(`${name} did not survive the update`);
    await context.close();
  },

  async fps(server) {
    const { context, page, log, url } = await open(server);
    await page.goto(url + '&nosw');
    await toGarage(page, log);
    await page.waitForTimeout(1500);
    const garage = await framesAndTime(page, 4000);
    await writeFile(join(work, 'fps_garage.png'), await page.screenshot());
    await page.goto(url + '&nosw&arg=--road&arg=RoadMeadow&arg=--autopilot');
    await logLine(page, log, 'OnSceneLoaded: RoadMeadow');
    await page.waitForTimeout(1500);
    const road = await framesAndTime(page, 4000);
    await writeFile(join(work, 'fps_road.png'), await page.screenshot());
    const figure = (f) => `${(f.frames / 4).toFixed(1)} fps (the game's code ${f.ms.toFixed(1)} ms a frame)`;
    note(`at ${phone.width}x${phone.height}x${phone.scale}: garage ${figure(garage)}, road ${figure(road)}`);
    await context.close();
  },
};

async function main() {
  await rm(work, { recursive: true, force: true });
  await mkdir(work, { recursive: true });
  let served = site;
  if (what === 'update' || what === 'offline') {  // these change what is served, or stop it
    served = join(work, 'site');
    await cp(site, served, { recursive: true });
  }
  const server = await serve(served);
  try {
    if (!cases[what]) throw new Error('no case ' + what);
    await cases[what](server);
  } catch (e) {
    fail(e.message.split('\n')[0]);
  } finally {
    await writeFile(join(work, 'log.txt'), lastWords.join('\n') + '\n');
    if (failed) console.log('the page\'s last words:\n  ' + lastWords.slice(-12).join('\n  '));
    await server.close().catch(() => {});
  }
  if (!failed) console.log(`ok: ${what}`);
  process.exit(failed ? 1 : 0);
}

await main();
