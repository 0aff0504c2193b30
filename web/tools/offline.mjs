#!/usr/bin/env node
// Makes a built site work offline and installable: the web app manifest, the
// icons, and sw.js, the service worker, whose file list and version are taken
// from everything in the folder at this moment. It must run last, after every
// file of the site is in place; the version is a hash of all their paths and
// bytes, so any changed file makes a new version.
// Usage: node web/tools/offline.mjs [SITE]   (SITE: build/web)
import { build } from 'esbuild';
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, sep } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const web = dirname(dirname(fileURLToPath(import.meta.url)));
const root = dirname(web);
const worker = 'sw.js';
const iconSizes = [192, 512];

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// The editor's icon as PNG, rendered by the Chromium the browser tests use,
// kept by the SVG's hash so a build renders it only when it changed. Without
// that browser the site names the SVG alone.
async function renderIcons(svg, out) {
  const browserPath = process.env.KERUMINA_CHROMIUM ?? '/usr/bin/chromium';
  const cache = join(root, 'build', 'web-icons');
  const key = sha256(svg).slice(0, 16);
  const cached = (size) => join(cache, `${key}-${size}.png`);
  if (!iconSizes.every((s) => existsSync(cached(s)))) {
    if (!existsSync(browserPath)) return [];
    try {
      const { createRequire } = await import('node:module');
      const { chromium } = createRequire(join(web, 'package.json'))('@playwright/test');
      const browser = await chromium.launch({ executablePath: browserPath, args: ['--no-sandbox', '--disable-gpu'] });
      try {
        mkdirSync(cache, { recursive: true });
        const page = await browser.newPage();
        const data = `data:image/svg+xml;base64,${svg.toString('base64')}`;
        for (const size of iconSizes) {
          await page.setViewportSize({ width: size, height: size });
          await page.setContent(`<style>html,body{margin:0;background:transparent}</style><img src="${data}" width="${size}" height="${size}">`);
          await page.waitForFunction(() => document.images[0].complete);
          await page.screenshot({ path: cached(size), omitBackground: true });
        }
      } finally {
        await browser.close();
      }
    } catch (error) {
      console.warn(`offline: icons as SVG only (${error.message.split('\n')[0]})`);
      return [];
    }
  }
  mkdirSync(join(out, 'icons'), { recursive: true });
  return iconSizes.map((size) => {
    const name = `icons/kerumina-${size}.png`;
    copyFileSync(cached(size), join(out, name));
    return { src: name, sizes: `${size}x${size}`, type: 'image/png', purpose: 'any' };
  });
}

// The product's name and the window's colours from the core (the site's own
// kerumina.wasm), as the page shows them.
async function fromCore(out) {
  const wasi = { fd_write: () => 0, fd_seek: () => 70, fd_close: () => 0 };
  const { instance } = await WebAssembly.instantiate(readFileSync(join(out, 'kerumina.wasm')), { wasi_snapshot_preview1: wasi });
  const x = instance.exports;
  x._initialize();
  const json = (call) => {
    x[call]();
    return JSON.parse(new TextDecoder().decode(new Uint8Array(x.memory.buffer, x.kerumina_out(), x.kerumina_out_size())));
  };
  return { product: json('kerumina_texts').product, colours: json('kerumina_page_layout').colours };
}

export async function makeOffline(out) {
  const { product, colours } = await fromCore(out);
  const svg = readFileSync(join(root, 'resources', 'kerumina.svg'));
  mkdirSync(join(out, 'icons'), { recursive: true });
  copyFileSync(join(root, 'resources', 'kerumina.svg'), join(out, 'icons', 'kerumina.svg'));
  const pngs = await renderIcons(svg, out);
  const manifest = {
    name: product, short_name: product, lang: 'ja', dir: 'ltr',
    start_url: './', scope: './', display: 'standalone', orientation: 'any',
    background_color: colours.client, theme_color: colours.menus[0],
    icons: [{ src: 'icons/kerumina.svg', sizes: 'any', type: 'image/svg+xml', purpose: 'any' }, ...pngs],
  };
  writeFileSync(join(out, 'manifest.webmanifest'), `${JSON.stringify(manifest, null, 2)}\n`);

  // Everything but the worker itself, paths relative to the site, sorted so the hash is stable.
  const list = files(out).map((p) => relative(out, p).split(sep).join('/')).filter((p) => p !== worker).sort();
  const hashes = Object.fromEntries(list.map((p) => [p, sha256(readFileSync(join(out, p)))]));
  const version = sha256(list.map((p) => `${p}\0${hashes[p]}\n`).join('')).slice(0, 16);
  await build({
    entryPoints: [join(web, 'src', 'sw.ts')],
    bundle: true, format: 'iife', target: 'es2022', minify: true, sourcemap: false,
    outfile: join(out, worker), logLevel: 'warning',
    define: { __KERUMINA_VERSION__: JSON.stringify(version), __KERUMINA_FILES__: JSON.stringify(hashes) },
  });
  return { version, files: list.length };
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const out = process.argv[2] ?? join(root, 'build', 'web');
  const { version, files: count } = await makeOffline(out);
  console.log(`offline: version ${version}, ${count} files cached by ${worker}`);
}
