// Files in the browser: the CLI's fixtures and hostile files opened with the
// CLI's verdicts, Save As after Open, Undo/Redo, the crash copy after a reload.
import { expect, test, type Page } from '@playwright/test';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import {
  cases, cell, dragPath, item, listing, openEditor, saveAs, workedExample, workedExampleDrops, workedExampleSaved,
} from './editor';

/** The page's crash copy writes are done: a reload or a closed tab cannot cut one short. */
async function copySettled(page: Page) {
  await expect(page.locator('html')).toHaveAttribute('data-copy-settled', 'true');
}

async function openFile(page: Page, name: string, bytes: Buffer) {
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('menuitem', { name: 'ファイル (F)' }).click();
  await page.getByRole('menuitem', { name: '開く (O)' }).click();
  await (await chooser).setFiles({ name, mimeType: 'application/octet-stream', buffer: bytes });
}

for (const name of readdirSync(cases)) {
  test(`the CLI's fixture ${name} opens with the CLI's verdict`, async ({ page }) => {
    await openEditor(page);
    const folder = join(cases, name);
    await openFile(page, 'program.dat', readFileSync(join(folder, 'program.dat')));
    await expect(page).toHaveTitle('program.dat - ケルミナ');
    if (existsSync(join(folder, 'list.txt'))) expect(await listing(page)).toBe(readFileSync(join(folder, 'list.txt'), 'utf8'));
    const findings = readFileSync(join(folder, 'check.txt'), 'utf8').split('\n').filter((l) => l).map((l) => l.replace('@FILE@: ', ''));
    if (findings.length) await expect(page.getByRole('status')).toHaveText(findings.join('\n'));
  });
}

const hostile: [string, Buffer, string][] = [
  ['an empty file', Buffer.alloc(0), 'このエディターのプログラム ファイルではありません。'],
  ['a picture', Buffer.from('\x89PNG\r\n\x1a\n' + 'x'.repeat(800), 'latin1'), 'このエディターのプログラム ファイルではありません。'],
  ['a file cut short', workedExample.subarray(0, 700), 'ファイルが途中で切れています。'],
];
for (const [what, bytes, verdict] of hostile) {
  test(`${what} is refused as the CLI refuses it, and nothing changes`, async ({ page }) => {
    await openEditor(page);
    await openFile(page, 'hostile.dat', bytes);
    const dialog = page.getByRole('alertdialog', { name: 'エラー' });
    await expect(dialog).toHaveText(new RegExp(`「hostile\\.dat」を開けません: ${verdict}`));
    await dialog.getByRole('button', { name: 'OK' }).click();
    await expect(page).toHaveTitle('ケルミナ');
  });
}

test('a file opened and saved again keeps its program, in the bytes the desktop writes', async ({ page }) => {
  await openEditor(page);
  await openFile(page, 'program.dat', workedExample);
  const saved = await saveAs(page, 'program.dat');
  expect(saved.toString('hex')).toBe(workedExampleSaved.toString('hex'));
});

async function drop(page: Page, index: number) {
  const d = workedExampleDrops[index];
  const { from, start, to } = await dragPath(page, d);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(start.x, start.y, { steps: 2 });
  await page.mouse.move(to.x, to.y, { steps: 5 });
  await page.mouse.up();
}

test('Undo and Redo, and the title tells the change', async ({ page }) => {
  await openEditor(page);
  await expect(page).toHaveTitle('ケルミナ');
  await drop(page, 1); // forward into Step 2
  await expect(cell(page, 'メニュー ステップ 2 動作:')).toHaveAccessibleName('メニュー ステップ 2 動作: 前進');
  await expect(page).toHaveTitle('*ケルミナ');
  await page.keyboard.press('Control+Z');
  await expect(cell(page, 'メニュー ステップ 2 動作:')).toHaveAccessibleName('メニュー ステップ 2 動作: 空き');
  await expect(page).toHaveTitle('ケルミナ');
  await page.getByRole('menuitem', { name: '編集 (E)' }).click();
  await page.getByRole('menuitem', { name: 'やり直し (R)' }).click();
  await expect(cell(page, 'メニュー ステップ 2 動作:')).toHaveAccessibleName('メニュー ステップ 2 動作: 前進');
  await page.keyboard.press('Control+Y');
  await expect(page.getByRole('status')).toHaveText('やり直す操作はありません');
});

test('replacing a changed program asks as the desktop does: キャンセル keeps it, はい saves it first', async ({ page }) => {
  await openEditor(page);
  await drop(page, 1); // forward into Step 2
  const replace = async () => {
    await page.getByRole('menuitem', { name: 'ファイル (F)' }).click();
    await page.getByRole('menuitem', { name: '新規作成 (N)' }).click();
    return page.getByRole('alertdialog', { name: '確認' });
  };
  await (await replace()).getByRole('button', { name: 'キャンセル' }).click();
  await expect(page).toHaveTitle('*ケルミナ');
  await expect(cell(page, 'メニュー ステップ 2 動作:')).toHaveAccessibleName('メニュー ステップ 2 動作: 前進');
  const download = page.waitForEvent('download');
  await (await replace()).getByRole('button', { name: 'はい (Y)' }).click();
  expect((await download).suggestedFilename()).toBe('NAME.dat');
  await expect(page).toHaveTitle('ケルミナ');
  await expect(cell(page, 'メニュー ステップ 2 動作:')).toHaveAccessibleName('メニュー ステップ 2 動作: 空き');
});

test('a refused drop says why', async ({ page }) => {
  await openEditor(page);
  // A repeat marker where no repeat can end: tap the item, tap the first marker cell.
  await page.getByRole('tab', { name: '応用動作' }).click();
  await item(page, 'リピート 005 回').click();
  await cell(page, 'メニュー ステップ 1 の前:').click();
  await expect(page.getByRole('status')).toHaveText('ここには置けません');
});

test('the crash copy is offered after a reload and restores the program', async ({ page }) => {
  await openEditor(page);
  await drop(page, 1);
  await expect(page).toHaveTitle('*ケルミナ');
  await copySettled(page); // the copy is written at once; a reload must not cut it short
  await page.reload();
  const ask = page.getByRole('alertdialog');
  await expect(ask).toContainText('保存されずに終了したプログラムがあります。復元しますか？');
  await ask.getByRole('button', { name: 'はい (Y)' }).click();
  await expect(page.locator('html')).toHaveAttribute('data-ready', 'true');
  await expect(cell(page, 'メニュー ステップ 2 動作:')).toHaveAccessibleName('メニュー ステップ 2 動作: 前進');
  await expect(page).toHaveTitle('*ケルミナ');
  // Answered once: the next load asks nothing.
  await page.getByRole('menuitem', { name: 'ファイル (F)' }).click();
  await page.getByRole('menuitem', { name: '新規作成 (N)' }).click();
  const discard = page.getByRole('alertdialog', { name: '確認' });
  await expect(discard).toContainText('プログラムが変更されています。保存しますか？');
  await discard.getByRole('button', { name: 'いいえ (N)' }).click();
  await expect(page).toHaveTitle('ケルミナ');
  await copySettled(page); // the copy's removal too
  await page.reload();
  await expect(page.locator('html')).toHaveAttribute('data-ready', 'true');
  await expect(page.getByRole('alertdialog')).toHaveCount(0);
});

test('two tabs keep two crash copies, and a tab still open is not offered', async ({ context }) => {
  const first = await context.newPage();
  const second = await context.newPage();
  for (const page of [first, second]) await openEditor(page);
  await drop(first, 1); // forward into Step 2
  await drop(second, 5); // stop into Step 4
  await expect(first).toHaveTitle('*ケルミナ');
  await expect(second).toHaveTitle('*ケルミナ');
  for (const page of [first, second]) await copySettled(page);
  // A third tab while both are open: nothing to restore.
  const third = await context.newPage();
  await openEditor(third);
  await expect(third.getByRole('alertdialog')).toHaveCount(0);
  // Both closed without saving: both copies are offered, the newest first.
  await first.close();
  await second.close();
  await third.reload();
  const ask = third.getByRole('alertdialog');
  await expect(ask).toContainText('保存されずに終了したプログラムがあります。復元しますか？');
  await ask.getByRole('button', { name: 'いいえ (N)' }).click();
  await expect(third.getByRole('alertdialog')).toContainText('復元しますか？');
  await third.getByRole('alertdialog').getByRole('button', { name: 'はい (Y)' }).click();
  await expect(third.locator('html')).toHaveAttribute('data-ready', 'true');
  await expect(cell(third, 'メニュー ステップ 2 動作:')).toHaveAccessibleName('メニュー ステップ 2 動作: 前進');
  await expect(cell(third, 'メニュー ステップ 4 動作:')).toHaveAccessibleName('メニュー ステップ 4 動作: 空き');
});
