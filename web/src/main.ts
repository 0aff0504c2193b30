// The editor page: menus, the palette, the grid, dragging by pointer, tap-tap
// and keys, dialogs and files, all over the core's editing session. Every
// event becomes one session call; then the page shows the state again.
import { Core, Key, type CellTriple, type Changes, type Layout, type ViewModel } from './core';
import { buildPalette, syncPalette, place, type PaletteView } from './palette';
import { boxLeft, boxTop, buildGrid, cellElement, cellOf, syncGrid, type GridView } from './grid';
import { contextMenu, message, question, showListing, valueDialog, type DigitRules } from './dialogs';
import { chooseFile, dropCopy, keepCopy, leftCopies, readDropped, saveBytes, type Opened } from './files';
import { pictureUrl } from './artwork';
import { itemWords } from './names';

const designWidth = 901;
const menuBarHeight = 24;
const designHeight = 507 + menuBarHeight;

const core = await Core.load(new URL('kerumina.wasm', document.baseURI));
const layout: Layout = core.layout();
let view: ViewModel = core.view();
let fileHandle: Opened['handle'] = null;

const app = document.getElementById('app')!;
const design = document.createElement('div');
design.className = 'design';
app.append(design);
const menubar = document.createElement('div');
menubar.className = 'menubar';
menubar.setAttribute('role', 'menubar');
design.append(menubar);
const client = document.createElement('main');
client.className = 'client';
client.style.top = `${menuBarHeight}px`;
design.append(client);

const transferPanel = document.createElement('div');
transferPanel.className = 'transfer-panel';
place(transferPanel, [6, 4, 218, 491]);
client.append(transferPanel);
const live = document.createElement('div');
live.className = 'sr-only';
live.setAttribute('aria-live', 'polite');
live.setAttribute('role', 'status');
document.body.append(live);
const announce = (text: string) => { live.textContent = ''; requestAnimationFrame(() => { live.textContent = text; }); };

const palette: PaletteView = buildPalette(client, layout, view);
const grid: GridView = buildGrid(client, layout, view);

// The dragged icon (the desktop's Panel1), in client coordinates.
const dragIcon = document.createElement('div');
dragIcon.className = 'drag-icon';
dragIcon.hidden = true;
const dragImg = document.createElement('img');
dragImg.alt = '';
const dragLabel = document.createElement('span');
dragIcon.append(dragImg, dragLabel);
client.append(dragIcon);

// --- showing the state --------------------------------------------------------

let gridHasFocus = false;
function render() {
  view = core.view();
  syncPalette(palette, layout, view);
  syncGrid(grid, layout, view, true);
  document.title = (view.changed ? '*' : '') + (view.file ? `${view.file} - ケルミナ` : 'ケルミナ');
  menuEntries.undo.disabled = !view.undo;
  menuEntries.redo.disabled = !view.redo;
}

function apply(changes: Changes | null, announceRefusal = true): Changes | null {
  if (!changes) return changes;
  render();
  if (changes.refusal && announceRefusal) announce(core.refusalText(changes.refusal));
  if (changes.program) void keepCopy(core.saveBytes()).then(() => (view.changed ? undefined : dropCopy()));
  return changes;
}

// --- scaling: the design as one factor to the window -------------------------

function fit() {
  const s = Math.min(innerWidth / designWidth, innerHeight / designHeight);
  design.style.transform = `scale(${s})`;
  app.style.width = `${Math.floor(designWidth * s)}px`;
  app.style.height = `${Math.floor(designHeight * s)}px`;
  scale = s;
}
let scale = 1;
addEventListener('resize', fit);
fit();

/** Page coordinates → client-area design units. */
function toClient(e: { clientX: number; clientY: number }): [number, number] {
  const r = client.getBoundingClientRect();
  return [(e.clientX - r.left) / scale, (e.clientY - r.top) / scale];
}

// --- menus --------------------------------------------------------------------

interface Entry { text: string; keys?: string; run(): void; id?: string }
const menuEntries: Record<string, HTMLButtonElement> = {};
function buildMenus(menus: [string, (Entry | null)[]][]) {
  for (const [title, entries] of menus) {
    const wrap = document.createElement('div');
    wrap.className = 'menu';
    const top = document.createElement('button');
    top.type = 'button';
    top.textContent = title;
    top.setAttribute('role', 'menuitem');
    top.setAttribute('aria-haspopup', 'menu');
    top.setAttribute('aria-expanded', 'false');
    const list = document.createElement('div');
    list.setAttribute('role', 'menu');
    list.setAttribute('aria-label', title);
    list.hidden = true;
    const close = () => { list.hidden = true; top.setAttribute('aria-expanded', 'false'); };
    for (const entry of entries) {
      if (!entry) { list.append(Object.assign(document.createElement('hr'), { role: 'separator' })); continue; }
      const b = document.createElement('button');
      b.type = 'button';
      b.setAttribute('role', 'menuitem');
      b.textContent = entry.text;
      if (entry.keys) { b.setAttribute('aria-keyshortcuts', entry.keys); b.dataset.keys = entry.keys; }
      b.addEventListener('click', () => { close(); entry.run(); });
      if (entry.id) menuEntries[entry.id] = b;
      list.append(b);
    }
    top.addEventListener('click', () => {
      const open = list.hidden;
      document.querySelectorAll<HTMLElement>('.menu > [role=menu]').forEach((m) => { m.hidden = true; });
      list.hidden = !open;
      top.setAttribute('aria-expanded', String(open));
      if (open) list.querySelector<HTMLButtonElement>('button:not(:disabled)')?.focus();
    });
    list.addEventListener('keydown', (e) => {
      const items = [...list.querySelectorAll<HTMLButtonElement>('button:not(:disabled)')];
      const at = items.indexOf(document.activeElement as HTMLButtonElement);
      if (e.key === 'Escape') { close(); top.focus(); }
      if (e.key === 'ArrowDown') { e.preventDefault(); items[(at + 1) % items.length]?.focus(); }
      if (e.key === 'ArrowUp') { e.preventDefault(); items[(at - 1 + items.length) % items.length]?.focus(); }
    });
    document.addEventListener('pointerdown', (e) => { if (!wrap.contains(e.target as Node)) close(); });
    wrap.append(top, list);
    menubar.append(wrap);
  }
}

buildMenus([
  ['ファイル (F)', [
    { text: '新規作成 (N)', keys: 'Control+N', run: () => void newProgram() },
    { text: '開く (O)', keys: 'Control+O', run: () => void openFile() },
    { text: '上書き保存 (W)', keys: 'Control+S', run: () => void save(false) },
    { text: '名前をつけて保存 (S)', keys: 'Control+Shift+S', run: () => void save(true) },
  ]],
  ['編集 (E)', [
    { text: '元に戻す (U)', keys: 'Control+Z', id: 'undo', run: () => apply(core.undo()) },
    { text: 'やり直し (R)', keys: 'Control+Y', id: 'redo', run: () => apply(core.redo()) },
    null,
    { text: 'メニュー初期化 (P)', run: () => apply(core.resetMenus()) },
    { text: '時間初期化(T)', run: () => apply(core.resetTimes()) },
    null,
    { text: 'テキスト表示(Z)', run: () => showListing(core.listing()) },
  ]],
  // The transfer and the simulator come to the browser later; their entries show, disabled.
  ['実行 (R)', [
    { text: 'メニュー転送 (T)', id: 'send', run: () => undefined },
    { text: 'シミュレーション (S)', id: 'simulate', run: () => undefined },
  ]],
  ['ヘルプ (H)', [
    { text: 'バージョン情報 (A)', run: () => void message('ケルミナ', 'ケルミナ 1.1 (ブラウザ版)') },
  ]],
]);

menuEntries.send.disabled = true;
menuEntries.simulate.disabled = true;

// --- files ---------------------------------------------------------------------

// The desktop's words for a file that cannot be opened or saved.
const badContentText = '文件内容错误...';
const saveFailedText = '文件保存失败...';

async function unsavedOk(): Promise<boolean> {
  return !view.changed || question('ケルミナ', '変更を保存せずに続けますか？');
}

async function newProgram() {
  if (!(await unsavedOk())) return;
  fileHandle = null;
  apply(core.newProgram());
  void dropCopy();
}

async function openBytes(opened: Opened) {
  const result = core.open(opened.bytes, opened.name);
  if (!result.changes) {
    const why = result.verdict === 2 ? 'not a program file (shorter than 739 bytes)' : 'not a program file (bad signature)';
    await message('错误', `${badContentText}\n${opened.name}: ${why}`);
    return;
  }
  fileHandle = opened.handle;
  apply(result.changes);
  void dropCopy();
  const findings = core.check(opened.bytes).findings;
  if (findings.length) announce(findings.join('\n'));
}

async function openFile() {
  if (!(await unsavedOk())) return;
  const opened = await chooseFile();
  if (opened) await openBytes(opened);
}

async function save(asNew: boolean) {
  const bytes = core.saveBytes();
  const base = view.file ? view.file.replace(/\.dat$/i, '') : 'NAME';
  try {
    const saved = await saveBytes(bytes, `${base}.dat`, asNew ? null : fileHandle);
    if (!saved) return;
    fileHandle = saved.handle;
    apply(core.savedAs(saved.name));
    void dropCopy();
  } catch {
    await message('错误', saveFailedText);
  }
}

document.addEventListener('dragover', (e) => { if (e.dataTransfer?.types.includes('Files')) e.preventDefault(); });
document.addEventListener('drop', async (e) => {
  const file = e.dataTransfer?.files[0];
  if (!file) return;
  e.preventDefault();
  if (await unsavedOk()) await openBytes(await readDropped(file));
});

// --- tabs, scrolling ---------------------------------------------------------------

const shownPosition = (hidden: boolean[], tab: number) => hidden.slice(0, tab).filter((h) => !h).length;
palette.tabs.forEach((tab, t) => tab.addEventListener('click', () => apply(core.selectPaletteTab(shownPosition(view.paletteTabs.hidden, t)))));
grid.tabs.forEach((tab, t) => tab.addEventListener('click', () => apply(core.selectMenuTab(shownPosition(view.menuTabs.hidden, t)))));
function tabKeys(e: KeyboardEvent, tabs: HTMLButtonElement[], select: (shown: number) => Changes) {
  const shown = tabs.filter((t) => !t.hidden);
  const at = shown.indexOf(e.target as HTMLButtonElement);
  if (at < 0) return;
  const next = e.key === 'ArrowLeft' || e.key === 'ArrowUp' ? at - 1 : e.key === 'ArrowRight' || e.key === 'ArrowDown' ? at + 1
    : e.key === 'Home' ? 0 : e.key === 'End' ? shown.length - 1 : null;
  if (next === null) return;
  e.preventDefault();
  const position = (next + shown.length) % shown.length;
  apply(select(position));
  tabs.filter((t) => !t.hidden)[position]?.focus();
}
palette.tabs[0].parentElement!.addEventListener('keydown', (e) => tabKeys(e, palette.tabs, (p) => core.selectPaletteTab(p)));
grid.tabs[0].parentElement!.addEventListener('keydown', (e) => tabKeys(e, grid.tabs, (p) => core.selectMenuTab(p)));
grid.bar.addEventListener('input', () => apply(core.scrollGrid(Number(grid.bar.value))));
grid.menus.forEach((m) => m.box.addEventListener('wheel', (e) => {
  e.preventDefault();
  const notch = e.deltaMode === WheelEvent.DOM_DELTA_LINE ? -e.deltaY * 40 : 0;
  apply(core.turnWheel(Math.round(notch || (e.deltaMode === 0 && Math.abs(e.deltaY) >= 100 ? -Math.sign(e.deltaY) * 120 : 0)),
    e.deltaMode === 0 && Math.abs(e.deltaY) < 100 ? Math.round(-(e.deltaY || e.deltaX)) : 0));
}, { passive: false }));

// --- pointer drag and tap-tap --------------------------------------------------------

let pressed = -1;        // the palette item a pointer holds
let grab: [number, number] = [0, 0];
let tapped = -1;         // an item tapped, waiting for a cell
let downAt: [number, number] = [0, 0];
let moved = false;

function itemOrigin(item: number): [number, number] {
  const [l, t] = layout.items[item].place;
  return [l + 263, t + 5]; // the pages lie at (31, 1) in the tab control at (232, 4)
}
const isMarker = (item: number) => layout.items[item].kind === 4 || layout.items[item].kind === 5;

function showDragIcon(item: number, x: number, y: number) {
  const info = layout.items[item];
  dragImg.src = pictureUrl(info.dragPicture);
  dragLabel.textContent = info.kind === 2 ? view.times[info.index].caption : '';
  const size: [number, number] = isMarker(item) ? [28, 28] : [info.place[2], info.place[3]];
  if (isMarker(item)) grab = [size[0] / 2, 0];
  else { const [ox, oy] = itemOrigin(item); grab = [x - ox, y - oy]; }
  place(dragIcon, [0, 0, ...size]);
  dragIcon.hidden = false;
  moveDragIcon(item, x, y);
}
function moveDragIcon(item: number, x: number, y: number) {
  let left = x - grab[0];
  let top = y - grab[1];
  if (isMarker(item)) top -= dragIcon.offsetHeight / 2;
  dragIcon.style.left = `${left}px`;
  dragIcon.style.top = `${top}px`;
  apply(core.aimDrag([Math.round(left - boxLeft), Math.round(top - boxTop), dragIcon.offsetWidth, dragIcon.offsetHeight]), false);
}

palette.items.forEach((b, i) => {
  b.addEventListener('pointerdown', (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    b.setPointerCapture(e.pointerId);
    const [x, y] = toClient(e);
    pressed = i;
    moved = false;
    downAt = [e.clientX, e.clientY];
    const [ox, oy] = itemOrigin(i);
    apply(core.pressItem(0, Math.round(x - ox), Math.round(y - oy)));
  });
  b.addEventListener('pointermove', (e) => {
    if (pressed !== i) return;
    const [x, y] = toClient(e);
    const [ox, oy] = itemOrigin(i);
    const c = apply(core.moveItem(i, Math.round(x - ox), Math.round(y - oy)), false);
    if (c?.drag && view.dragged === i) { moved = true; showDragIcon(i, x, y); }
    else if (view.dragged === i) moveDragIcon(i, x, y);
  });
  const end = (e: PointerEvent, cancelled: boolean) => {
    if (pressed !== i) return;
    pressed = -1;
    const wasDragging = view.dragged === i;
    dragIcon.hidden = true;
    if (cancelled && wasDragging) { core.aimDrag([-1000, -1000, 1, 1]); }
    const c = apply(core.releaseItem(0), wasDragging);
    if (!wasDragging && !moved && Math.hypot(e.clientX - downAt[0], e.clientY - downAt[1]) < 10 * scale) {
      // A tap: the item waits for a cell (tap-tap composing).
      tapped = tapped === i ? -1 : i;
      palette.items.forEach((it, k) => it.setAttribute('aria-pressed', String(k === tapped)));
      if (tapped >= 0) {
        apply(core.pickUp(tapped));
        announce(`${itemWords(layout, view, tapped)}: 置くところを選んでください`);
      } else apply(core.endCarry());
    } else if (c && c.refusal === 0 && wasDragging) {
      announce(`${itemWords(layout, view, i)}を置きました`);
    }
  };
  b.addEventListener('pointerup', (e) => end(e, false));
  b.addEventListener('pointercancel', (e) => end(e, true));
  b.addEventListener('dblclick', () => void editValue(i, true));
  b.addEventListener('contextmenu', (e) => e.preventDefault());
});

function endTapped() {
  tapped = -1;
  palette.items.forEach((it) => it.setAttribute('aria-pressed', 'false'));
}

// A tap or click on a cell: the tapped item goes there; otherwise the cell takes the focus.
client.addEventListener('click', (e) => {
  const cell = cellOf(e.target as Element);
  if (!cell) return;
  if (tapped >= 0) {
    const c = apply(core.dropCarried(cell));
    if (c && !c.refusal) announce(`${itemWords(layout, view, tapped)}を置きました`);
    endTapped();
    return;
  }
  apply(core.focusCell(cell));
  cellElement(grid, cell)?.focus();
});

// --- the context menu (right click, long press, Shift+F10, Menu) ----------------------

function openPopup(cell: CellTriple, x: number, y: number) {
  apply(core.aimPopup(cell));
  const back = cellElement(grid, cell) ?? null;
  contextMenu(x, y, [
    { text: '消去 (X)', enabled: core.canClear(cell), run: () => apply(core.clearItem()) },
    { text: '１行削除 (Y)', enabled: cell[1] !== 1, run: () => apply(core.deleteStep()) },
    { text: '１行挿入 (Z)', enabled: cell[1] !== 1, run: () => apply(core.insertStep()) },
  ], back);
}
client.addEventListener('contextmenu', (e) => {
  const cell = cellOf(e.target as Element);
  if (!cell) return;
  e.preventDefault();
  openPopup(cell, e.clientX, e.clientY);
});
let longPress = 0;
client.addEventListener('pointerdown', (e) => {
  const cell = cellOf(e.target as Element);
  if (!cell || e.pointerType === 'mouse') return;
  const x = e.clientX, y = e.clientY;
  longPress = window.setTimeout(() => openPopup(cell, x, y), 600);
});
for (const ev of ['pointerup', 'pointercancel', 'pointermove']) client.addEventListener(ev, () => clearTimeout(longPress));

// --- value dialogs ----------------------------------------------------------------

const timeRules = (caption: string): DigitRules => ({
  title: caption, unit: '秒', digitWords: ['10 秒の位', '1 秒の位', '0.1 秒の位'], minimum: 5, maximum: 255,
  format: (v) => (v / 10).toFixed(1),
  change: (v, p, d) => core.changeDigit(v, 5, 255, p, d),
});
const repeatRules: DigitRules = {
  title: 'リピート回数', unit: '回', digitWords: ['百の位', '十の位', '一の位'], minimum: 1, maximum: 255,
  format: (v) => String(v).padStart(3, '0'),
  change: (v, p, d) => core.changeDigit(v, 1, 255, p, d),
};

async function editValue(item: number, fromDoubleClick: boolean) {
  const info = layout.items[item];
  if (info.kind !== 2 && info.kind !== 4) return;
  const start = core.beginValueEdit(item, fromDoubleClick);
  render();
  const rules = info.kind === 2 ? timeRules(itemWords(layout, view, item).split(' ')[0]) : repeatRules;
  const value = await valueDialog(rules, start);
  apply(core.endValueEdit(item, value));
  palette.items[item].focus();
}

// --- keys ---------------------------------------------------------------------------

const navKey: Record<string, Key> = {
  ArrowLeft: Key.Left, ArrowRight: Key.Right, ArrowUp: Key.Up, ArrowDown: Key.Down, Home: Key.Home, End: Key.End,
};
function focusGridCell() {
  render();
  cellElement(grid, view.gridFocus)?.focus();
}

palette.items.forEach((b, i) => b.addEventListener('keydown', (e) => {
  if (e.key in navKey && !e.ctrlKey && !e.altKey) {
    e.preventDefault();
    apply(core.movePaletteFocus(i, navKey[e.key]));
    palette.items[view.paletteFocus]?.focus();
  } else if (e.ctrlKey && (e.key === 'PageDown' || e.key === 'PageUp')) {
    e.preventDefault();
    apply(core.stepPaletteTab(e.key === 'PageDown' ? 1 : -1));
    palette.items[view.paletteFocus]?.focus();
  } else if (e.key === 'F2') {
    e.preventDefault();
    void editValue(i, false);
  } else if (e.key === 'Enter' || e.key === ' ') {
    e.preventDefault();
    const c = apply(core.pickUp(i));
    if (c && !c.refusal) focusGridCell();
  }
}));
palette.items.forEach((b, i) => b.addEventListener('focus', () => { if (view.paletteFocus !== i) apply(core.focusPaletteItem(i)); }));

client.addEventListener('keydown', (e) => {
  const cell = cellOf(e.target as Element);
  if (!cell) return;
  const carrying = view.carried >= 0;
  if (e.key in navKey && !e.ctrlKey && !e.altKey) {
    e.preventDefault();
    apply(core.moveGridFocus(cell, navKey[e.key]));
    apply(core.focusCell(view.gridFocus), false);
    focusGridCell();
  } else if (carrying && (e.key === 'Enter' || e.key === ' ')) {
    e.preventDefault();
    const item = view.carried;
    const c = apply(core.dropCarried(cell));
    if (c && !c.refusal) announce(`${itemWords(layout, view, item)}を置きました`);
    endTapped();
    if (c && !c.refusal) { palette.items[item]?.focus(); }
  } else if (carrying && e.key === 'Escape') {
    e.preventDefault();
    const item = view.carried;
    apply(core.endCarry());
    endTapped();
    palette.items[item]?.focus();
  } else if (e.key === 'Delete') {
    e.preventDefault();
    apply(core.clearCell(cell));
  } else if ((e.key === 'F10' && e.shiftKey) || e.key === 'ContextMenu') {
    e.preventDefault();
    const r = (e.target as HTMLElement).getBoundingClientRect();
    openPopup(cell, r.left + r.width / 2, r.top + r.height / 2);
  } else if (e.ctrlKey && (e.key === 'PageDown' || e.key === 'PageUp')) {
    e.preventDefault();
    apply(core.stepMenuTab(e.key === 'PageDown' ? 1 : -1));
    focusGridCell();
  }
});
client.addEventListener('focusin', (e) => {
  const cell = cellOf(e.target as Element);
  gridHasFocus = !!cell;
  if (cell && (view.gridFocus[0] !== cell[0] || view.gridFocus[1] !== cell[1] || view.gridFocus[2] !== cell[2])) apply(core.focusCell(cell), false);
});
void gridHasFocus;

document.addEventListener('keydown', (e) => {
  if (!e.ctrlKey || e.altKey) return;
  const k = e.key.toLowerCase();
  const run: Record<string, () => void> = {
    n: () => void newProgram(), o: () => void openFile(), s: () => void save(e.shiftKey),
    z: () => apply(e.shiftKey ? core.redo() : core.undo()), y: () => apply(core.redo()),
  };
  if (run[k] && !document.querySelector('dialog[open]')) { e.preventDefault(); run[k](); }
});

// --- start ------------------------------------------------------------------------------

apply(core.showGrid(), false);
addEventListener('beforeunload', (e) => { if (view.changed) e.preventDefault(); });
const copies = await leftCopies();
for (const copy of copies) {
  if (await question('ケルミナ', '保存されずに終了したプログラムがあります。復元しますか？')) {
    const result = core.restore(copy.bytes);
    if (result.changes) { apply(result.changes); void dropCopy(copy.key); break; }
  }
  void dropCopy(copy.key);
}
document.documentElement.dataset.ready = 'true';
