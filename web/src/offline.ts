// The page's side of working offline: registers the service worker (sw.js,
// beside the page), and when a new version has filled its cache, says so with
// a button that lets it take over and reloads. A page that loses its worker
// to a new version reloads too, so no page shows files of two versions.
// html[data-offline=ready] tells that the site of this version is cached.

export interface OfflineWords { newVersion: string; reload: string }

function offer(waiting: ServiceWorker, words: OfflineWords) {
  if (document.getElementById('new-version')) return;
  const bar = document.createElement('div');
  bar.id = 'new-version';
  bar.setAttribute('role', 'alert');
  Object.assign(bar.style, {
    position: 'fixed', left: '50%', bottom: '12px', transform: 'translateX(-50%)', zIndex: '200', display: 'flex',
    gap: '12px', alignItems: 'center', padding: '8px 14px', background: '#fffbe0', border: '1px solid #777',
    boxShadow: '2px 2px 8px rgba(0,0,0,.3)', font: '14px sans-serif', fontFamily: 'inherit', maxWidth: '90vw',
  });
  const text = document.createElement('span');
  text.textContent = words.newVersion;
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = words.reload;
  button.style.font = 'inherit';
  button.addEventListener('click', () => {
    button.disabled = true;
    waiting.postMessage('take-over'); // the reload follows when it has taken over
  });
  bar.append(text, button);
  document.body.append(bar);
}

export async function startOffline(words: OfflineWords): Promise<void> {
  if (!('serviceWorker' in navigator)) return;
  const sw = navigator.serviceWorker;
  // The first visit's worker takes over a page it did not serve, with files of
  // the same version: no reload then; a worker taking over from another does.
  let controller = sw.controller;
  let reloading = false;
  sw.addEventListener('controllerchange', () => {
    const before = controller;
    controller = sw.controller;
    if (!before || reloading) return;
    reloading = true;
    location.reload();
  });
  let registration: ServiceWorkerRegistration;
  try {
    registration = await sw.register('sw.js', { updateViaCache: 'none' });
  } catch {
    return; // a browser that keeps no workers here (a private window, file:): online only
  }
  const watch = (w: ServiceWorker | null) => {
    w?.addEventListener('statechange', () => { if (w.state === 'installed' && sw.controller) offer(w, words); });
  };
  if (registration.waiting && sw.controller) offer(registration.waiting, words);
  watch(registration.installing);
  registration.addEventListener('updatefound', () => watch(registration.installing));
  await sw.ready;
  document.documentElement.dataset.offline = 'ready';
  // A page left open looks for a new version when it is shown again, and hourly.
  const look = () => { void registration.update().catch(() => undefined); };
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'visible') look(); });
  setInterval(look, 60 * 60 * 1000);
}
