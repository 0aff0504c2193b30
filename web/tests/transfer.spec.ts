// The transfer on the page's animation frames. Chromium's headless shell
// under begin-frame control makes the frames: one HeadlessExperimental.beginFrame
// per display refresh, at exact times, each with a screenshot, from which the
// two patches are read and decoded as the robot would.
import { test, expect, chromium, type Browser, type CDPSession, type Page } from '@playwright/test';
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { cases, openEditor, root, workedExample } from './editor';
import { BLACK, classify, decode, looksOfTimeline, readPng, type Look } from './frames';

const wire = readFileSync(join(cases, 'worked-example', 'wire.txt'), 'utf8').trim().split(/\s+/).map((b) => parseInt(b, 16));
const signal = looksOfTimeline(readFileSync(join(cases, 'worked-example', 'timeline.txt'), 'utf8'));
const artefacts = process.env.KERUMINA_ARTEFACTS ?? join(root, 'build', 'web-test-results');

async function openWorkedExample(page: Page) {
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('menuitem', { name: 'ファイル (F)' }).click();
  await page.getByRole('menuitem', { name: '開く (O)' }).click();
  await (await chooser).setFiles({ name: 'program.dat', mimeType: 'application/octet-stream', buffer: workedExample });
  await expect(page).toHaveTitle(/program\.dat/);
}

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

// Records what the page asks of the device: a wake lock and full screen.
function recordDevice(stubFullScreen: boolean) {
  const w = window as unknown as { device: { wakeLocks: string[]; released: number; fullScreen: boolean[]; nativeWakeLock: boolean } };
  w.device = { wakeLocks: [], released: 0, fullScreen: [], nativeWakeLock: 'wakeLock' in navigator };
  Object.defineProperty(navigator, 'wakeLock', {
    configurable: true,
    value: {
      request: async (type: string) => {
        w.device.wakeLocks.push(type);
        return { type, released: false, release: async () => { w.device.released += 1; } };
      },
    },
  });
  document.addEventListener('fullscreenchange', () => w.device.fullScreen.push(!!document.fullscreenElement));
  // Under begin-frame control a real full screen leaves beginFrame unanswered:
  // here the request is only recorded (the ordinary browser test enters it).
  if (stubFullScreen) Element.prototype.requestFullscreen = async function () { w.device.fullScreen.push(true); };
  Object.assign(window, { showOpenFilePicker: undefined, showSaveFilePicker: undefined });
}

// Records the overlay's gauge and time left as each frame leaves them (the
// observer runs once the frame's callback has set both).
function recordGauge() {
  const w = window as unknown as { gauge: { value: number; max: number; left: string }[] };
  w.gauge = [];
  new MutationObserver(() => {
    const gauge = document.querySelector<HTMLProgressElement>('.transfer-gauge');
    const left = document.querySelector('.transfer-time-left')?.textContent ?? '';
    if (!gauge || !left) return;
    const last = w.gauge[w.gauge.length - 1];
    if (!last || last.value !== gauge.value || last.left !== left) w.gauge.push({ value: gauge.value, max: gauge.max, left });
  }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ['value'] });
}

class Display {
  t = Number(process.hrtime.bigint()) / 1e6 + 5000; // renderer time ticks, ms
  constructor(private readonly cdp: CDPSession, readonly periodMs: number) {}
  async frame(gap = 1, shot = false): Promise<Buffer | null> {
    this.t += gap * this.periodMs;
    const r = await Promise.race([this.cdp.send('HeadlessExperimental.beginFrame', {
      frameTimeTicks: this.t, interval: this.periodMs, ...(shot ? { screenshot: { format: 'png' as const } } : {}),
    }), sleep(10_000).then(() => { throw new Error(`no answer to the beginFrame at ${this.t} ms`); })]);
    return r.screenshotData ? Buffer.from(r.screenshotData, 'base64') : null;
  }
  /** Frames at the display's pace until stopped, or until `until` holds (checked after each frame). */
  pump(until?: () => Promise<boolean>): { stop(): Promise<void>; done: Promise<void> } {
    let on = true;
    const loop = (async () => {
      while (on) {
        await this.frame();
        await sleep(this.periodMs);
        if (until && (await until())) break;
      }
    })();
    return { stop: async () => { on = false; await loop; }, done: loop };
  }
}

async function framedPage(browser: Browser): Promise<{ page: Page; cdp: CDPSession }> {
  const context = await browser.newContext({ viewport: { width: 900, height: 540 }, locale: 'ja-JP', baseURL: test.info().project.use.baseURL });
  await context.addInitScript(recordDevice, true);
  await context.addInitScript(recordGauge);
  const browserCdp = await browser.newBrowserCDPSession();
  const first = await context.newPage();
  const { targetInfos } = await browserCdp.send('Target.getTargets');
  const contextId = targetInfos.find((t) => t.type === 'page')!.browserContextId;
  const created = context.waitForEvent('page');
  await browserCdp.send('Target.createTarget', { url: 'about:blank', browserContextId: contextId, enableBeginFrameControl: true });
  const page = await created;
  await first.close();
  return { page, cdp: await context.newCDPSession(page) };
}

// Where the patches' middles lie on the screen: the patch panel at (6, 4),
// the pictures 48 from its left, 120 - p and 220 + p from its top, 110 x 109.
const clockAt: [number, number] = [6 + 48 + 55, 4 + 120 + 54];
const dataAt: [number, number] = [6 + 48 + 55, 4 + 220 + 54];
const overlayAt: [number, number] = [600, 480];

interface Run {
  looks: Look[]; times: number[]; live: string; device: { wakeLocks: string[]; released: number; fullScreen: boolean[] };
  gauge: { value: number; max: number; left: string }[]; lastShot: Buffer | null;
}

/** The worked example sent on a display of `hz`, frame `i` coming `gap(i)` refreshes after the one before. */
async function transfer(hz: number, gap: (i: number) => number = () => 1): Promise<Run & { page: Page; close(): Promise<void> }> {
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium-headless-shell',
    args: ['--no-sandbox', '--enable-begin-frame-control', '--run-all-compositor-stages-before-draw', '--disable-gpu'],
  });
  test.info().annotations.push({ type: 'browser', description: browser.version() });
  let pump: ReturnType<Display['pump']> | null = null;
  try {
    const { page, cdp } = await framedPage(browser);
    const display = new Display(cdp, 1000 / hz);
    pump = display.pump();
    await page.goto('./');
    await expect(page.locator('html')).toHaveAttribute('data-ready', 'true');
    await openWorkedExample(page);
    await pump.stop();
    pump = display.pump(async () => (await page.evaluate(() => document.documentElement.dataset.transfer)) === 'playing');
    await page.getByRole('menuitem', { name: '実行 (R)' }).click();
    await page.getByRole('menuitem', { name: 'メニュー転送 (T)' }).click();
    await page.getByRole('dialog', { name: 'メニュー転送' }).getByRole('button', { name: 'OK' }).click();
    await pump.done;

    const looks: Look[] = [];
    const times: number[] = [];
    let lastShot: Buffer | null = null;
    for (let i = 0, seen = false; i < 5000; ++i) {
      const png = await display.frame(gap(i), true);
      expect(png, `frame ${i} has a screenshot`).not.toBeNull();
      const shot = readPng(png!);
      // The overlay's black beside the patches: the editor's own pictures lie there otherwise.
      const onOverlay = classify(shot.rgb(...overlayAt)) === BLACK;
      const look = onOverlay ? { clock: classify(shot.rgb(...clockAt)), data: classify(shot.rgb(...dataAt)) } : { clock: null, data: null };
      if (look.clock === null || look.data === null) { if (seen) break; continue; }
      seen = true;
      lastShot = png;
      looks.push(look);
      times.push(display.t);
    }
    pump = display.pump();
    await expect(page.locator('html')).toHaveAttribute('data-transfer', 'idle');
    await expect.poll(() => page.locator('[role=status][aria-live]').first().textContent()).not.toBe('');
    const live = (await page.locator('[role=status][aria-live]').first().textContent()) ?? '';
    const device = await page.evaluate(() => (window as unknown as { device: Run['device'] }).device);
    const gauge = await page.evaluate(() => (window as unknown as { gauge: Run['gauge'] }).gauge);
    const running = pump;
    const close = async () => { await running.stop(); await browser.close(); };
    return { looks, times, live, device, gauge, lastShot, page, close };
  } catch (e) {
    await pump?.stop().catch(() => undefined);
    await browser.close();
    throw e;
  }
}

/** Runs of one look: frames of each state shown, in order. */
function runsOf(looks: Look[]): { look: string; frames: number; from: number }[] {
  const runs: { look: string; frames: number; from: number }[] = [];
  looks.forEach((l, i) => {
    const look = `${l.clock ? 'W' : 'B'}${l.data ? 'W' : 'B'}`;
    if (runs.length && runs[runs.length - 1].look === look) runs[runs.length - 1].frames += 1;
    else runs.push({ look, frames: 1, from: i });
  });
  return runs;
}

const rates = [
  { name: '60 Hz', hz: 60 },
  { name: '50 Hz', hz: 50 },
  { name: '120 Hz', hz: 120 },
  { name: '60 Hz, every 37th refresh dropped', hz: 60, gap: (i: number) => (i % 37 === 36 ? 2 : 1) },
  { name: '60 Hz, one stall of 300 ms', hz: 60, gap: (i: number) => (i === 300 ? 18 : 1) },
];

test.describe('the transfer on the display\'s frames', () => {
  test.describe.configure({ timeout: 240_000 });
  for (const rate of rates) {
    test(`${rate.name}: the screenshots decode to the wire bytes, each state two frames or more`, async () => {
      const run = await transfer(rate.hz, rate.gap);
      try {
        const runs = runsOf(run.looks);
        const decoded = decode(run.looks);
        // The states in order, as the CLI's timeline has them (the black frames
        // that measure the display run into the first state, black too).
        expect(runs.map((r) => r.look)).toEqual(signal.map((s) => s.look));
        expect(decoded.closed).toBe(true);
        expect(decoded.cutBits).toEqual([]);
        expect(decoded.stream).toEqual(wire);
        const short = runs.slice(1).filter((r) => r.frames < 2);
        expect(short, 'states shown in fewer than two frames').toEqual([]);
        expect(run.live).toBe('転送が終わりました');
        expect(run.device.wakeLocks).toEqual(['screen']);
        expect(run.device.released).toBe(1);
        expect(run.device.fullScreen).toEqual([true]);
        // The gauge is the share of the time gone: below 100 % while any time
        // is left, 100 % with 残り 0.0 秒, and near the end a tenth left is
        // 99 %, not a count of bytes a few short of its maximum.
        const seconds = (left: string) => Number(/残り ([0-9.]+) 秒/.exec(left)![1]);
        const whole = Math.max(...run.gauge.map((g) => seconds(g.left)));
        expect(run.gauge.every((g) => g.max === 100)).toBe(true);
        for (const g of run.gauge) {
          if (g.left === '残り 0.0 秒') expect(g.value, g.left).toBe(100);
          else expect(g.value, g.left).toBeLessThan(100);
          expect(Math.abs(g.value - (1 - seconds(g.left) / whole) * 100), `${g.value} % at ${g.left}`).toBeLessThan(2);
        }
        expect(run.gauge[run.gauge.length - 1]).toEqual({ value: 100, max: 100, left: '残り 0.0 秒' });
        expect(run.gauge.some((g) => g.left === '残り 0.1 秒' && g.value === 99)).toBe(true);
        if (run.lastShot) {
          mkdirSync(artefacts, { recursive: true });
          writeFileSync(join(artefacts, `transfer-end-${rate.name.replace(/[^0-9a-z]+/gi, '-')}.png`), run.lastShot);
        }

        // Figures: frames per one-tick state, the mean tick on the screen.
        const period = 1000 / rate.hz;
        const timeOf = (k: number) => {
          const r = runs[k];
          const end = k + 1 < runs.length ? run.times[runs[k + 1].from] : run.times[r.from] + r.frames * period;
          return end - run.times[r.from];
        };
        const oneTick = runs.map((r, k) => ({ r, k })).filter(({ k }) => k > 0 && signal[k].ticks === 1 && !signal[k].pauseMs);
        const histogram: Record<number, number> = {};
        for (const { r } of oneTick) histogram[r.frames] = (histogram[r.frames] ?? 0) + 1;
        const plain = runs.map((_, k) => k).filter((k) => k > 0 && !signal[k].pauseMs && k + 1 < runs.length);
        const meanTick = plain.reduce((n, k) => n + timeOf(k), 0) / plain.reduce((n, k) => n + signal[k].ticks, 0);
        const figures = {
          rate: rate.name, frames: run.looks.length, states: runs.length, oneTickStates: histogram,
          meanTickMs: Number(meanTick.toFixed(3)), firstStates: runs.slice(0, 8).map((r) => `${r.look}x${r.frames}`).join(' '),
        };
        console.log(JSON.stringify(figures));
        mkdirSync(artefacts, { recursive: true });
        writeFileSync(join(artefacts, `frames-${rate.name.replace(/[^0-9a-z]+/gi, '-')}.json`), JSON.stringify({ figures, runs }, null, 1));
        expect(Math.abs(meanTick - 40)).toBeLessThan(period / 2);
      } finally { await run.close(); }
    });
  }

  test('a display that keeps dropping frames ends the transfer with the message', async () => {
    // From the 200th frame on, every other refresh never comes: no frame
    // counts as shown any more.
    const run = await transfer(60, (i) => (i >= 200 ? 2 : 1));
    try {
      const late = '画面の表示が遅れたため、転送を中止しました。もう一度転送してください。';
      expect(run.live).toBe(late);
      await expect(run.page.getByRole('alertdialog')).toContainText(late);
      expect(decode(run.looks).closed).toBe(false);
      expect(run.device.fullScreen).toEqual([true]);
      expect(run.device.released).toBe(1);
    } finally { await run.close(); }
  });
});

// The notice, a transfer aborted, and a device that allows neither full screen
// nor a wake lock: the transfer runs all the same and says so.
test('the notice, the abort button, and a device without full screen or wake lock', async ({ page }) => {
  await page.addInitScript(() => {
    Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: undefined });
    Element.prototype.requestFullscreen = () => Promise.reject(new TypeError('not allowed'));
  });
  await openEditor(page);
  await openWorkedExample(page);
  await page.getByRole('menuitem', { name: '実行 (R)' }).click();
  await page.getByRole('menuitem', { name: 'メニュー転送 (T)' }).click();
  const notice = page.getByRole('dialog', { name: 'メニュー転送' });
  await expect(notice).toContainText('メニューの転送方法');
  await expect(notice.getByRole('listitem')).toHaveText([
    '1. 部屋をできるだけ暗くしてください。',
    '2. ロボットの電源が入っている場合は切り、5秒以上待ってください。',
    '3. ロボットの電源を入れ、ビープ音が終わるまで待ってください。',
    '4. 「OK」をクリックすると転送が始まります。',
  ]);
  await expect(notice).toContainText('ロボットの光センサーを「メニュー転送位置」の 2 つの円に合わせて置いてください');
  await expect(notice).toContainText('転送時間: 約 15 秒');
  await notice.getByRole('button', { name: 'キャンセル' }).click();
  await expect(page.locator('html')).toHaveAttribute('data-transfer', 'idle');
  await expect(page.locator('dialog.transfer-overlay')).not.toHaveAttribute('open');

  await page.keyboard.press('F5');
  await page.getByRole('dialog', { name: 'メニュー転送' }).getByRole('button', { name: 'OK' }).click();
  const overlay = page.getByRole('dialog', { name: '転送中' });
  await expect(overlay.getByRole('alert')).toContainText('全画面表示にできません');
  await expect(overlay.getByRole('alert')).toContainText('表示を点けたままにできません');
  await expect(page.locator('html')).toHaveAttribute('data-transfer', 'playing');
  await overlay.getByRole('button', { name: '転送中止' }).click();
  await expect(page.locator('html')).toHaveAttribute('data-transfer', 'idle');
  await expect(page.locator('[role=status][aria-live]').first()).toHaveText('転送を中止しました');
});

test('full screen and the wake lock while it runs; Escape aborts', async ({ page }) => {
  await page.addInitScript(recordDevice, false);
  await openEditor(page);
  await openWorkedExample(page);
  await page.keyboard.press('F5');
  await page.getByRole('dialog', { name: 'メニュー転送' }).getByRole('button', { name: 'OK' }).click();
  await expect(page.locator('html')).toHaveAttribute('data-transfer', 'playing');
  expect(await page.evaluate(() => document.fullscreenElement?.tagName)).toBe('HTML');
  await expect(page.getByRole('dialog', { name: '転送中' }).getByRole('alert')).toHaveText('');
  await page.keyboard.press('Escape');
  await expect(page.locator('html')).toHaveAttribute('data-transfer', 'idle');
  await expect(page.locator('[role=status][aria-live]').first()).toHaveText('転送を中止しました');
  await expect.poll(() => page.evaluate(() => document.fullscreenElement)).toBeNull();
  const device = await page.evaluate(() => (window as unknown as { device: Run['device'] }).device);
  expect(device.wakeLocks).toEqual(['screen']);
  expect(device.released).toBe(1);
  expect(device.fullScreen).toEqual([true, false]);
});

test('the transfer position moves the pictures and the patches, and is kept across a reload', async ({ page }) => {
  await openEditor(page);
  const bar = page.getByRole('slider', { name: '転送位置' });
  await expect(bar).toHaveAttribute('title', 'ロボットのセンサーの間隔に合わせて、2 つの点滅位置の間隔を調節します');
  await bar.focus();
  for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowRight');
  await expect(bar).toHaveAttribute('aria-valuetext', /^画像の間隔 5 \/ 100。/);
  await page.reload();
  await expect(page.locator('html')).toHaveAttribute('data-ready', 'true');
  await expect(bar).toHaveValue('5');
  // 120 - p and 220 + p: the sensors' spacing grows by twice the position.
  const tops = await page.locator('.transfer-target').evaluateAll((imgs) => imgs.map((i) => (i as HTMLElement).style.top));
  expect(tops.sort()).toEqual(['115px', '225px']);
  await openWorkedExample(page);
  await page.keyboard.press('Control+t');
  await page.getByRole('dialog', { name: 'メニュー転送' }).getByRole('button', { name: 'OK' }).click();
  await expect(page.locator('html')).toHaveAttribute('data-transfer', 'playing');
  const patches = await page.locator('.transfer-patch').evaluateAll((ps) =>
    ps.map((p) => [(p as HTMLElement).dataset.patch, p.getBoundingClientRect().top, p.getBoundingClientRect().width, p.getBoundingClientRect().height]));
  // In CSS pixels, whatever the scale of the editor: the patch panel lies at (6, 4).
  expect(patches).toEqual([['clock', 4 + 115, 110, 109], ['data', 4 + 225, 110, 109]]);
  await page.getByRole('button', { name: '転送中止' }).click();
  await expect(page.locator('html')).toHaveAttribute('data-transfer', 'idle');
});
