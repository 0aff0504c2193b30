// The value dialogs and the grid's context menu, by keys and by the pointer.
import { expect, test } from '@playwright/test';
import { cell, item, listing, openEditor } from './editor';

test('F2 on a time item opens its value dialog; the digits keep to the limits', async ({ page }) => {
  await openEditor(page);
  await item(page, '時間① 1.0 秒').focus();
  await page.keyboard.press('F2');
  const dialog = page.getByRole('dialog');
  await expect(page.getByRole('button', { name: '10 秒の位 +' })).toBeFocused();
  // Units up five times: 1.0 → 1.5.
  await page.getByRole('button', { name: '0.1 秒の位 +' }).focus();
  for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Enter');
  await expect(dialog).toHaveCount(0);
  await expect(item(page, '時間① 1.5 秒')).toBeVisible();
  await expect(item(page, '時間① 1.5 秒')).toContainText('1.5');
  await item(page, '時間① 1.5 秒').dblclick();
  // The seconds down twice: 1.5 → 0.5, then no lower than the minimum 0.5.
  const minus = page.getByRole('button', { name: '1 秒の位 \u2212', exact: true });
  await minus.click();
  await minus.click();
  await expect(page.getByRole('dialog').getByRole('status')).toHaveText('0.5 秒');
  await page.getByRole('button', { name: 'キャンセル' }).click();
  await expect(item(page, '時間① 1.5 秒')).toBeVisible(); // cancelled: unchanged
  // A cancelled dialog leaves no step in the history: one Undo brings 1.0 back.
  await page.keyboard.press('Control+Z');
  await expect(item(page, '時間① 1.0 秒')).toBeVisible();
});

test('the context menu clears a cell and deletes and inserts Steps', async ({ page }) => {
  await openEditor(page);
  await page.getByRole('button', { name: '前進', exact: true }).click();
  await cell(page, 'メニュー ステップ 1 動作:').click();
  await page.getByRole('button', { name: '停止', exact: true }).click();
  await cell(page, 'メニュー ステップ 2 動作:').click();
  await cell(page, 'メニュー ステップ 1 動作:').click({ button: 'right' });
  await page.getByRole('menuitem', { name: '１行削除 (Y)' }).click();
  await expect(cell(page, 'メニュー ステップ 1 動作:')).toHaveAccessibleName('メニュー ステップ 1 動作: 停止');
  await cell(page, 'メニュー ステップ 1 動作:').focus();
  await page.keyboard.press('Shift+F10');
  await page.getByRole('menuitem', { name: '１行挿入 (Z)' }).click();
  await expect(cell(page, 'メニュー ステップ 2 動作:')).toHaveAccessibleName('メニュー ステップ 2 動作: 停止');
  await cell(page, 'メニュー ステップ 2 動作:').click({ button: 'right' });
  await expect(page.getByRole('menuitem', { name: '消去 (X)' })).toBeEnabled();
  await page.getByRole('menuitem', { name: '消去 (X)' }).click();
  await expect(cell(page, 'メニュー ステップ 2 動作:')).toHaveAccessibleName('メニュー ステップ 2 動作: 空き');
  expect(await listing(page)).not.toContain('停止');
});
