// check_page.mjs SITE REFERENCE.png WORKDIR: opens the browser build in headless Chromium posing
// as a phone (touch, device pixels), serves it from 127.0.0.1 and checks that
//  - the car selection screen comes up and looks like the desktop's at the same size,
//  - a tap on the side card brings the next slot to the middle, a tap on the middle card opens
//    the garage for it,
//  - the garage keeps the car as soon as the page is hidden, and sends it to IndexedDB,
//  - what the game wrote in its app data folder is there again after a reload: the slot stays
//    chosen and the saved cars are read, not made again.
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { readAppData } from './appdata.mjs';
import { logLine } from './pagelog.mjs';
import { serve } from './serve.mjs';

const [site, reference, work] = process.argv.slice(2);
const require = createRequire(join(process.env.BB_NODE_MODULES, 'x.js'));
const { chromium } = require('playwright-core');

// The phone: 844 x 390 CSS pixels at 2 device pixels each, as the desktop run poses it.
const phone = { width: 844, height: 390, scale: 2 };
// A busy machine's software GL may take long over a frame of this size.
const limits = { frameSeconds: 120, sceneSeconds: 120, restSeconds: 1.5, meanDifference: 6,
                 colours: 200 };

const fail = (message) => { console.log('FAIL: ' + message); process.exitCode = 1; };

// Every file under /appdata with its bytes (base64), once the last write reached IndexedDB.
async function appData(page) {
  await page.waitForFunction(() => !Module.bbAppDataBusy, null,
                            { timeout: limits.sceneSeconds * 1000 });
  return readAppData(page);
}

// Mean difference per channel (0..255) of two PNGs scaled to one small size, and how many
// colours the first one has: drawn and measured by the browser itself.
async function compare(browser, a, b) {
  const page = await browser.newPage();
  const result = await page.evaluate(async ([a, b]) => {
    const load = (src) => new Promise((done) => { const i = new Image(); i.onload = () => done(i); i.src = src; });
    const pixels = (img, w, h) => {
      const c = document.createElement('canvas');
      c.width = w; c.height = h;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0, w, h);
      return g.getImageData(0, 0, w, h).data;
    };
    const [ia, ib] = [await load(a), await load(b)];
    const pa = pixels(ia, 211, 97), pb = pixels(ib, 211, 97);
    let sum = 0;
    for (let i = 0; i < pa.length; i += 4)
      for (let k = 0; k < 3; ++k) sum += Math.abs(pa[i + k] - pb[i + k]);
    const full = pixels(ia, ia.width, ia.height), colours = new Set();
    for (let i = 0; i < full.length; i += 4 * 7) colours.add((full[i] << 16) | (full[i + 1] << 8) | full[i + 2]);
    return { mean: sum / (pa.length / 4 * 3), colours: colours.size, size: [ia.width, ia.height] };
  }, [a, b].map((png) => 'data:image/png;base64,' + png.toString('base64')));
  await page.close();
  return result;
}

const lastWords = [];

async function main() {
  let browser;
  try {
    browser = await chromium.launch({
      executablePath: process.env.BB_CHROMIUM || '/usr/bin/chromium',
      args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
    });
  } catch (e) {
    console.log('FAIL: Chromium cannot start: ' + e.message.split('\n')[0]);
    process.exit(1);
  }
  const server = await serve(site);
  const url = server.url + 'index.html?log';
  try {
    const context = await browser.newContext({
      viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.scale,
      hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    page.on('console', (m) => lastWords.push(m.text()));
    page.on('pageerror', (e) => lastWords.push('page error: ' + e.message));

    const desktop = await readFile(reference);
    const opened = Date.now();
    await page.goto(url);
    await logLine(page, log, 'OnSceneLoaded: SelectCarScene', limits.sceneSeconds);
    const toScene = (Date.now() - opened) / 1000;
    // The time to the car screen: until the page first looks like the desktop's picture.
    let toCars = null;
    while (toCars === null && Date.now() - opened < limits.sceneSeconds * 1000) {
      const shot = await page.screenshot({ timeout: limits.frameSeconds * 1000 });
      const at = (Date.now() - opened) / 1000;
      if ((await compare(browser, shot, desktop)).mean <= limits.meanDifference) toCars = at;
    }
    await page.waitForTimeout(limits.restSeconds * 1000);
    const cars = await page.screenshot({ timeout: limits.frameSeconds * 1000 });
    await writeFile(join(work, 'web_cars.png'), cars);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);

    await page.touchscreen.tap(phone.width * 0.94, phone.height * 0.47);
    await page.waitForTimeout(1200);
    await page.touchscreen.tap(phone.width / 2, phone.height * 0.47);
    await logLine(page, log, 'Go To Garage: car_blue', limits.sceneSeconds);
    await logLine(page, log, 'OnSceneLoaded: GarageScene', limits.sceneSeconds);
    await page.waitForTimeout(1000);
    const garage = await page.screenshot({ timeout: limits.frameSeconds * 1000 });
    await writeFile(join(work, 'web_garage.png'), garage);
    // The browser's bars come and go, a phone is turned: the game follows the page's size.
    const sizes = [];
    for (const [w, h] of [[phone.width, phone.height - 60], [phone.width, phone.height]]) {
      log.length = 0;
      await page.setViewportSize({ width: w, height: h });
      await logLine(page, log, `Window size ${w * phone.scale}x${h * phone.scale}`,
                    limits.sceneSeconds);
      await page.waitForTimeout(300);
      sizes.push(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]));
      if (sizes.length === 1)
        await writeFile(join(work, 'web_garage_shorter.png'),
                        await page.screenshot({ timeout: limits.frameSeconds * 1000 }));
    }
    // A page sent to the background keeps the car at once: a hidden page gets no more frames.
    const flushes = await page.evaluate(() => Module.bbAppDataFlushes || 0);
    await page.evaluate(() => {
      for (const [name, value] of [['hidden', true], ['visibilityState', 'hidden']])
        Object.defineProperty(document, name, { value, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await logLine(page, log, 'Garage: saving the car before the app leaves', limits.sceneSeconds);
    await page.waitForFunction((n) => Module.bbAppDataFlushes > n, flushes,
                              { timeout: limits.sceneSeconds * 1000 });
    const saved = await appData(page);

    await page.reload();
    log.length = 0;
    await logLine(page, log, 'OnSceneLoaded: SelectCarScene', limits.sceneSeconds);
    const reloaded = await appData(page);
    await writeFile(join(work, 'log.txt'), log.join('\n') + '\n');

    const same = await compare(browser, cars, desktop);
    const other = await compare(browser, garage, desktop);
    console.log(`scene loaded after ${toScene.toFixed(1)} s, the car screen shown after ` +
                `${toCars === null ? 'never' : toCars.toFixed(1) + ' s'}; ${same.size.join('x')} px, ` +
                `${same.colours} colours, ${same.mean.toFixed(1)} from the desktop's ` +
                `(the garage: ${other.mean.toFixed(1)})`);
    if (canvas[0] !== phone.width * phone.scale || canvas[1] !== phone.height * phone.scale)
      fail(`the game draws ${canvas.join('x')} pixels, not the phone's device pixels`);
    if (sizes[0][1] !== (phone.height - 60) * phone.scale || sizes[1][1] !== phone.height * phone.scale)
      fail(`the canvas did not follow the page: ${sizes.map((s) => s.join('x')).join(', ')}`);
    if (same.colours < limits.colours) fail(`the car screen has only ${same.colours} colours`);
    if (same.mean > limits.meanDifference) fail('the car screen does not look like the desktop\'s');
    if (other.mean <= limits.meanDifference) fail('the comparison cannot tell the garage from the car screen');

    const names = Object.keys(saved);
    const prefs = saved['/appdata/prefs.json'];
    if (!prefs || !/"CarSelect_currentLevel": ?1\b/.test(atob(prefs)))
      fail('the chosen slot was not stored: ' + (prefs ? atob(prefs) : 'no prefs.json'));
    if (!names.some((n) => n.endsWith('.save'))) fail('no saved cars among ' + names.join(', '));
    for (const name of names)
      if (reloaded[name] !== saved[name]) fail(`${name} did not survive the reload`);
    const remade = log.filter((l) => l.startsWith('save car at path'));
    if (remade.length) fail('after the reload the game made its cars again: ' + remade[0]);
    if (!process.exitCode) console.log(`ok: ${names.length} files kept over the reload`);
  } catch (e) {
    fail(e.message);
  } finally {
    if (process.exitCode) console.log('the page\'s last words:\n  ' + lastWords.slice(-12).join('\n  '));
    await browser.close();
    server.close();
  }
}

await main();
