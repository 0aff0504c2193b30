#!/usr/bin/env node
// Runs a wasm32-wasi command module under Node's WASI: the emulator of the
// wasm build's tests (ctest --preset wasm). The whole file system is
// preopened at its own paths, so absolute paths in the tests work as on the
// host. Node 18 (started with --experimental-wasi-unstable-preview1, which
// newer ones accept and ignore) and newer.
import { readFile } from 'node:fs/promises';
import { WASI } from 'node:wasi';
import process from 'node:process';

const [module, ...args] = process.argv.slice(2);
if (!module) {
  process.stderr.write('usage: wasi-run.mjs MODULE.wasm [ARGS...]\n');
  process.exit(2);
}
const wasi = new WASI({
  version: 'preview1',
  args: [module, ...args],
  env: { ...process.env, TEST_TMPDIR: process.env.TEST_TMPDIR ?? '/tmp/' },
  preopens: { '/': '/' },
  returnOnExit: true,
});
const compiled = await WebAssembly.compile(await readFile(module));
// wasiImport rather than getImportObject(), which Node 18 lacks.
const instance = await WebAssembly.instantiate(compiled, { wasi_snapshot_preview1: wasi.wasiImport });
process.exitCode = wasi.start(instance);
