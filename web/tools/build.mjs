#!/usr/bin/env node
// Builds the static site into build/web/ with relative paths only: index.html,
// kerumina.js (the bundle), kerumina.css, kerumina.wasm (from the wasm
// preset's build), the artwork and the usage page from resources/, and last the manifest and the
// service worker that caches the whole site (tools/offline.mjs). Prints the sizes.
import { build } from 'esbuild';
import { cpSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, copyFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { makeOffline } from './offline.mjs';

const web = dirname(dirname(fileURLToPath(import.meta.url)));
const root = dirname(web);
const out = join(root, 'build', 'web');
const wasm = join(root, 'build', 'wasm', 'web', 'abi', 'kerumina.wasm');

rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });
await build({
  entryPoints: [join(web, 'src', 'main.ts')],
  bundle: true, format: 'esm', target: 'es2022', minify: true, sourcemap: false,
  outfile: join(out, 'kerumina.js'), logLevel: 'warning',
});
copyFileSync(join(web, 'src', 'index.html'), join(out, 'index.html'));
copyFileSync(join(web, 'src', 'kerumina.css'), join(out, 'kerumina.css'));
copyFileSync(wasm, join(out, 'kerumina.wasm'));
for (const folder of ['cells', 'palette', 'rows', 'transfer']) cpSync(join(root, 'resources', folder), join(out, 'artwork', folder), { recursive: true });
copyFileSync(join(root, 'resources', 'kerumina.svg'), join(out, 'artwork', 'kerumina.svg'));
// The usage page, as the desktop shows it, with the pictures it names beside it.
const usage = join(root, 'resources', 'help', 'usage.html');
mkdirSync(join(out, 'help'), { recursive: true });
copyFileSync(usage, join(out, 'help', 'usage.html'));
for (const [, src] of readFileSync(usage, 'utf8').matchAll(/<img src="([^"]+)"/g)) {
  mkdirSync(dirname(join(out, 'help', src)), { recursive: true });
  copyFileSync(join(root, 'resources', src), join(out, 'help', src));
}
// Last, once every file is in place: the manifest, the icons and the service worker that caches them all.
const offline = await makeOffline(out);

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}
const sizes = files(out).map((path) => {
  const bytes = readFileSync(path);
  return { path: relative(out, path), raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
});
const sum = (key) => sizes.reduce((n, s) => n + s[key], 0);
const wasmSize = sizes.find((s) => s.path === 'kerumina.wasm');
console.log(`build/web: ${sizes.length} files, ${sum('raw')} bytes (${sum('gzip')} gzip); ` +
  `kerumina.wasm ${wasmSize.raw} bytes (${wasmSize.gzip} gzip); offline version ${offline.version}`);
