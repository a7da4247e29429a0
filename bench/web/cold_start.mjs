// Cold starts of the browser edition's site: each run a new headless
// Chromium with a new profile, 1280 x 800, the page served compressed (by
// scripts/bench-web.sh). For every run: the time from navigation to the
// game's first present (Module.page.firstFrameAt), the main thread's busy
// time up to then and its longest task (from Chromium's trace), and the
// bytes that came over the network. Prints every run, the medians and p90s,
// and with --busy runs a CPU-bound shell loop beside it all, as another build
// would. With --installable it also asks Chromium for the page's
// installability errors once.
//
//   node bench/web/cold_start.mjs URL [runs] [--busy] [--installable]
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2);
const busy = args.includes('--busy');
const installable = args.includes('--installable');
const [url, runsText] = args.filter((a) => !a.startsWith('--'));
const runs = Number(runsText || 10);

const hog = busy ? spawn('sh', ['-c', 'while :; do :; done'], {stdio: 'ignore', detached: true}) : null;

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

// The renderer's main thread: its tasks up to the first frame, from the
// trace's own timestamps (microseconds).
function mainThreadUpTo(trace, firstFrameMs) {
  const events = JSON.parse(trace).traceEvents;
  // The page's renderer: the process that parsed its HTML.
  const parse = events.find((e) => e.name === 'ParseHTML');
  const thread = events.find((e) => e.name === 'thread_name' && e.args && e.args.name === 'CrRendererMain' &&
                                    e.pid === parse.pid);
  const start = events.find((e) => e.name === 'navigationStart') || parse;
  const end = start.ts + firstFrameMs * 1000;
  let busyMs = 0, longestMs = 0;
  for (const e of events) {
    if (e.tid !== thread.tid || e.pid !== thread.pid || e.ph !== 'X' || !e.name.endsWith('RunTask')) continue;
    if (e.ts > end || e.ts + e.dur < start.ts) continue;
    busyMs += (Math.min(e.ts + e.dur, end) - Math.max(e.ts, start.ts)) / 1000;
    longestMs = Math.max(longestMs, e.dur / 1000);
  }
  return {busyMs, longestMs};
}

const results = [];
for (let run = 0; run < runs; ++run) {
  const profile = mkdtempSync(join(tmpdir(), 'lumeko-bench-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 800, deviceScaleFactor: 1});
    const cdp = await page.createCDPSession();
    let bytes = 0;
    await cdp.send('Network.enable');
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await page.tracing.start({categories: ['devtools.timeline', 'toplevel', 'blink.user_timing']});
    await page.goto(url, {waitUntil: 'load'});
    await page.waitForFunction('window.Module && Module.page && Module.page.firstFrameAt !== null', {timeout: 30000});
    const firstFrameMs = await page.evaluate('Module.page.firstFrameAt');
    const trace = Buffer.from(await page.tracing.stop()).toString();
    const {busyMs, longestMs} = mainThreadUpTo(trace, firstFrameMs);
    await new Promise((resolve) => setTimeout(resolve, 1500));  // what comes after the first frame
    results.push({firstFrameMs, busyMs, longestMs, bytes});
    console.log(`run ${run + 1}: first frame ${firstFrameMs.toFixed(0)} ms, main thread busy ${busyMs.toFixed(0)} ms ` +
                `before it (longest task ${longestMs.toFixed(0)} ms), ${(bytes / 1e6).toFixed(3)} MB over the network`);
    if (installable && run === 0) {
      const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
      console.log(`installability errors: ${installabilityErrors.length ? JSON.stringify(installabilityErrors) : 'none'}`);
    }
  } finally {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  }
}
if (hog) process.kill(-hog.pid);
const column = (key) => results.map((r) => r[key]);
const median = (key) => percentile(column(key), 0.5);
console.log(`${busy ? 'busy' : 'quiet'}, ${runs} cold loads at 1280 x 800: first frame median ${median('firstFrameMs').toFixed(0)} ms, ` +
            `p90 ${percentile(column('firstFrameMs'), 0.9).toFixed(0)} ms; main thread before it median ` +
            `${median('busyMs').toFixed(0)} ms, longest task median ${median('longestMs').toFixed(0)} ms; ` +
            `${(median('bytes') / 1e6).toFixed(3)} MB over the network`);
