// 印刷: the same page the desktop prints, drawn from the core's plan (which
// Steps, the rows, the page breaks, the orientation) with the grid's SVG
// artwork, the presets and the listing as text. The pages live in #print,
// shown only by the print style sheet; everything is placed in points.
import type { Core } from './core';
import { pictureUrl } from './artwork';

type BlockKind = 'menu' | 'presets' | 'listing';
export interface PrintBlock { kind: BlockKind; top: number; height: number; menu: number; first: number; count: number }
export interface PrintMenu {
  menu: number; title: string; note: string; height: number; rowTitles: [number, number, number];
  rows: [number, number][]; steps: { marker: number; action: number; condition: number; value: string }[];
}
export interface PrintPage {
  orientation: 'portrait' | 'landscape'; paper: [number, number]; margin: number; width: number; height: number;
  scale: number; stepPitch: number; rowTitleWidth: number; rowEnd: number; gridHeight: number;
  headingHeight: number; footerHeight: number; menuTitleHeight: number; gridRowGap: number;
  presetWidth: number; presetHeight: number; presetIcon: number; presetsPerRow: number;
  lineHeight: number; fontSize: number; title: string;
  menus: PrintMenu[]; presets: { picture: number; text: string }[]; listing: string[]; pages: PrintBlock[][];
}

// The grid's backgrounds of MenuMain and the two sub menus, as on the desktop's page.
const menuColours = ['rgb(201,229,253)', 'rgb(150,206,253)', 'rgb(100,183,253)'];

const sheet = `
#print { display: none; }
@media print {
  html, body { height: auto !important; overflow: visible !important; background: white !important; }
  body > :not(#print) { display: none !important; }
  #print { display: block; }
}
#print { font-family: "Noto Sans CJK JP", "IPAGothic", sans-serif; color: black; }
.print-page { position: relative; overflow: hidden; break-after: page; background: white; }
.print-page:last-child { break-after: auto; }
.print-page > .area { position: absolute; }
#print .at { position: absolute; margin: 0; }
#print img.at { display: block; }
.print-heading { font-weight: bold; font-size: 14pt; line-height: 20pt; }
.print-date { font-size: 11pt; line-height: 20pt; text-align: right; }
.print-rule { border-top: 0.5pt solid #666; }
.print-menu-title { font-weight: bold; font-size: 12pt; line-height: 16pt; white-space: nowrap; }
.print-note { font-size: 11pt; line-height: 16pt; color: #555; white-space: nowrap; }
.print-number { font-weight: bold; font-size: 11pt; display: flex; align-items: center; justify-content: center; }
.print-value { font-weight: bold; font-size: 10pt; display: flex; align-items: center; justify-content: flex-end; }
.print-preset { font-size: 11pt; display: flex; align-items: center; white-space: nowrap; }
.print-line { display: grid; grid-template-columns: 2.6em 11.6em 8em auto; white-space: pre; align-items: center; }
.print-footer { font-size: 10pt; text-align: center; }
`;

function el(tag: string, className: string, parent: HTMLElement): HTMLElement {
  const e = document.createElement(tag);
  e.className = className;
  parent.append(e);
  return e;
}

// An element placed at (x, y) with size (w, h), in points.
function at(tag: string, className: string, parent: HTMLElement, x: number, y: number, w: number, h: number): HTMLElement {
  const e = el(tag, `at ${className}`, parent);
  Object.assign(e.style, { left: `${x}pt`, top: `${y}pt`, width: `${w}pt`, height: `${h}pt` });
  return e;
}

function picture(parent: HTMLElement, id: number, x: number, y: number, w: number, h: number) {
  const img = at('img', 'print-picture', parent, x, y, w, h) as HTMLImageElement;
  img.alt = '';
  img.src = pictureUrl(id);
}

function drawMenu(area: HTMLElement, plan: PrintPage, menu: PrintMenu, top: number) {
  const title = at('div', 'print-menu-title', area, 0, top, plan.width, plan.menuTitleHeight);
  title.textContent = menu.title;
  if (menu.note) {
    const note = el('span', 'print-note', title);
    note.style.marginLeft = '16pt';
    note.style.fontWeight = 'normal';
    note.textContent = menu.note;
  }
  const s = plan.scale;
  let y = top + plan.menuTitleHeight;
  for (const [first, count] of menu.rows) {
    const width = (plan.rowTitleWidth + plan.stepPitch * count + plan.rowEnd) * s;
    const row = at('div', 'print-row', area, 0, y, width, plan.gridHeight * s);
    row.style.background = menuColours[menu.menu];
    const g = (gx: number, gy: number, w: number, h: number): [number, number, number, number] => [gx * s, gy * s, w * s, h * s];
    picture(row, menu.rowTitles[0], ...g(0, 10, 29, 29));
    picture(row, menu.rowTitles[1], ...g(0, 48, 29, 57));
    picture(row, menu.rowTitles[2], ...g(0, 114, 29, 58));
    for (let i = 0; i < count; ++i) {
      const step = menu.steps[first + i];
      const xs = plan.rowTitleWidth + plan.stepPitch * i;
      if (step.marker >= 0) picture(row, step.marker, ...g(xs, 10, 29, 28));
      at('div', 'print-number', row, ...g(xs + 33, 10, 33, 28)).textContent = String(first + i + 1);
      picture(row, step.action, ...g(xs + 21, 48, 57, 56));
      picture(row, step.condition, ...g(xs + 21, 114, 57, 56));
      if (step.value) at('div', 'print-value', row, ...g(xs + 21, 114 + 56 - 3 - 17, 30, 17)).textContent = step.value;
    }
    y += plan.gridHeight * s + plan.gridRowGap;
  }
}

function drawPresets(area: HTMLElement, plan: PrintPage, top: number) {
  plan.presets.forEach((preset, j) => {
    const x = (j % plan.presetsPerRow) * plan.presetWidth;
    const y = top + Math.floor(j / plan.presetsPerRow) * plan.presetHeight;
    picture(area, preset.picture, x, y, plan.presetIcon, plan.presetIcon);
    const icon = plan.presetIcon + 4;
    at('div', 'print-preset', area, x + icon, y, plan.presetWidth - icon, plan.presetIcon).textContent = preset.text;
  });
}

function drawListing(area: HTMLElement, plan: PrintPage, block: PrintBlock) {
  for (let i = 0; i < block.count; ++i) {
    const line = at('div', 'print-line', area, 0, block.top + i * plan.lineHeight, plan.width, plan.lineHeight);
    line.style.fontSize = `${plan.fontSize}pt`;
    // The tab-separated pieces in the listing window's four columns.
    const pieces = plan.listing[block.first + i].split('\t');
    const columns = [...pieces.slice(0, 3), pieces.slice(3).join(' ')];
    for (const piece of columns) el('span', '', line).textContent = piece ?? '';
  }
}

function localDate(date: Date): string {
  const two = (n: number) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
}

/** Builds (or rebuilds) the printed pages of the program in #print. */
export function buildPrintPages(core: Core, date = new Date()): HTMLElement {
  const plan = core.printPage();
  let styleSheet = document.getElementById('print-style');
  if (!styleSheet) {
    styleSheet = el('style', '', document.head);
    styleSheet.id = 'print-style';
  }
  styleSheet.textContent = `${sheet}\n@page { size: A4 ${plan.orientation}; margin: 0; }`;
  let root = document.getElementById('print');
  if (!root) {
    root = el('div', '', document.body);
    root.id = 'print';
  }
  root.dataset.orientation = plan.orientation;
  root.replaceChildren();
  const [paperWidth, paperHeight] = plan.paper;
  plan.pages.forEach((blocks, n) => {
    const page = el('section', 'print-page', root!);
    Object.assign(page.style, { width: `${paperWidth}pt`, height: `${paperHeight}pt` });
    const area = el('div', 'area', page);
    Object.assign(area.style, { left: `${plan.margin}pt`, top: `${plan.margin}pt`, width: `${plan.width}pt`, height: `${plan.height}pt` });
    at('div', 'print-heading', area, 0, 0, plan.width * 0.7, 20).textContent = plan.title;
    at('div', 'print-date', area, plan.width * 0.7, 0, plan.width * 0.3, 20).textContent = localDate(date);
    at('div', 'print-rule', area, 0, 22, plan.width, 0);
    for (const block of blocks) {
      if (block.kind === 'menu') drawMenu(area, plan, plan.menus[block.menu], block.top);
      else if (block.kind === 'presets') drawPresets(area, plan, block.top);
      else drawListing(area, plan, block);
    }
    at('div', 'print-footer', area, 0, plan.height - plan.footerHeight + 2, plan.width, plan.footerHeight - 2)
      .textContent = `${n + 1} / ${plan.pages.length}`;
  });
  return root;
}

// While 印刷 runs the browser's dialog, its pages are already built and loaded.
let ownPrint = false;

/** 印刷: the pages built, their pictures loaded, then the browser's print dialog. */
export async function printProgram(core: Core) {
  const root = buildPrintPages(core);
  await Promise.all([...root.querySelectorAll('img')].map((img) => img.decode().catch(() => undefined)));
  ownPrint = true;
  try { window.print(); } finally { ownPrint = false; }
}

/** The browser's own print command prints the same pages. */
export function printFromBrowser(core: Core) {
  addEventListener('beforeprint', () => { if (!ownPrint) buildPrintPages(core); });
}
