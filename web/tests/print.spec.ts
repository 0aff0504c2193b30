// 印刷 in the browser: the print style sheet's PDF (Chromium's page.pdf) read
// back with poppler's tools: the page the desktop prints, its orientation,
// the listing as text in order, the grid's pictures at a size a child reads.
import { expect, test, type Page } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { listing, openEditor, root, workedExample, workedListing } from './editor';

async function openFile(page: Page, name: string, bytes: Buffer) {
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('menuitem', { name: 'ファイル (F)' }).click();
  await page.getByRole('menuitem', { name: '開く (O)' }).click();
  await (await chooser).setFiles({ name, mimeType: 'application/octet-stream', buffer: bytes });
}

// The browser's print dialog is counted instead of shown.
async function countPrints(page: Page) {
  await page.evaluate(() => {
    document.documentElement.dataset.prints = '0';
    window.print = () => {
      const html = document.documentElement;
      html.dataset.prints = String(Number(html.dataset.prints) + 1);
    };
  });
}

const withoutSpace = (text: string) => text.replace(/\s/g, '');

// The print style sheet's pages as a PDF, kept for looking at when
// KERUMINA_PRINT_ARTEFACTS names a folder.
async function printedPdf(page: Page, name: string): Promise<{ dir: string; pdf: string }> {
  const dir = mkdtempSync(join(tmpdir(), 'kerumina-print-'));
  const pdf = join(dir, 'print.pdf');
  writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  const artefacts = process.env.KERUMINA_PRINT_ARTEFACTS;
  if (artefacts) { mkdirSync(artefacts, { recursive: true }); writeFileSync(join(artefacts, name), readFileSync(pdf)); }
  return { dir, pdf };
}

function pdfInfo(pdf: string): { pages: number; size: number[] } {
  const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
  return {
    pages: Number(info.match(/Pages:\s+(\d+)/)![1]),
    size: info.match(/Page size:\s+([\d.]+) x ([\d.]+) pts/)!.slice(1).map((n) => Math.round(Number(n))),
  };
}

const pageText = (pdf: string, n: number) =>
  execFileSync('pdftotext', ['-layout', '-enc', 'UTF-8', '-f', String(n), '-l', String(n), pdf, '-'], { encoding: 'utf8' });

// Every non-empty line of the listing whole on a row of the pages, in order.
function expectListingInOrder(pdf: string, lines: string[]): string {
  const text = execFileSync('pdftotext', ['-layout', '-enc', 'UTF-8', pdf, '-'], { encoding: 'utf8' });
  const rows = text.split('\n').map(withoutSpace);
  let from = 0;
  for (const line of lines.filter((l) => l)) {
    const at = rows.findIndex((row, i) => i >= from && row.includes(withoutSpace(line)));
    expect(at, `listing line ${line}`).toBeGreaterThanOrEqual(0);
    from = at + 1;
  }
  return text;
}

// A binary PPM (P6, maxval 255) as pdftoppm writes it.
function readPpm(bytes: Buffer) {
  const header = bytes.subarray(0, 64).toString('latin1').match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error('not a PPM');
  const width = Number(header[1]), height = Number(header[2]), start = header[0].length;
  const pixel = (x: number, y: number) => [...bytes.subarray(start + 3 * (y * width + x), start + 3 * (y * width + x) + 3)];
  return { width, height, pixel };
}

test('印刷 prints the worked example on one portrait page: the listing as text, the pictures', async ({ page }) => {
  await openEditor(page);
  await openFile(page, 'program.dat', workedExample);
  await expect(page).toHaveTitle('program.dat - ケルミナ');
  await countPrints(page);
  await page.getByRole('menuitem', { name: 'ファイル (F)' }).click();
  await page.getByRole('menuitem', { name: '印刷 (P)' }).click();
  await expect(page.locator('html')).toHaveAttribute('data-prints', '1');
  // Ctrl+P is the same command.
  await page.keyboard.press('Control+p');
  await expect(page.locator('html')).toHaveAttribute('data-prints', '2');

  // The pictures are the grid's artwork, all loaded: three row titles, four
  // Steps of three cells each (the empty Steps left out), the nine presets and the count.
  const pictures = page.locator('#print img');
  await expect(pictures).toHaveCount(3 + 4 * 3 + 10);
  expect(await pictures.evaluateAll((imgs) => imgs.every((i) => (i as HTMLImageElement).naturalWidth > 0))).toBe(true);
  expect(await pictures.evaluateAll((imgs) => imgs.map((i) => (i as HTMLImageElement).src.replace(/.*artwork\//, ''))))
    .toContain('palette/forward.svg');

  const { dir, pdf } = await printedPdf(page, 'browser-worked-example.pdf');
  const info = pdfInfo(pdf);
  expect(info.pages).toBe(1);
  expect(info.size).toEqual([595, 842]); // A4 portrait, as the desktop prints it
  const flat = withoutSpace(expectListingInOrder(pdf, workedListing.split('\n')));
  for (const words of ['program.dat', 'ステップ5–24は空です', '2.0秒', '005回', '1/1']) expect(flat).toContain(words);

  // MenuMain's band, measured on the page at 72 dpi: four Steps, each ActionCell 15 mm or more.
  execFileSync('pdftoppm', ['-r', '72', '-singlefile', pdf, join(dir, 'page')]);
  const image = readPpm(readFileSync(join(dir, 'page.ppm')));
  expect([image.width, image.height]).toEqual([595, 842]);
  let left = image.width, right = -1;
  for (let y = 0; y < image.height; ++y)
    for (let x = 0; x < image.width; ++x) {
      const [r, g, b] = image.pixel(x, y);
      if (Math.abs(r - 201) < 6 && Math.abs(g - 229) < 6 && Math.abs(b - 253) < 6) { left = Math.min(left, x); right = Math.max(right, x); }
    }
  const pointsPerPixel = (right - left + 1) / (32 + 71 * 4 + 14);
  expect(57 * pointsPerPixel / 72 * 25.4).toBeGreaterThanOrEqual(15);
});

test('印刷 prints every Step and both sub menus over three portrait pages, the listing whole and in order', async ({ page }) => {
  await openEditor(page);
  await openFile(page, 'full-program.dat', readFileSync(join(root, 'tests', 'print', 'full-program.dat')));
  await expect(page).toHaveTitle('full-program.dat - ケルミナ');
  await countPrints(page);
  await page.keyboard.press('Control+p');
  await expect(page.locator('html')).toHaveAttribute('data-prints', '1');
  // Every Step drawn: three cells a Step in MenuMain, two in a sub menu (no
  // markers); three row titles for each of the five grid rows; ten presets.
  await expect(page.locator('#print img')).toHaveCount(24 * 3 + 2 * 8 * 2 + 5 * 3 + 10);

  const { pdf } = await printedPdf(page, 'browser-full-program.pdf');
  const info = pdfInfo(pdf);
  expect(info.pages).toBe(3);
  expect(info.size).toEqual([595, 842]);
  expectListingInOrder(pdf, (await listing(page)).split('\n'));
  const pages = [1, 2, 3].map((n) => pageText(pdf, n));
  pages.forEach((text, n) => {
    expect(withoutSpace(text)).toContain('full-program.dat');
    expect(withoutSpace(text)).toContain(`${n + 1}/3`);
  });
  // The end of the listing has numbered lines beside it on its page.
  expect(pages[2]).toContain('動作終了!');
  expect(pages[2].split('\n').filter((row) => /^\s*\d\d\./.test(row)).length).toBeGreaterThanOrEqual(3);
  expect(withoutSpace(pages.join(''))).not.toContain('は空です');
});
