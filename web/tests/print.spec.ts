// 印刷 in the browser: the print style sheet's PDF (Chromium's page.pdf) read
// back with poppler's tools: the page the desktop prints, its orientation,
// the listing as text in order, the grid's pictures at a size a child reads.
import { expect, test, type Page } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { openEditor, workedExample, workedListing } from './editor';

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

// A binary PPM (P6, maxval 255) as pdftoppm writes it.
function readPpm(bytes: Buffer) {
  const header = bytes.subarray(0, 64).toString('latin1').match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error('not a PPM');
  const width = Number(header[1]), height = Number(header[2]), start = header[0].length;
  return { width, height, pixel: (x: number, y: number) => [...bytes.subarray(start + 3 * (y * width + x), start + 3 * (y * width + x) + 3)] };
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

  const dir = mkdtempSync(join(tmpdir(), 'kerumina-print-'));
  const pdf = join(dir, 'print.pdf');
  writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  const artefacts = process.env.KERUMINA_PRINT_ARTEFACTS;
  if (artefacts) { mkdirSync(artefacts, { recursive: true }); writeFileSync(join(artefacts, 'browser-worked-example.pdf'), readFileSync(pdf)); }

  const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
  expect(info).toMatch(/Pages:\s+1\n/);
  const size = info.match(/Page size:\s+([\d.]+) x ([\d.]+) pts/)!.slice(1).map((n) => Math.round(Number(n)));
  expect(size).toEqual([595, 842]);  // A4 portrait, as the desktop prints it
  const text = execFileSync('pdftotext', ['-layout', '-enc', 'UTF-8', pdf, '-'], { encoding: 'utf8' });
  const rows = text.split('\n').map(withoutSpace);
  // Every line of the listing window whole on a row, in order.
  let from = 0;
  for (const line of workedListing.split('\n').filter((l) => l)) {
    const at = rows.findIndex((row, i) => i >= from && row.includes(withoutSpace(line)));
    expect(at, `listing line ${line}`).toBeGreaterThanOrEqual(0);
    from = at + 1;
  }
  const flat = withoutSpace(text);
  for (const words of ['program.dat', 'ステップ5–24は空です', '2.0秒', '005回', '1/1']) expect(flat).toContain(words);

  // MenuMain's band, measured on the page at 72 dpi: four Steps, each ActionCell 15 mm or more.
  execFileSync('pdftoppm', ['-r', '72', '-singlefile', pdf, join(dir, 'page')]);
  const png = readPpm(readFileSync(join(dir, 'page.ppm')));
  expect([png.width, png.height]).toEqual([595, 842]);
  let left = png.width, right = -1;
  for (let y = 0; y < png.height; ++y)
    for (let x = 0; x < png.width; ++x) {
      const [r, g, b] = png.pixel(x, y);
      if (Math.abs(r - 201) < 6 && Math.abs(g - 229) < 6 && Math.abs(b - 253) < 6) { left = Math.min(left, x); right = Math.max(right, x); }
    }
  const pointsPerPixel = (right - left + 1) / (32 + 71 * 4 + 14);
  expect(57 * pointsPerPixel / 72 * 25.4).toBeGreaterThanOrEqual(15);
});
