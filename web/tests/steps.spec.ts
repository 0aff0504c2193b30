// Whole Steps in the page: copy, cut, paste and duplicate by the core's
// shortcuts through the system clipboard, the Shift selection, a Step dragged
// by its number, a foreign clipboard refused; each undone once.
import { expect, test, type Page } from '@playwright/test';
import { cell, centre, item, listing, openEditor } from './editor';

test.use({ permissions: ['clipboard-read', 'clipboard-write'] });

const action = (page: Page, step: number) => cell(page, `メニュー ステップ ${step} 動作:`);

/** The listing's Step lines without their numbers: what each Step is. */
async function stepLines(page: Page): Promise<string[]> {
  return (await listing(page)).split('\n').filter((l) => /^\d\d\. /.test(l)).map((l) => l.replace(/^\d\d\. /, ''));
}

/** Actions tapped into the first action cells, one a Step. */
async function compose(page: Page, actions: string[]) {
  for (const [s, name] of actions.entries()) {
    await item(page, name).click();
    await action(page, s + 1).click();
  }
}

test('Ctrl+C copies a Step with its listing line as text, Ctrl+V pastes it in front of another', async ({ page }) => {
  await openEditor(page);
  await compose(page, ['前進', '停止']);
  const before = await stepLines(page);
  await action(page, 1).click(); // a plain click selects nothing: the command takes the cell's Step
  await expect(action(page, 1)).toHaveAttribute('aria-selected', 'false');
  await page.keyboard.press('Control+C');
  const full = (await listing(page)).split('\n');
  await expect.poll(() => page.evaluate(() => navigator.clipboard.readText())).toContain(full.find((l) => l.startsWith('01. '))!);
  const text = await page.evaluate(() => navigator.clipboard.readText());
  expect(text.split('\n').filter((l) => /^\d\d\. /.test(l))).toHaveLength(1);
  // Beside the text, the editor's own kind, so that a paste need not read a listing back.
  expect(await page.evaluate(async () => (await navigator.clipboard.read()).flatMap((i) => i.types)))
    .toContain('web application/x-kerumina-steps');
  await action(page, 2).click();
  await page.keyboard.press('Control+V');
  await expect(action(page, 3)).toHaveAccessibleName(/停止$/);
  expect(await stepLines(page)).toEqual([before[0], before[0], before[1]]);
  await page.keyboard.press('Control+Z');
  expect(await stepLines(page)).toEqual(before);
});

test('a Shift+click range is cut and pasted behind what is left', async ({ page }) => {
  await openEditor(page);
  await compose(page, ['前進', '右折', '停止']);
  const before = await stepLines(page);
  await action(page, 1).click();
  await action(page, 2).click({ modifiers: ['Shift'] });
  for (const [s, selected] of [[1, 'true'], [2, 'true'], [3, 'false']] as const)
    await expect(action(page, s)).toHaveAttribute('aria-selected', selected);
  await page.getByRole('menuitem', { name: '編集 (E)' }).click();
  await page.getByRole('menuitem', { name: '切り取り (T)' }).click();
  await expect(action(page, 1)).toHaveAccessibleName(/停止$/);
  await action(page, 2).click();
  await page.keyboard.press('Control+V');
  expect(await stepLines(page)).toEqual([before[2], before[0], before[1]]);
  await page.keyboard.press('Control+Z');
  expect(await stepLines(page)).toEqual([before[2]]);
});

test('Shift+ArrowRight widens the selection and Ctrl+D duplicates it behind itself', async ({ page }) => {
  await openEditor(page);
  await compose(page, ['前進', '右折', '停止']);
  const before = await stepLines(page);
  await action(page, 1).click();
  await page.keyboard.press('Shift+ArrowRight');
  await expect(action(page, 2)).toHaveAttribute('aria-selected', 'true');
  await expect(action(page, 2)).toBeFocused();
  await page.keyboard.press('Control+D');
  expect(await stepLines(page)).toEqual([before[0], before[1], before[0], before[1], before[2]]);
  await page.keyboard.press('Control+Z');
  expect(await stepLines(page)).toEqual(before);
});

test('a Step dragged by its number moves there, with Ctrl a copy goes', async ({ page }) => {
  await openEditor(page);
  await compose(page, ['前進', '右折', '停止']);
  const before = await stepLines(page);
  const number = page.locator('#menu-box-0 .step').first();
  const drag = async (to: string, copy: boolean) => {
    const from = await centre(number);
    const there = await centre(cell(page, to));
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(there.x, from.y, { steps: 6 });
    await expect(page.locator('#menu-box-0 .boundary')).toBeVisible();
    if (copy) await page.keyboard.down('Control');
    await page.mouse.up();
    if (copy) await page.keyboard.up('Control');
    await expect(page.locator('#menu-box-0 .boundary')).toBeHidden();
  };
  await drag('メニュー ステップ 3 の前:', false); // in front of Step 3: behind 右折
  expect(await stepLines(page)).toEqual([before[1], before[0], before[2]]);
  await page.keyboard.press('Control+Z');
  expect(await stepLines(page)).toEqual(before);
  await drag('メニュー ステップ 4 の前:', true);
  expect(await stepLines(page)).toEqual([...before, before[0]]);
  await page.keyboard.press('Control+Z');
  expect(await stepLines(page)).toEqual(before);
});

test('a paste of a foreign clipboard is refused with the core\'s reason', async ({ page }) => {
  await openEditor(page);
  await compose(page, ['前進']);
  const before = await stepLines(page);
  await page.evaluate(() => navigator.clipboard.writeText('前進 1.0 秒'));
  await action(page, 1).click({ button: 'right' });
  await page.getByRole('menuitem', { name: '貼り付け (P)' }).click();
  await expect(page.getByRole('status')).toHaveText('クリップボードの中身は、ケルミナのステップではありません');
  expect(await stepLines(page)).toEqual(before);
  await page.keyboard.press('Control+Z'); // undoes the tap, not a paste that never was
  expect(await stepLines(page)).toEqual([]);
});
