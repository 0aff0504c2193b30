// The simulation window in the browser: the worked example run on the oval
// ends where kerumina-cli simulate ends it; a track picture decoded by the
// browser drives the car as the core reads it.
import { expect, test, type Page } from '@playwright/test';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { cases, openEditor, workedExample } from './editor';

async function openProgram(page: Page, bytes: Buffer) {
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('menuitem', { name: 'ファイル (F)' }).click();
  await page.getByRole('menuitem', { name: '開く (O)' }).click();
  await (await chooser).setFiles({ name: 'program.dat', mimeType: 'application/octet-stream', buffer: bytes });
  await expect(page).toHaveTitle('program.dat - ケルミナ');
}

async function openSimulation(page: Page) {
  await page.getByRole('menuitem', { name: '実行 (R)' }).click();
  await page.getByRole('menuitem', { name: 'シミュレーション (S)' }).click();
  const dialog = page.getByRole('dialog', { name: 'シミュレーション' });
  await expect(dialog).toBeVisible();
  return dialog;
}

/** The core's ticks, as many as asked, whatever the clock says. */
async function advanceTicks(page: Page, ticks: number) {
  await page.locator('dialog.simulation').evaluate((d, n) => (d as unknown as { advanceTicks(n: number): void }).advanceTicks(n), ticks);
}

// The CLI's run for the default 120 s: its last line is the final pose.
const cliRun = readFileSync(join(cases, 'worked-example', 'simulate.txt'), 'utf8').trim().split('\n');
const [cliSeconds, cliX, cliY, cliHeading, cliEnd] = cliRun[cliRun.length - 1].split(' ');

test('the worked example ends on the oval where kerumina-cli simulate ends it', async ({ page }) => {
  await openEditor(page);
  await openProgram(page, workedExample);
  const dialog = await openSimulation(page);
  await expect(dialog.getByRole('combobox')).toHaveValue('0'); // the oval
  const status = dialog.locator('output');
  await expect(status).toHaveText('停止中  0.00 秒  x 600.0  y 650.0  向き 0.0°');

  // The listing's rows under each menu's heading; ステップ selects the entry that starts.
  await expect(dialog.getByRole('listbox').getByRole('option')).toHaveCount(5);
  await dialog.getByRole('button', { name: 'ステップ' }).click();
  await dialog.getByRole('button', { name: 'ステップ' }).click();
  const selected = dialog.getByRole('listbox').getByRole('option', { selected: true });
  await expect(selected).toHaveCount(1);
  await expect(selected).toContainText('02.');
  await expect(selected).toContainText('前進');
  await expect(status).toHaveText(/^停止中  0\.20 秒/);

  // From the start again, then the CLI's 120 s in ticks: the same end, the same pose.
  await dialog.getByRole('button', { name: 'リセット' }).click();
  await expect(dialog.getByRole('listbox').getByRole('option', { selected: true })).toHaveCount(0);
  await advanceTicks(page, 120 * 100);
  expect(cliEnd).toBe('end');
  await expect(status).toHaveText(`終了  ${cliSeconds} 秒  x ${cliX}  y ${cliY}  向き ${cliHeading}°`);
  await expect(dialog.getByRole('listbox').getByRole('option', { selected: true })).toHaveCount(0);

  await dialog.getByRole('button', { name: '閉じる' }).click();
  await expect(dialog).toHaveCount(0);
  await expect(page).toHaveTitle('program.dat - ケルミナ'); // the program is as it was
});

test('実行 runs on the display\'s frames and 一時停止 holds the car', async ({ page }) => {
  await openEditor(page);
  await openProgram(page, workedExample);
  const dialog = await openSimulation(page);
  const status = dialog.locator('output');
  await dialog.getByRole('radio', { name: '×4' }).check();
  await dialog.getByRole('button', { name: '実行' }).click();
  await expect(status).toHaveText(/^実行中  ([1-9]|0\.[3-9])/);
  await dialog.getByRole('button', { name: '一時停止' }).click();
  await expect(status).toHaveText(/^停止中/);
  const held = await status.textContent();
  await page.waitForTimeout(100);
  await expect(status).toHaveText(held!);
});

test('a track picture is decoded by the browser and read by the core: red is wall', async ({ page }) => {
  await openEditor(page);
  await openProgram(page, workedExample);
  const dialog = await openSimulation(page);
  // The picture made in the page: 1000 x 400 mm, transparent, a wall 40 mm wide from x = 620.
  const png = await page.evaluate(async () => {
    const canvas = new OffscreenCanvas(1000, 400);
    const g = canvas.getContext('2d')!;
    g.fillStyle = '#f00';
    g.fillRect(620, 0, 40, 400);
    const blob = await canvas.convertToBlob({ type: 'image/png' });
    return [...new Uint8Array(await blob.arrayBuffer())];
  });
  const chooser = page.waitForEvent('filechooser');
  await dialog.getByRole('combobox').selectOption({ label: 'PNG を開く…' });
  await (await chooser).setFiles({ name: 'wall.png', mimeType: 'image/png', buffer: Buffer.from(png) });
  const status = dialog.locator('output');
  await expect(status).toHaveText('停止中  0.00 秒  x 500.0  y 200.0  向き 0.0°');
  await expect(dialog.getByRole('combobox')).toHaveValue('3');
  // The floor as the core read it, on the canvas: transparent is white floor, red a wall.
  const shown = await dialog.locator('canvas').evaluate((c: HTMLCanvasElement) => {
    const s = Math.min(c.width / 1000, c.height / 400);
    const g = c.getContext('2d')!;
    return [[300, 300], [640, 300]].map(([x, y]) => [...g.getImageData(Math.round(x * s), Math.round(y * s), 1, 1).data]);
  });
  expect(shown).toEqual([[255, 255, 255, 255], [200, 40, 40, 255]]);
  // The car starts in the middle, its front 60 mm ahead at x = 560. Sensor reference 0.2 s,
  // forward 1.0 s would take it 100 mm on; the wall stops its front short of x = 620.
  await advanceTicks(page, 120);
  const x = Number((await status.textContent())!.match(/x (\S+)/)![1]);
  expect(x).toBeGreaterThan(550);
  expect(x).toBeLessThan(560);
});

// The car is dragged, or turned with the wheel, to its start before a run, and only then.
test('the car is placed by dragging and turned by the wheel before a run only', async ({ page }) => {
  await openEditor(page);
  await openProgram(page, workedExample);
  const dialog = await openSimulation(page);
  const status = dialog.locator('output');
  const box = (await dialog.locator('canvas').boundingBox())!;
  const s = Math.min(box.width / 1200, box.height / 800); // the oval's floor, 1200 x 800 mm
  const at = (x: number, y: number) => [box.x + x * s, box.y + y * s] as const;
  const pose = async () => (await status.textContent())!.match(/x (\S+) {2}y (\S+) {2}向き (\S+)°/)!.slice(1).map(Number);

  await page.mouse.move(...at(600, 650));
  await page.mouse.down();
  await page.mouse.move(...at(650, 625), { steps: 3 });
  await page.mouse.move(...at(700, 600), { steps: 3 });
  await page.mouse.up();
  const [x, y] = await pose();
  expect(Math.abs(x - 700)).toBeLessThan(2); // the pointer lands on whole device pixels
  expect(Math.abs(y - 600)).toBeLessThan(2);
  await page.mouse.move(...at(x, y));
  await page.mouse.wheel(0, -100);
  await expect(status).toHaveText(/向き 5\.0°$/);

  // Once the run has begun the car stays where the run put it.
  await dialog.getByRole('button', { name: 'ステップ' }).click();
  await dialog.getByRole('button', { name: 'ステップ' }).click();
  const running = await status.textContent();
  await page.mouse.move(...at(x, y));
  await page.mouse.down();
  await page.mouse.move(...at(x + 80, y), { steps: 3 });
  await page.mouse.up();
  await page.mouse.wheel(0, -100);
  await expect(status).toHaveText(running!);
  // リセット puts it back where it was placed.
  await dialog.getByRole('button', { name: 'リセット' }).click();
  expect(await pose()).toEqual([x, y, 5]);
});
