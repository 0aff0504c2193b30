// Offline and updates: after one visit the editor opens and composes without
// a network; a new version of the site is offered ("新しい版があります") only
// once all its files are cached, and after the reload every file is of it. A
// site half uploaded (a new worker beside old files) is refused.
import { expect, test, type Page } from '@playwright/test';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { appendFileSync, cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, relative, sep } from 'node:path';
import { composeByMouse, expectWorkedExample, openEditor, root } from './editor';

const site = join(root, 'build', 'web');
const types: Record<string, string> = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

/** A server on a port of its own (a new origin, so a worker of its own) whose files the test chooses. */
async function serve(fileFor: (path: string) => string): Promise<{ url: string; server: Server }> {
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url!, 'http://x').pathname).slice(1);
    const path = name === '' || name.endsWith('/') ? `${name}index.html` : name;
    const file = fileFor(path);
    if (path.includes('..') || !existsSync(file) || statSync(file).isDirectory()) { response.writeHead(404).end(); return; }
    response.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' }).end(readFileSync(file));
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const port = (server.address() as { port: number }).port;
  return { url: `http://127.0.0.1:${port}/editor/`, server };
}
const stop = (server: Server) => { server.closeAllConnections(); server.close(); };

function files(dir: string): string[] {
  return readdirSync(dir).flatMap((n) => (statSync(join(dir, n)).isDirectory() ? files(join(dir, n)) : [join(dir, n)]));
}
const sha256 = (path: string) => createHash('sha256').update(readFileSync(path)).digest('hex');

async function openCached(page: Page, url: string) {
  await openEditor(page, url);
  await expect(page.locator('html')).toHaveAttribute('data-offline', 'ready');
}

/** The site's caches, and each listed file's SHA-256 as the page gets it now. */
function served(page: Page, paths: string[]) {
  return page.evaluate(async (list) => {
    const hex = (b: ArrayBuffer) => [...new Uint8Array(b)].map((x) => x.toString(16).padStart(2, '0')).join('');
    const hashes: Record<string, string> = {};
    for (const p of list) hashes[p] = hex(await crypto.subtle.digest('SHA-256', await (await fetch(p)).arrayBuffer()));
    return { caches: (await caches.keys()).filter((k) => k.startsWith('kerumina-')), hashes };
  }, paths);
}

test('installable, and after one visit the editor opens and composes with no network', async ({ page, context }) => {
  const { url, server } = await serve((path) => join(site, path.replace(/^editor\//, '')));
  await openCached(page, url);
  // The browser would install it: a manifest with a name and icons, a worker that serves offline.
  const cdp = await page.context().newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  // A test's browser context is a private window, which installs nothing; nothing else may stand in the way.
  expect(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito')).toEqual([]);
  const { url: manifestUrl, errors } = await cdp.send('Page.getAppManifest');
  expect(errors).toEqual([]);
  expect(manifestUrl).toBe(`${url}manifest.webmanifest`);
  await cdp.detach();
  stop(server);
  await context.setOffline(true);
  await page.reload();
  await expect(page.locator('html')).toHaveAttribute('data-ready', 'true');
  await composeByMouse(page);
  await expectWorkedExample(page);
  // A new page opens too.
  const other = await context.newPage();
  await openEditor(other, url);
  await expect(other.getByRole('button', { name: '前進', exact: true })).toBeVisible();
});

test('a new version is offered once cached whole, and after the reload every file is of it', async ({ page }) => {
  const temp = mkdtempSync(join(tmpdir(), 'kerumina-versions-'));
  try {
    const [a, b] = [join(temp, 'a'), join(temp, 'b')];
    cpSync(site, a, { recursive: true });
    cpSync(site, b, { recursive: true });
    appendFileSync(join(b, 'kerumina.css'), '\n/* the next version */\n');
    const made = spawnSync(process.execPath, [join(root, 'web', 'tools', 'offline.mjs'), b], { encoding: 'utf8' });
    expect(made.status, made.stderr).toBe(0);
    // Every file of the site; the worker itself is the browser's to fetch.
    const paths = files(b).map((p) => relative(b, p).split(sep).join('/')).filter((p) => p !== 'sw.js');
    const hashesOf = (dir: string) => Object.fromEntries(paths.map((p) => [p, sha256(join(dir, p))]));
    expect(hashesOf(a)['kerumina.css']).not.toBe(hashesOf(b)['kerumina.css']);

    let fileFor = (path: string) => join(a, path);
    const { url, server } = await serve((path) => fileFor(path.replace(/^editor\//, '')));
    try {
      await openCached(page, url);
      const first = await served(page, paths);
      expect(first.hashes).toEqual(hashesOf(a));
      expect(first.caches).toHaveLength(1);
      const update = () => page.evaluate(async () => {
        const r = (await navigator.serviceWorker.getRegistration())!;
        await r.update();
        const w = r.installing ?? r.waiting;
        if (!w) return 'none';
        await new Promise<void>((done) => {
          const settled = () => w.state === 'installed' || w.state === 'redundant';
          if (settled()) done();
          w.addEventListener('statechange', () => { if (settled()) done(); });
        });
        return w.state;
      });

      // Half uploaded: the new worker, the old files. It is refused; the page stays as it was.
      fileFor = (path) => join(path === 'sw.js' ? b : a, path);
      expect(await update()).toBe('redundant');
      await expect(page.getByText('新しい版があります')).toHaveCount(0);
      expect(await served(page, paths)).toEqual(first);

      // The whole new version: offered, while the page still gets the old files.
      fileFor = (path) => join(b, path);
      expect(await update()).toBe('installed');
      await expect(page.getByRole('alert')).toContainText('新しい版があります');
      mkdirSync(join(root, 'build', 'web-screenshots'), { recursive: true });
      await page.screenshot({ path: join(root, 'build', 'web-screenshots', 'new-version-1280x720.png') });
      expect((await served(page, paths)).hashes).toEqual(hashesOf(a));

      await Promise.all([page.waitForEvent('load'), page.getByRole('button', { name: '再読み込み' }).click()]);
      await expect(page.locator('html')).toHaveAttribute('data-ready', 'true');
      await expect(page.getByText('新しい版があります')).toHaveCount(0);
      const after = await served(page, paths);
      expect(after.hashes).toEqual(hashesOf(b));
      expect(after.caches).toHaveLength(1); // the old cache is gone
      expect(after.caches[0]).not.toBe(first.caches[0]);
    } finally {
      stop(server);
    }
  } finally {
    rmSync(temp, { recursive: true, force: true });
  }
});
