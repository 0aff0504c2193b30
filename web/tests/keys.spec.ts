// The core's key table on the page: the menus' shortcuts as they are named,
// the tab lists' keys, and the keys a cell takes while an item is carried.
import { expect, test } from '@playwright/test';
import { cell, item, openEditor, paletteTab } from './editor';

test('menu entries name the core\'s shortcuts, and the shortcuts run them', async ({ page }) => {
  await openEditor(page);
  const entry = (name: string) => page.getByRole('menuitem', { name, includeHidden: true });
  await expect(entry('新規作成 (N)')).toHaveAttribute('aria-keyshortcuts', 'Control+N');
  await expect(entry('名前を付けて保存 (S)')).toHaveAttribute('aria-keyshortcuts', 'Control+Shift+S');
  await expect(entry('やり直し (R)')).toHaveAttribute('aria-keyshortcuts', 'Control+Y Control+Shift+Z');
  await expect(entry('メニュー初期化 (P)')).not.toHaveAttribute('aria-keyshortcuts', /./);
  await item(page, '前進').focus();
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter'); // dropped in the first action cell
  await expect(cell(page, 'メニュー ステップ 1 動作:')).toHaveAccessibleName('メニュー ステップ 1 動作: 前進');
  await page.keyboard.press('Control+Z');
  await expect(cell(page, 'メニュー ステップ 1 動作:')).toHaveAccessibleName('メニュー ステップ 1 動作: 空き');
  await page.keyboard.press('Control+Shift+Z');
  await expect(cell(page, 'メニュー ステップ 1 動作:')).toHaveAccessibleName('メニュー ステップ 1 動作: 前進');
});

test('a focused tab list goes along its tabs by the arrows, Home and End', async ({ page }) => {
  await openEditor(page);
  const menuTabs = page.getByRole('tablist', { name: 'メニューのタブ' });
  await paletteTab(page, '基本動作').focus();
  await page.keyboard.press('ArrowDown');
  await expect(paletteTab(page, '応用動作')).toHaveAttribute('aria-selected', 'true');
  await expect(paletteTab(page, '応用動作')).toBeFocused();
  await page.keyboard.press('ArrowDown'); // wrapping
  await expect(paletteTab(page, '基本動作')).toHaveAttribute('aria-selected', 'true');
  await menuTabs.getByRole('tab', { name: 'メニュー', exact: true }).focus();
  await page.keyboard.press('End');
  await expect(menuTabs.getByRole('tab', { name: 'サブメニュー２' })).toHaveAttribute('aria-selected', 'true');
  await page.keyboard.press('Home');
  await expect(menuTabs.getByRole('tab', { name: 'メニュー', exact: true })).toHaveAttribute('aria-selected', 'true');
});

test('while an item is carried a cell takes only the moves, the drop and Escape', async ({ page }) => {
  await openEditor(page);
  await item(page, '前進').focus();
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
  await item(page, '右折').focus();
  await page.keyboard.press('Enter'); // carrying 右折, on the first action cell that holds 前進
  await expect(page.locator(':focus')).toHaveAccessibleName('メニュー ステップ 1 動作: 前進');
  await page.keyboard.press('Delete');
  await expect(cell(page, 'メニュー ステップ 1 動作:')).toHaveAccessibleName('メニュー ステップ 1 動作: 前進');
  await page.keyboard.press('Escape');
  await expect(item(page, '右折')).toBeFocused();
  await cell(page, 'メニュー ステップ 1 動作:').focus();
  await page.keyboard.press('Delete'); // nothing carried: Delete clears
  await expect(cell(page, 'メニュー ステップ 1 動作:')).toHaveAccessibleName('メニュー ステップ 1 動作: 空き');
});

test('the about message is the core\'s', async ({ page }) => {
  await openEditor(page);
  await page.getByRole('menuitem', { name: 'ヘルプ (H)' }).click();
  await page.getByRole('menuitem', { name: 'バージョン情報 (A)' }).click();
  await expect(page.getByRole('alertdialog')).toContainText(/^ケルミナ.*ケルミナ \d+\.\d+ \(ブラウザ版\)OK$/);
});
