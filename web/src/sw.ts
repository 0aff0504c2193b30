// The service worker: the whole site of one version in one cache, so the
// editor opens without a network after one visit. web/tools/offline.mjs
// builds it with the version and every file's SHA-256 written in. A new
// version fills its own cache, taking a file only when its bytes are the ones
// listed (a site half uploaded fails the install and is tried again later),
// waits until the page asks for it, and deletes the old cache only when it
// takes over. Paths are relative to the worker's scope: any folder works.

declare const __KERUMINA_VERSION__: string;
declare const __KERUMINA_FILES__: Record<string, string>; // path → SHA-256 (hex)

interface ExtendableEvent extends Event { waitUntil(work: Promise<unknown>): void }
interface FetchEvent extends ExtendableEvent { request: Request; respondWith(response: Promise<Response>): void }
interface MessageEventLike extends ExtendableEvent { data: unknown }
interface WorkerScope {
  registration: { scope: string };
  clients: { claim(): Promise<void> };
  skipWaiting(): Promise<void>;
  addEventListener(type: 'install' | 'activate', listener: (e: ExtendableEvent) => void): void;
  addEventListener(type: 'fetch', listener: (e: FetchEvent) => void): void;
  addEventListener(type: 'message', listener: (e: MessageEventLike) => void): void;
}

const worker = self as unknown as WorkerScope;
const version = __KERUMINA_VERSION__;
const files = __KERUMINA_FILES__;
const prefix = 'kerumina-';
const cacheName = `${prefix}${version}`;
const scope = worker.registration.scope;
const urlOf = (path: string) => new URL(path, scope).href;

async function sha256(bytes: ArrayBuffer): Promise<string> {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
}

async function fill(): Promise<void> {
  const cache = await caches.open(cacheName);
  try {
    await Promise.all(Object.entries(files).map(async ([path, hash]) => {
      const response = await fetch(urlOf(path), { cache: 'no-store' });
      if (!response.ok) throw new Error(`${path}: ${response.status}`);
      if ((await sha256(await response.clone().arrayBuffer())) !== hash) throw new Error(`${path}: not of version ${version}`);
      await cache.put(urlOf(path), response);
    }));
  } catch (error) {
    await caches.delete(cacheName);
    throw error;
  }
}

worker.addEventListener('install', (e) => e.waitUntil(fill()));

worker.addEventListener('activate', (e) => e.waitUntil((async () => {
  for (const name of await caches.keys()) if (name.startsWith(prefix) && name !== cacheName) await caches.delete(name);
  await worker.clients.claim();
})()));

// The page's reload button: take over now.
worker.addEventListener('message', (e) => { if (e.data === 'take-over') void worker.skipWaiting(); });

worker.addEventListener('fetch', (e) => {
  const request = e.request;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
  let path = request.url.slice(scope.length).split(/[?#]/)[0];
  if (request.mode === 'navigate' && path === '') path = 'index.html';
  if (!(path in files)) return; // not of the site: the network as usual
  e.respondWith((async () => {
    const cache = await caches.open(cacheName);
    return (await cache.match(urlOf(path))) ?? fetch(request);
  })());
});
