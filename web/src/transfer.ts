// メニュー転送 in the browser: the notice, the black overlay with the two
// flashing patches, full screen and a screen wake lock while it runs, and the
// transfer-position panel. Every animation frame goes to the core's frame
// plan, which says what the patches show in it and when the display was too
// late for the robot to read them; the page only paints that.
import { Core, type Rect4 } from './core';
import { pictureUrl } from './artwork';
import { message } from './dialogs';
import { place } from './palette';

interface Notice { title: string; howTo: string; steps: string[]; where: string; duration: string; ok: string; cancel: string }
interface Words {
  transferring: string; abort: string; sent: string; aborted: string; late: string;
  positionTitle: string; positionName: string; positionTip: string; noFullScreen: string; noWakeLock: string;
}
interface Places { position: number; picture: number; clock: Rect4; data: Rect4; description: string }

const enum End { Running, Sent, Aborted, Late }
const positionKey = 'kerumina.transferPosition';
// What the page assumes of the display until the first frames have measured it.
const statedPeriodMs = 1000 / 60;

function el<K extends keyof HTMLElementTagNameMap>(tag: K, cls: string, parent: HTMLElement): HTMLElementTagNameMap[K] {
  const e = document.createElement(tag);
  if (cls) e.className = cls;
  parent.append(e);
  return e;
}

function json<T>(core: Core, name: string): T { core.raw(name); return JSON.parse(core.rawText()) as T; }

/** The transfer panel's pictures and position control; `run` is the command. */
export function setUpTransfer(core: Core, panel: HTMLElement, announce: (text: string) => void): { run(): Promise<void> } {
  const words = json<Words>(core, 'kerumina_transfer_words');
  let places = json<Places>(core, 'kerumina_transfer_places');

  // --- the transfer-position panel: where the robot's two sensors sit ---
  const title = el('div', 'transfer-title', panel);
  title.textContent = words.positionTitle;
  place(title, [16, 8, 185, 23]);
  const targets = [el('img', 'transfer-target', panel), el('img', 'transfer-target', panel)];
  for (const t of targets) { t.alt = ''; t.src = pictureUrl(places.picture); }
  const bar = el('input', 'transfer-bar', panel);
  bar.type = 'range';
  bar.min = '0';
  bar.max = '100';
  bar.step = '1';
  bar.title = words.positionTip;
  bar.setAttribute('aria-label', words.positionName);
  place(bar, [10, 455, 191, 17]);
  const showPlaces = () => {
    places = json<Places>(core, 'kerumina_transfer_places');
    // The lower picture first, so the upper one shows where they overlap.
    place(targets[0], places.data);
    place(targets[1], places.clock);
    bar.value = String(places.position);
    bar.setAttribute('aria-valuetext', places.description);
  };
  const setPosition = (position: number) => { core.raw('kerumina_set_transfer_position', position); showPlaces(); };
  const kept = Number(localStorage.getItem(positionKey));
  setPosition(Number.isFinite(kept) ? kept : 0);
  bar.addEventListener('input', () => {
    setPosition(Number(bar.value));
    localStorage.setItem(positionKey, String(places.position));
  });

  // --- the overlay ---
  const overlay = el('dialog', 'transfer-overlay', document.body);
  overlay.setAttribute('aria-label', words.transferring);
  const patchPanel = el('div', 'transfer-patches', overlay);
  place(patchPanel, [6, 4, 218, 491]);
  const clock = el('div', 'transfer-patch', patchPanel);
  const data = el('div', 'transfer-patch', patchPanel);
  clock.dataset.patch = 'clock';
  data.dataset.patch = 'data';
  const caption = el('div', 'transfer-caption', overlay);
  caption.textContent = words.transferring;
  place(caption, [262, 150, 240, 30]);
  const gauge = el('progress', 'transfer-gauge', overlay);
  gauge.setAttribute('aria-label', words.transferring);
  place(gauge, [262, 196, 500, 24]);
  const timeLeft = el('div', 'transfer-time-left', overlay);
  place(timeLeft, [772, 196, 120, 24]);
  const abortButton = el('button', 'transfer-abort', overlay);
  abortButton.type = 'button';
  abortButton.textContent = words.abort;
  place(abortButton, [262, 250, 140, 56]);
  const note = el('p', 'transfer-note', overlay);
  note.setAttribute('role', 'alert');
  place(note, [262, 330, 600, 120]);

  let finish: ((end: End) => void) | null = null;
  const abort = () => { if (finish) { core.raw('kerumina_transfer_abort'); finish(End.Aborted); } };
  abortButton.addEventListener('click', abort);
  // Escape aborts; in full screen the browser keeps Escape to leave it, and leaving it aborts too.
  overlay.addEventListener('cancel', (e) => { e.preventDefault(); abort(); });
  document.addEventListener('fullscreenchange', () => { if (!document.fullscreenElement) abort(); });

  function notice(): Promise<boolean> {
    const n = json<Notice>(core, 'kerumina_transfer_notice');
    return new Promise((resolve) => {
      const d = el('dialog', 'window transfer-notice', document.body);
      d.setAttribute('aria-label', n.title);
      const bar = el('div', 'title', d);
      bar.textContent = n.title;
      const body = el('div', 'body', d);
      el('h2', '', body).textContent = n.howTo;
      const steps = el('ol', '', body);
      for (const s of n.steps) el('li', '', steps).textContent = s;
      el('p', 'where', body).textContent = n.where;
      el('p', 'duration', body).textContent = n.duration;
      const row = el('div', 'buttons', body);
      const ok = el('button', '', row);
      ok.type = 'button';
      ok.textContent = n.ok;
      const cancel = el('button', '', row);
      cancel.type = 'button';
      cancel.textContent = n.cancel;
      let answer = false;
      ok.addEventListener('click', () => { answer = true; d.close(); });
      cancel.addEventListener('click', () => d.close());
      d.addEventListener('close', () => { d.remove(); resolve(answer); });
      d.showModal();
      ok.focus();
    });
  }

  async function enterFullScreen(): Promise<boolean> {
    if (!document.documentElement.requestFullscreen || !document.fullscreenEnabled) return false;
    try { await document.documentElement.requestFullscreen({ navigationUI: 'hide' }); return true; } catch { return false; }
  }
  async function keepAwake(): Promise<WakeLockSentinel | null> {
    try { return (await navigator.wakeLock?.request('screen')) ?? null; } catch { return null; }
  }

  // Each animation frame is a frame of the display: the core names its look.
  function play(): Promise<End> {
    return new Promise((resolve) => {
      let shownLeft = '';
      finish = (end) => { finish = null; resolve(end); };
      // html[data-transfer]: notice, playing, idle once it is over (what tests wait for).
      document.documentElement.dataset.transfer = 'playing';
      const frame = (t: number) => {
        if (!finish) return;
        const f = core.raw('kerumina_transfer_frame', t);
        clock.classList.toggle('white', (f & 1) !== 0);
        data.classList.toggle('white', (f & 2) !== 0);
        gauge.value = f >> 8;
        core.raw('kerumina_transfer_time_left');
        const left = core.rawText();
        if (left !== shownLeft) timeLeft.textContent = shownLeft = left;
        const end = ((f >> 4) & 3) as End;
        if (end !== End.Running) { finish?.(end); return; }
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    });
  }

  let running = false;
  async function run(): Promise<void> {
    if (running || document.querySelector('dialog[open]')) return;
    running = true;
    document.documentElement.dataset.transfer = 'notice';
    let lock: WakeLockSentinel | null = null;
    let full = false;
    // The screen given back before anything else is said.
    const leave = async () => {
      finish = null;
      if (overlay.open) overlay.close();
      const held = lock;
      lock = null;
      void held?.release().catch(() => undefined);
      if (full && document.fullscreenElement) await document.exitFullscreen().catch(() => undefined);
      full = false;
      document.documentElement.dataset.transfer = 'idle';
    };
    try {
      if (!(await notice())) return;
      // Asked at once, while the OK click still counts as the user's.
      const asked = [enterFullScreen(), keepAwake()] as const;
      const maximum = core.raw('kerumina_transfer_start', statedPeriodMs);
      if (maximum < 0) { full = await asked[0]; lock = await asked[1]; return; } // nothing to send
      place(clock, places.clock);
      place(data, places.data);
      clock.classList.remove('white');
      data.classList.remove('white');
      gauge.max = maximum;
      gauge.value = 0;
      timeLeft.textContent = '';
      overlay.showModal();
      abortButton.focus();
      full = await asked[0];
      lock = await asked[1];
      note.textContent = [full ? '' : words.noFullScreen, lock ? '' : words.noWakeLock].filter((t) => t).join('\n');
      const end = await play();
      await leave();
      if (end === End.Late) {
        announce(words.late);
        await message(json<Notice>(core, 'kerumina_transfer_notice').title, words.late);
      } else announce(end === End.Sent ? words.sent : words.aborted);
    } finally {
      await leave();
      running = false;
    }
  }

  // F5 and Ctrl+T come through the core's key table, as the menu's shortcuts.
  return { run };
}
