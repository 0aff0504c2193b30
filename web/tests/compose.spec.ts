// The worked example composed by mouse drags, by touch, by tap-tap and by
// keys alone: each time the listing equals kerumina-cli's and the saved file
// equals byte for byte what the desktop saves for the same program.
import { expect, test, type Page } from '@playwright/test';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { cell, composeByMouse, dragPath, expectWorkedExample, item, openEditor, root, showPage, workedExampleDrops } from './editor';

test('mouse drags compose the worked example', async ({ page }) => {
  await openEditor(page);
  // The red frame shows where each item goes.
  await composeByMouse(page, () => expect(page.locator('.target:visible')).toHaveCount(1));
  await expectWorkedExample(page);
  mkdirSync(join(root, 'build', 'web-screenshots'), { recursive: true });
  await page.screenshot({ path: join(root, 'build', 'web-screenshots', 'worked-example-1280x720.png') });
});

test.describe('on a touch screen', () => {
  test.use({ hasTouch: true, isMobile: false });

  type Point = { x: number; y: number };
  async function touchDrag(page: Page, from: Point, start: Point, to: Point) {
    const cdp = await page.context().newCDPSession(page);
    const touch = (type: string, p: { x: number; y: number }) =>
      cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y }] });
    await touch('touchStart', from);
    await touch('touchMove', start);
    for (let i = 1; i <= 10; ++i)
      await touch('touchMove', { x: start.x + ((to.x - start.x) * i) / 10, y: start.y + ((to.y - start.y) * i) / 10 });
    await touch('touchEnd', to);
    await cdp.detach();
  }

  test('touch drags compose the worked example and do not scroll the page', async ({ page }) => {
    await openEditor(page);
    for (const drop of workedExampleDrops) {
      await showPage(page, drop.page);
      const { from, start, to } = await dragPath(page, drop);
      await touchDrag(page, from, start, to);
    }
    expect(await page.evaluate(() => [scrollX, scrollY])).toEqual([0, 0]);
    await showPage(page, '基本動作');
    await expectWorkedExample(page);
  });

  test('tap an item, tap a cell: the worked example', async ({ page }) => {
    await openEditor(page);
    for (const drop of workedExampleDrops) {
      await showPage(page, drop.page);
      await item(page, drop.item).tap();
      await cell(page, drop.cell).tap();
    }
    await showPage(page, '基本動作');
    await expectWorkedExample(page);
  });
});

test('keys alone compose the worked example', async ({ page }) => {
  await openEditor(page);
  const focusedName = () => page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? '');
  // Tab reaches the palette: its focused item.
  for (let i = 0; i < 20 && (await focusedName()) !== '前進'; ++i) await page.keyboard.press('Tab');
  expect(await focusedName()).toBe('前進');
  for (const drop of workedExampleDrops) {
    if (drop.page === '応用動作' && !(await item(page, drop.item).isVisible())) await page.keyboard.press('Control+PageDown');
    // Walk the palette with the arrows to the item.
    await page.keyboard.press('Home');
    for (let i = 0; i < 30 && (await focusedName()) !== drop.item; ++i) await page.keyboard.press('ArrowRight');
    expect(await focusedName()).toBe(drop.item);
    await page.keyboard.press('Enter');
    // Carrying: along the row to the cell, told whether the item may go there.
    await page.keyboard.press('Home');
    for (let i = 0; i < 30 && !(await focusedName()).startsWith(drop.cell); ++i) await page.keyboard.press('ArrowRight');
    expect(await focusedName()).toMatch(new RegExp(`^${drop.cell} `));
    await expect(page.locator(':focus')).toHaveAttribute('aria-description', `${drop.item}を置けます`);
    await page.keyboard.press('Enter');
    await expect(page.getByRole('status')).toHaveText(`${drop.item}を置きました`);
  }
  await page.keyboard.press('Control+PageUp');
  await expectWorkedExample(page);
});
