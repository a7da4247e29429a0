// Cold loads of the browser build: each run starts a new headless Chromium
// with a new profile and the cache off, opens the page served from this
// machine and takes the time from navigation to the game's first present
// (Module.page.firstFrameAt). With --busy a second CPU-bound job (a shell
// loop) runs all the while, as another build would. It prints every run,
// the median and the p90, and the files' sizes as sent (gzip -9).
//
//   (cd tests/e2e/web && npm ci) && node bench/web_cold_load.mjs build-web [runs] [--busy]
import {spawn} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {extname, join} from 'node:path';
import {gzipSync} from 'node:zlib';

const require = createRequire(new URL('../tests/e2e/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
const args = process.argv.slice(2);
const busy = args.includes('--busy');
const [folder, runsText] = args.filter((a) => a !== '--busy');
const runs = Number(runsText || 15);
const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
               '.png': 'image/png', '.data': 'application/octet-stream'};

const server = createServer((request, response) => {
  const name = request.url === '/' ? 'index.html' : decodeURIComponent(request.url.slice(1).split('?')[0]);
  try {
    const body = readFileSync(join(folder, name));
    response.writeHead(200, {'Content-Type': types[extname(name)] || 'application/octet-stream'});
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

// The sharp twins (lumeko-2x.data) are fetched only for a drawing scale of 2
// or more: a screen drawn at scale 1, as here, is sent all the rest.
const sharpOnly = new Set(['lumeko-2x.data']);
let sent = 0, sentAtScale1 = 0;
for (const name of readdirSync(folder)) {
  const path = join(folder, name);
  if (!statSync(path).isFile() || !types[extname(name)]) continue;
  const bytes = readFileSync(path);
  const packed = gzipSync(bytes, {level: 9}).length;
  sent += packed;
  if (!sharpOnly.has(name)) sentAtScale1 += packed;
  console.log(`${name.padEnd(14)} ${String(bytes.length).padStart(9)} bytes, ${String(packed).padStart(8)} gzip -9`);
}
console.log(`all files, gzip -9: ${sent} bytes; sent to a screen drawn at scale 1: ${sentAtScale1} bytes`);

const job = busy ? spawn('sh', ['-c', 'while :; do :; done'], {stdio: 'ignore'}) : null;
const times = [];
try {
  for (let run = 0; run < runs; ++run) {
    const profile = mkdtempSync(join(tmpdir(), 'lumeko-cold-'));
    const browser = await puppeteer.launch({
      executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    try {
      const page = await browser.newPage();
      await page.setCacheEnabled(false);
      await page.setViewport({width: 839, height: 681});
      await page.goto(url, {waitUntil: 'load'});
      await page.waitForFunction(() => window.Module && Module.page && Module.page.firstFrameAt !== null,
                                 {timeout: 20000});
      times.push(await page.evaluate(() => Module.page.firstFrameAt));
    } finally {
      await browser.close();
      rmSync(profile, {recursive: true, force: true});
    }
  }
} finally {
  if (job) job.kill();
  server.close();
}
const sorted = [...times].sort((a, b) => a - b);
const at = (share) => sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
console.log(`navigation to first frame, ${runs} cold loads${busy ? ' beside a busy core' : ''} (ms): ` +
            times.map((t) => t.toFixed(0)).join(' '));
console.log(`median ${at(0.5).toFixed(0)} ms, p90 ${at(0.9).toFixed(0)} ms, worst ${sorted.at(-1).toFixed(0)} ms`);
