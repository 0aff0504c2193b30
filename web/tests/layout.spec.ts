// The page at a Chromebook's and an iPad's size: the design scaled as one
// factor, no horizontal scrolling, and every control named for a screen reader.
import { expect, test } from '@playwright/test';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { openEditor, root } from './editor';

const shots = join(root, 'build', 'web-screenshots');

for (const [width, height] of [[1024, 768], [2048, 1536], [768, 1024], [2732, 2048]]) {
  test(`${width} x ${height}: the whole editor fits without horizontal scrolling`, async ({ page }) => {
    await page.setViewportSize({ width, height });
    await openEditor(page);
    const sizes = await page.evaluate(() => ({
      scroll: document.documentElement.scrollWidth, inner: innerWidth,
      right: document.querySelector('.design')!.getBoundingClientRect().right,
    }));
    expect(sizes.scroll).toBeLessThanOrEqual(sizes.inner);
    expect(sizes.right).toBeLessThanOrEqual(width + 0.5);
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, `editor-${width}x${height}.png`) });
  });
}

test('every palette item, tab and cell has a name', async ({ page }) => {
  await openEditor(page);
  const snapshot = await page.locator('main').ariaSnapshot();
  for (const name of ['前進', '左折', '右折', '停止', '時間① 1.0 秒', '時間⑨ 9.0 秒', 'センサー基準の設定',
    '基本動作', '応用動作', 'メニュー', 'サブメニュー 1', 'サブメニュー２', 'メニュー ステップ 1 動作: 空き',
    'メニュー ステップ 24 条件: 空き', 'メニュー ステップ 24 の後: 空き'])
    expect(snapshot).toContain(name);
  const unnamed = await page.evaluate(() => [...document.querySelectorAll('[role=gridcell], [role=tab], .item')]
    .filter((e) => !(e.getAttribute('aria-label') || e.textContent)?.trim()).length);
  expect(unnamed).toBe(0);
  await page.getByRole('tab', { name: '応用動作' }).click();
  for (const name of ['リピート開始点', 'リピート 005 回', 'サブ１', 'サブ２', 'タッチセンサー'])
    await expect(page.getByRole('button', { name, exact: true })).toBeVisible();
});
