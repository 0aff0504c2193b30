// The recent files in the ファイル menu: newest first, each once, kept over a
// reload; reopened through their file handles where the browser gives them,
// asked for again where it gives names only.
import { expect, test, type Page } from '@playwright/test';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { cases, cell, openEditor, saveAs, workedExample } from './editor';

const emptyProgram = readFileSync(join(cases, 'empty', 'program.dat'));

async function fileMenu(page: Page) {
  await page.getByRole('menuitem', { name: 'ファイル (F)' }).click();
  return page.getByRole('group', { name: '最近使ったファイル (R)' });
}

async function recentNames(page: Page): Promise<string[]> {
  const group = await fileMenu(page);
  const names = await group.getByRole('menuitem').allTextContents();
  await page.keyboard.press('Escape');
  return names;
}

/** The names the page has stored: a reload right after an open must not outrun IndexedDB. */
async function storedNames(page: Page): Promise<string[]> {
  return page.evaluate(() => new Promise<string[]>((resolve) => {
    const request = indexedDB.open('kerumina');
    request.onsuccess = () => {
      const d = request.result;
      if (!d.objectStoreNames.contains('recent')) { d.close(); resolve([]); return; }
      const get = d.transaction('recent').objectStore('recent').get('list');
      get.onsuccess = () => { d.close(); resolve(((get.result ?? []) as { name: string }[]).map((e) => e.name)); };
    };
  }));
}

async function openByInput(page: Page, name: string, bytes: Buffer) {
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('menuitem', { name: 'ファイル (F)' }).click();
  await page.getByRole('menuitem', { name: '開く (O)' }).click();
  await (await chooser).setFiles({ name, mimeType: 'application/octet-stream', buffer: bytes });
}

test('names only: the list follows opens and saves, survives a reload, and asks for the file again', async ({ page }) => {
  await openEditor(page);
  expect(await recentNames(page)).toEqual([]);
  await openByInput(page, 'program.dat', workedExample);
  await expect(page).toHaveTitle('program.dat - ケルミナ');
  await openByInput(page, 'empty.dat', emptyProgram);
  await openByInput(page, 'program.dat', workedExample); // again: to the front, once
  expect(await recentNames(page)).toEqual(['1 program.dat', '2 empty.dat', '一覧を消去 (C)']);
  await saveAs(page, 'program.dat');
  await expect.poll(() => storedNames(page)).toEqual(['program.dat', 'empty.dat']);
  await page.reload();
  await expect(page.locator('html')).toHaveAttribute('data-ready', 'true');
  expect(await recentNames(page)).toEqual(['1 program.dat', '2 empty.dat', '一覧を消去 (C)']);

  // Without a handle the entry asks for the file.
  const chooser = page.waitForEvent('filechooser');
  await (await fileMenu(page)).getByRole('menuitem', { name: '2 empty.dat' }).click();
  await (await chooser).setFiles({ name: 'empty.dat', mimeType: 'application/octet-stream', buffer: emptyProgram });
  await expect(page).toHaveTitle('empty.dat - ケルミナ');
  expect((await recentNames(page)).slice(0, 2)).toEqual(['1 empty.dat', '2 program.dat']);

  await (await fileMenu(page)).getByRole('menuitem', { name: '一覧を消去 (C)' }).click();
  expect(await recentNames(page)).toEqual([]);
});

// Files of the origin's private file system stand in for files the user
// picked: their handles are real FileSystemFileHandles, kept in IndexedDB.
test('with file handles: an entry reopens its file after a reload, and a file gone leaves the list', async ({ page }) => {
  await page.addInitScript(() => {
    Object.assign(window, {
      showOpenFilePicker: async () => {
        const folder = await navigator.storage.getDirectory();
        return [await folder.getFileHandle('robot.dat')];
      },
    });
  });
  await page.goto('./');
  await expect(page.locator('html')).toHaveAttribute('data-ready', 'true');
  await page.evaluate(async (bytes) => {
    const folder = await navigator.storage.getDirectory();
    const w = await (await folder.getFileHandle('robot.dat', { create: true })).createWritable();
    await w.write(new Uint8Array(bytes));
    await w.close();
  }, [...workedExample]);
  await page.getByRole('menuitem', { name: 'ファイル (F)' }).click();
  await page.getByRole('menuitem', { name: '開く (O)' }).click();
  await expect(page).toHaveTitle('robot.dat - ケルミナ');
  await expect.poll(() => storedNames(page)).toEqual(['robot.dat']);

  await page.reload();
  await expect(page.locator('html')).toHaveAttribute('data-ready', 'true');
  await expect(page).toHaveTitle('ケルミナ');
  await (await fileMenu(page)).getByRole('menuitem', { name: '1 robot.dat' }).click();
  await expect(page).toHaveTitle('robot.dat - ケルミナ');
  await expect(cell(page, 'メニュー ステップ 2 動作:')).toHaveAccessibleName('メニュー ステップ 2 動作: 前進');

  await page.evaluate(async () => (await navigator.storage.getDirectory()).removeEntry('robot.dat'));
  await page.getByRole('menuitem', { name: 'ファイル (F)' }).click();
  await page.getByRole('menuitem', { name: '新規作成 (N)' }).click();
  await (await fileMenu(page)).getByRole('menuitem', { name: '1 robot.dat' }).click();
  const error = page.getByRole('alertdialog', { name: 'エラー' });
  await expect(error).toContainText('「robot.dat」が見つかりません。');
  await error.getByRole('button', { name: 'OK' }).click();
  expect(await recentNames(page)).toEqual([]);
});
