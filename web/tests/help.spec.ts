// 使い方: the desktop's usage page, opened by F1 and by the ヘルプ menu.
import { expect, test } from '@playwright/test';
import { join } from 'node:path';
import { openEditor, root } from './editor';

const artefacts = process.env.KERUMINA_ARTEFACTS ?? join(root, 'build', 'web-test-results');

test('F1 and ヘルプ › 使い方 show the usage page with its headings and pictures', async ({ page }) => {
  await openEditor(page);
  for (const open of [
    () => page.keyboard.press('F1'),
    async () => {
      await page.getByRole('menuitem', { name: 'ヘルプ (H)' }).click();
      const entry = page.getByRole('menuitem', { name: '使い方 (U)' });
      await expect(entry).toHaveAttribute('aria-keyshortcuts', 'F1');
      await entry.click();
    },
  ]) {
    await open();
    const dialog = page.getByRole('dialog', { name: '使い方' });
    await expect(dialog).toBeVisible();
    const usage = dialog.frameLocator('iframe');
    await expect(usage.getByRole('heading', { level: 1 })).toHaveText('ケルミナの使い方');
    await expect(usage.getByRole('heading', { name: 'ロボットに送る' })).toBeVisible();
    const pictures = usage.locator('img');
    await expect(pictures).not.toHaveCount(0);
    await expect.poll(() => pictures.evaluateAll((imgs) => imgs.filter((i) => !(i as HTMLImageElement).complete ||
      (i as HTMLImageElement).naturalWidth === 0).map((i) => i.getAttribute('src')))).toEqual([]);
    await page.screenshot({ path: join(artefacts, 'usage.png') });
    await dialog.getByRole('button', { name: '閉じる' }).click();
    await expect(dialog).toHaveCount(0);
  }
});
