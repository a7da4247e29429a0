// Drives headless Chromium for the browser test (test_web.py): one page,
// commands as JSON lines on the standard input, one JSON answer per line on
// the standard output. Positions are the game's client coordinates; they
// are turned into the page's through the canvas's place and shown size.
//
//   {"do": "open", "url": ..., "width": ..., "height": ..., "scale": ..., "touch": false,
//    "client": [width, height], "before": js}     a fresh page in a window of that size;
//                                                 before: a script run before the page's own
//   {"do": "move" | "press" | "release" | "click" | "tap", "x": ..., "y": ...}
//   {"do": "key", "key": "Escape"}                 a key as puppeteer names it ("Shift+Digit3": with Shift)
//   {"do": "click_element", "selector": "#full"}  a real click on an element of the page
//   {"do": "shot", "path": ..., "whole": false}   the canvas (or the whole page) as PNG
//   {"do": "canvas", "path": ...}                 the canvas's own pixels (the framebuffer) as PNG
//   {"do": "resize", "width": ..., "height": ..., "scale": ..., "touch": false}
//                                                 the same page in a window of another size
//   {"do": "client", "client": [width, height]}   the game's client area changed (another arrangement)
//   {"do": "eval", "js": ...}                     the value of an expression in the page
//   {"do": "metrics"}                             Chrome's performance metrics
//   {"do": "media", "features": [{"name": "prefers-reduced-motion", "value": "reduce"}]}
//                                                 media features the page sees from now on
//   {"do": "close"}
import {writeFile} from 'node:fs/promises';
import readline from 'node:readline';
import puppeteer from 'puppeteer-core';

const [chromium, profile] = process.argv.slice(2);
let browser = null, page = null, cdp = null;
let client = {width: 1, height: 1};  // the game's client area, which the canvas shows whole

// The middle of the game's pixel (x, y) on the page.
async function canvasPoint(x, y) {
  return page.evaluate((x, y, client) => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return {x: box.left + (x + 0.5) * box.width / client.width, y: box.top + (y + 0.5) * box.height / client.height};
  }, x, y, client);
}

const commands = {
  async open({url, width, height, scale = 1, touch = false, client: [clientWidth, clientHeight], before = null}) {
    client = {width: clientWidth, height: clientHeight};
    if (!browser) {
      browser = await puppeteer.launch({
        executablePath: chromium,
        headless: true,
        userDataDir: profile,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync',
               '--force-color-profile=srgb', '--autoplay-policy=user-gesture-required'],
      });
    }
    if (page) await page.close();
    page = await browser.newPage();
    cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    await page.setViewport({width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch});
    page.on('console', (message) => process.stderr.write(`page: ${message.text()}\n`));
    page.on('pageerror', (error) => process.stderr.write(`page error: ${error.message}\n`));
    if (before) await page.evaluateOnNewDocument(before);
    const started = Date.now();
    await page.goto(url, {waitUntil: 'load'});
    return {loadedMs: Date.now() - started};
  },
  async move({x, y}) {
    const p = await canvasPoint(x, y);
    await page.mouse.move(p.x, p.y);
  },
  async press({x, y}) {
    const p = await canvasPoint(x, y);
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
  },
  async release() {
    await page.mouse.up();
  },
  async click({x, y}) {
    const p = await canvasPoint(x, y);
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await page.mouse.up();
  },
  async tap({x, y}) {
    const p = await canvasPoint(x, y);
    await page.touchscreen.tap(p.x, p.y);
  },
  async key({key}) {
    const parts = key.split('+');
    const last = parts.pop();
    for (const modifier of parts) await page.keyboard.down(modifier);
    await page.keyboard.press(last);
    for (const modifier of parts.reverse()) await page.keyboard.up(modifier);
  },
  async click_element({selector}) {
    await page.click(selector);
  },
  async canvas({path}) {
    const url = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
    await writeFile(path, Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
  },
  async resize({width, height, scale = 1, touch = false}) {
    await page.setViewport({width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch});
  },
  async client({client: [clientWidth, clientHeight]}) {
    client = {width: clientWidth, height: clientHeight};
  },
  async shot({path, whole = false}) {
    const clip = whole ? undefined : await page.evaluate(() => {
      const box = document.getElementById('canvas').getBoundingClientRect();
      return {x: box.left, y: box.top, width: box.width, height: box.height};
    });
    await page.screenshot({path, clip, captureBeyondViewport: false});
  },
  async eval({js}) {
    return page.evaluate(js);
  },
  async media({features}) {
    await page.emulateMediaFeatures(features);
  },
  async metrics() {
    const {metrics} = await cdp.send('Performance.getMetrics');
    return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
  },
  async close() {
    if (browser) await browser.close();
    browser = null;
  },
};

const lines = readline.createInterface({input: process.stdin});
for await (const line of lines) {
  const command = JSON.parse(line);
  let answer;
  try {
    answer = {ok: true, value: (await commands[command.do](command)) ?? null};
  } catch (error) {
    answer = {ok: false, error: String(error && error.stack || error)};
  }
  process.stdout.write(JSON.stringify(answer) + '\n');
  if (command.do === 'close') break;
}
if (browser) await browser.close();
