// Helpers of the browser tests: the page, the worked example's drops, the CLI's fixtures.
import { expect, type Locator, type Page } from '@playwright/test';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const cases = join(root, 'tests', 'cli', 'cases');
export const workedExample = readFileSync(join(cases, 'worked-example', 'program.dat'));
export const workedListing = readFileSync(join(cases, 'worked-example', 'list.txt'), 'utf8');
// The worked example as the desktop editor saves it, composed or opened and
// saved again (tst_document makes sure): program.dat with the ValueLabels'
// places in its ValueWords, which the CLI's fixture leaves 0.
export const workedExampleSaved = readFileSync(join(cases, 'worked-example', 'saved.dat'));

export async function openEditor(page: Page, url = './') {
  // The tests take the paths every browser has: a file input and a download.
  await page.addInitScript(() => {
    Object.assign(window, { showOpenFilePicker: undefined, showSaveFilePicker: undefined });
  });
  await page.goto(url);
  await expect(page.locator('html')).toHaveAttribute('data-ready', 'true');
}

// The worked example as drops: palette item (its accessible name), page, and cell.
export interface Drop { item: string; page: '基本動作' | '応用動作'; cell: string }
export const workedExampleDrops: Drop[] = [
  { item: 'センサー基準の設定', page: '基本動作', cell: 'メニュー ステップ 1 条件:' },
  { item: '前進', page: '基本動作', cell: 'メニュー ステップ 2 動作:' },
  { item: '時間① 1.0 秒', page: '基本動作', cell: 'メニュー ステップ 2 条件:' },
  { item: '右折', page: '基本動作', cell: 'メニュー ステップ 3 動作:' },
  { item: '左側のセンサーが黒色を検出するまで', page: '基本動作', cell: 'メニュー ステップ 3 条件:' },
  { item: '停止', page: '基本動作', cell: 'メニュー ステップ 4 動作:' },
  { item: '時間② 2.0 秒', page: '基本動作', cell: 'メニュー ステップ 4 条件:' },
  { item: 'リピート開始点', page: '応用動作', cell: 'メニュー ステップ 2 の前:' },
  { item: 'リピート 005 回', page: '応用動作', cell: 'メニュー ステップ 4 の前:' },
];

export const item = (page: Page, name: string): Locator => page.getByRole('button', { name, exact: true });
/** A cell by the start of its name ("メニュー ステップ 2 動作:"), whatever it holds. */
export const cell = (page: Page, where: string): Locator =>
  page.getByRole('gridcell', { name: new RegExp(`^${where} `) });
export const paletteTab = (page: Page, name: string): Locator =>
  page.getByRole('tablist', { name: 'パレット' }).getByRole('tab', { name });

export async function showPage(page: Page, name: Drop['page']) {
  const tab = paletteTab(page, name);
  if ((await tab.getAttribute('aria-selected')) !== 'true') await tab.click();
}

/**
 * Where a drag of `drop` starts and ends: the dragged icon keeps the point
 * where the drag started (24 pixels right of the item's centre: past the 10 design units that start a drag) under the
 * pointer, so the pointer ends 24 pixels right of the cell's centre; a
 * repeat marker's small icon is centred on the pointer.
 */
export async function dragPath(page: Page, drop: Drop) {
  const from = await centre(item(page, drop.item));
  const to = await centre(cell(page, drop.cell));
  const marker = drop.item.startsWith('リピート');
  return { from, start: { x: from.x + 24, y: from.y }, to: { x: to.x + (marker ? 0 : 24), y: to.y } };
}

/**
 * The worked example composed by mouse drags, each on its palette page;
 * `held` runs while each item is held over its cell.
 */
export async function composeByMouse(page: Page, held: () => Promise<void> = async () => {}) {
  for (const drop of workedExampleDrops) {
    await showPage(page, drop.page);
    const { from, start, to } = await dragPath(page, drop);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(start.x, start.y, { steps: 2 });
    await page.mouse.move(to.x, to.y, { steps: 8 });
    await held();
    await page.mouse.up();
  }
  await showPage(page, '基本動作');
}

export async function centre(locator: Locator): Promise<{ x: number; y: number }> {
  const box = (await locator.boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

/** The listing window's text. */
export async function listing(page: Page): Promise<string> {
  await page.getByRole('menuitem', { name: '編集 (E)' }).click();
  await page.getByRole('menuitem', { name: 'テキスト表示 (Z)' }).click();
  const memo = page.getByRole('textbox', { name: 'テキスト表示' });
  const text = await memo.inputValue();
  await page.getByRole('button', { name: '閉じる' }).click();
  return text;
}

/** Save As, as a download; the bytes saved. */
export async function saveAs(page: Page, expectedName = 'NAME.dat'): Promise<Buffer> {
  const download = page.waitForEvent('download');
  await page.getByRole('menuitem', { name: 'ファイル (F)' }).click();
  await page.getByRole('menuitem', { name: '名前を付けて保存 (S)' }).click();
  const d = await download;
  expect(d.suggestedFilename()).toBe(expectedName);
  return readFileSync((await d.path())!);
}

/** The worked example composed, whatever the hands: the listing and the file. */
export async function expectWorkedExample(page: Page) {
  expect(await listing(page)).toBe(workedListing);
  const saved = await saveAs(page);
  if (process.env.KERUMINA_SAVED) writeFileSync(process.env.KERUMINA_SAVED, saved);
  expect(saved.toString('hex')).toBe(workedExampleSaved.toString('hex'));
  await expect(page).toHaveTitle('NAME.dat - ケルミナ');
  return saved;
}
