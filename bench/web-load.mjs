#!/usr/bin/env node
// The browser edition's sizes and speed (a benchmark, not a test): the size of
// kerumina.wasm and of the whole site (raw and gzip), the bytes a cold load
// transfers, first paint and time to interactive (the page marks itself
// ready) on a cold load in headless Chromium over loopback, median of RUNS,
// and a drop's round trip (key event → core → re-render) in microseconds; then
// the same page opened again from the service worker's cache (a warm load).
// Beside the first paint, the desktop editor's start to its first paint
// (bench/startup_main, offscreen, as bench/startup.sh runs it), median of RUNS.
// Build the site first: web/tools/build-site.sh (./run.sh web does it too);
// the desktop figure needs build/release/bench/startup_main (KERUMINA_BUILD
// names another build folder).
// Usage: node bench/web-load.mjs [RUNS]
import { createRequire } from 'node:module';
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const root = dirname(dirname(fileURLToPath(import.meta.url)));
const site = join(root, 'build', 'web');
const { chromium } = createRequire(join(root, 'web', 'package.json'))('@playwright/test');
const runs = Number(process.argv[2] ?? 7);
const port = Number(process.env.KERUMINA_TEST_PORT ?? 8743);

const files = (dir) => readdirSync(dir).flatMap((n) => (statSync(join(dir, n)).isDirectory() ? files(join(dir, n)) : [join(dir, n)]));
const size = (path) => { const b = readFileSync(path); return [b.length, gzipSync(b, { level: 9 }).length]; };
const [wasmRaw, wasmGzip] = size(join(site, 'kerumina.wasm'));
const all = files(site).map(size);
console.log(`kerumina.wasm: ${wasmRaw} bytes, ${wasmGzip} gzip`);
console.log(`site: ${all.length} files, ${all.reduce((n, s) => n + s[0], 0)} bytes, ${all.reduce((n, s) => n + s[1], 0)} gzip`);

const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', site], { stdio: 'ignore' });
await new Promise((r) => setTimeout(r, 800));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
try {
  const paints = [], ready = [], transferred = [], transferredGzip = [], warmPaints = [], warmReady = [];
  // When the page marks itself ready, on the page's own clock.
  const markReady = () => {
    new MutationObserver(() => {
      if (document.documentElement.dataset.ready === 'true' && !window.readyAt) window.readyAt = performance.now();
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] });
  };
  const timings = (page) => page.evaluate(() => ({
    paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? performance.getEntriesByName('first-paint')[0]?.startTime,
    ready: window.readyAt,
  }));
  for (let i = 0; i < runs; ++i) {
    // A new browser each run: nothing cached.
    const browser = await chromium.launch({ executablePath: process.env.KERUMINA_CHROMIUM ?? '/usr/bin/chromium',
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'] });
    const page = await browser.newPage({ viewport: { width: 1024, height: 768 } });
    await page.addInitScript(markReady);
    let bytes = 0, gzipped = 0;
    const counting = async (r) => {
      try { const body = await r.body(); bytes += body.length; gzipped += gzipSync(body, { level: 9 }).length; } catch { /* redirects */ }
    };
    page.on('response', counting);
    await page.goto(`http://127.0.0.1:${port}/`);
    await page.waitForSelector('html[data-ready=true]');
    const t = await timings(page);
    paints.push(t.paint);
    ready.push(t.ready);
    transferred.push(bytes);
    transferredGzip.push(gzipped);
    // Warm: once the worker has cached the site, the page again, served from that cache.
    page.off('response', counting);
    await page.waitForSelector('html[data-offline=ready]');
    await page.reload();
    await page.waitForSelector('html[data-ready=true]');
    const w = await timings(page);
    warmPaints.push(w.paint);
    warmReady.push(w.ready);
    if (i === runs - 1) {
      // The round trip of a drop by keys: Enter on the palette item picks it up,
      // Enter on the cell drops it; Ctrl+Z takes it back for the next round.
      const micro = await page.evaluate(() => {
        const key = (e, k, extra = {}) => e.dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true, ...extra }));
        const item = document.querySelector('[aria-label="前進"]');
        const rounds = 200;
        let total = 0;
        for (let r = 0; r < rounds; ++r) {
          item.focus();
          key(item, 'Enter');
          const cell = document.activeElement;
          const t0 = performance.now();
          key(cell, 'Enter');
          total += performance.now() - t0;
          key(document.body, 'z', { ctrlKey: true });
        }
        return (total / rounds) * 1000;
      });
      console.log(`drop by keys, event → core → re-render: ${micro.toFixed(0)} µs (mean of 200; the timer is coarse in a browser)`);
    }
    await browser.close();
  }
  console.log(`cold load over loopback, median of ${runs}: first paint ${median(paints).toFixed(0)} ms, ` +
    `interactive ${median(ready).toFixed(0)} ms, the page's own requests ${median(transferred)} bytes ` +
    `(${median(transferredGzip)} gzip; python's server sends no gzip), then the worker caches the whole site`);
  console.log(`warm load from the service worker's cache, median of ${runs}: first paint ${median(warmPaints).toFixed(0)} ms, ` +
    `interactive ${median(warmReady).toFixed(0)} ms`);
  console.log(desktopStartup(runs));
} finally {
  server.kill();
}

// The desktop editor from exec to its first paint (it quits there), wall time
// in ms, median of `n`; offscreen, with a data folder of its own so no
// recovery copy of a real session is offered.
function desktopStartup(n) {
  const editor = join(root, process.env.KERUMINA_BUILD ?? join('build', 'release'), 'bench', 'startup_main');
  if (!existsSync(editor)) return `desktop start to first paint: not measured (build ${editor}: cmake --build --preset release --target startup_main)`;
  const data = mkdtempSync(join(tmpdir(), 'kerumina-startup-'));
  // A screen that holds the window at its design size (the offscreen one is 800 x 600).
  const env = { ...process.env, QT_QPA_PLATFORM: `offscreen:configfile=${join(root, 'tests', 'ui', 'screens', '1280x1024.json')}`, XDG_DATA_HOME: data };
  try {
    spawnSync(editor, [], { env, stdio: 'ignore' }); // warm the file cache, as the browser's runs share one disk
    const times = [];
    for (let i = 0; i < n; ++i) {
      const t0 = process.hrtime.bigint();
      const run = spawnSync(editor, [], { env, stdio: 'ignore', timeout: 30_000 });
      if (run.status !== 0) return `desktop start to first paint: ${editor} ended with ${run.status ?? run.signal}`;
      times.push(Number(process.hrtime.bigint() - t0) / 1e6);
    }
    return `desktop editor, start to first paint (offscreen), median of ${n}: ${median(times).toFixed(0)} ms`;
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}
