// The browser's own timer rhythm, without the game: a chain of 20 ms
// setTimeout calls in a blank page of the same headless Chromium that the
// browser test drives, each drawing a frame of the game's size into a canvas.
// What it prints is the floor under the game's step gaps in the browser.
//
//   (cd tests/e2e/web && npm ci) && node bench/web_bare_timer.mjs [runs]
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(new URL('../tests/e2e/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
const runs = Number(process.argv[2] || 3);

for (let run = 0; run < runs; ++run) {
  const profile = mkdtempSync(join(tmpdir(), 'lumeko-bare-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const page = await browser.newPage();
  await page.setViewport({width: 839, height: 681});
  const late = await page.evaluate(() => new Promise((resolve) => {
    const canvas = document.body.appendChild(document.createElement('canvas'));
    canvas.width = 839;
    canvas.height = 681;
    const context = canvas.getContext('2d');
    const frame = context.createImageData(839, 681);
    const late = [];
    let due = performance.now() + 20;
    const tick = () => {
      late.push(performance.now() - due);
      context.putImageData(frame, 0, 0);
      due += 20;
      if (late.length < 250) setTimeout(tick, Math.max(0, Math.ceil(due - performance.now())));
      else resolve(late);
    };
    setTimeout(tick, 20);
  }));
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
  late.sort((a, b) => a - b);
  const at = (share) => late[Math.min(late.length - 1, Math.floor(share * late.length))].toFixed(1);
  console.log(`run ${run + 1}: 250 ticks of 20 ms, lateness p50 ${at(0.5)} ms, p90 ${at(0.9)} ms, worst ${at(1)} ms`);
}
