// The editor page: menus, the palette, the grid, dragging by pointer, tap-tap
// and keys, dialogs and files, all over the core's editing session. Every
// event becomes one session call; then the page shows the state again.
import { Core, KeyAction, type CellTriple, type Changes, type Layout, type ViewModel, type Words } from './core';
import { buildPalette, syncPalette, place, type PaletteView } from './palette';
import { buildGrid, cellElement, cellOf, syncGrid, type GridView } from './grid';
import { ask, contextMenu, message, question, showListing, showUsage, useTexts, valueDialog } from './dialogs';
import { startOffline } from './offline';
import {
  chooseFile, dropCopy, keepCopy, keepRecentFiles, leftCopies, readDropped, readRecent, recentFiles, saveBytes,
  type Opened, type RecentEntry,
} from './files';

// The crash copy's writes still in flight. The page says when none is left
// (html[data-copy-settled]), so that a reload, which drops what IndexedDB has
// not yet stored, can wait for it.
let copyWrites = 0;
document.documentElement.dataset.copySettled = 'true';
function copyWrite(write: Promise<unknown>): void {
  ++copyWrites;
  document.documentElement.dataset.copySettled = 'false';
  void write.finally(() => {
    if (--copyWrites === 0) document.documentElement.dataset.copySettled = 'true';
  });
}
import { pictureUrl, usePictures } from './artwork';
import { printFromBrowser, printProgram } from './print';
import { showSimulation } from './sim';
import { setUpTransfer } from './transfer';
import { setUpSteps } from './steps';

const menuBarHeight = 24; // the page's own menu bar over the client area

const core = await Core.load(new URL('kerumina.wasm', document.baseURI));
const layout: Layout = core.layout();
const page = core.pageLayout();
const pageWords = core.pageWords();
const [designWidth, clientHeight] = page.client;
const designHeight = clientHeight + menuBarHeight;
usePictures(layout.pictures);
const texts = core.texts();
useTexts(texts, pageWords);
const caption = (name: string) => core.menuCaption(name);
let view: ViewModel = core.view();
let words: Words = core.words();
let wordsStale = false; // the words follow the program: asked for again only after it changed
let fileHandle: Opened['handle'] = null;

const app = document.getElementById('app')!;
const design = document.createElement('div');
design.className = 'design';
design.style.width = `${designWidth}px`;
design.style.height = `${designHeight}px`;
app.append(design);
const menubar = document.createElement('div');
menubar.className = 'menubar';
menubar.setAttribute('role', 'menubar');
design.append(menubar);
const client = document.createElement('main');
client.className = 'client';
client.style.top = `${menuBarHeight}px`;
client.style.width = `${designWidth}px`;
client.style.height = `${clientHeight}px`;
client.style.background = page.colours.client;
design.append(client);

const transferPanel = document.createElement('div');
transferPanel.className = 'transfer-panel';
place(transferPanel, page.transferPanel);
transferPanel.style.background = page.colours.transferPanel;
client.append(transferPanel);
const live = document.createElement('div');
live.className = 'sr-only';
live.setAttribute('aria-live', 'polite');
live.setAttribute('role', 'status');
document.body.append(live);
const announce = (text: string) => { live.textContent = ''; requestAnimationFrame(() => { live.textContent = text; }); };
const transfer = setUpTransfer(core, transferPanel, announce);

const palette: PaletteView = buildPalette(client, layout, page, view, words, texts.paletteHeadings, pageWords.paletteTabs);
const grid: GridView = buildGrid(client, layout, page, view, texts.gridScrollName, pageWords);

// The dragged icon (the desktop's Panel1), in client coordinates.
const dragIcon = document.createElement('div');
dragIcon.className = 'drag-icon';
dragIcon.hidden = true;
const dragImg = document.createElement('img');
dragImg.alt = '';
const dragLabel = document.createElement('span');
dragIcon.append(dragImg, dragLabel);
client.append(dragIcon);
const steps = setUpSteps({
  core, grid, apply, announce, caption, toClient, boxOrigin: page.boxOrigin, view: () => view,
});

// --- showing the state --------------------------------------------------------

let gridHasFocus = false;
function render() {
  view = core.view();
  if (wordsStale) { words = core.words(); wordsStale = false; }
  syncPalette(palette, layout, view, words);
  syncGrid(grid, layout, view, words, true);
  steps.sync();
  document.title = view.title;
  menuEntries.undo.disabled = !view.undo;
  menuEntries.redo.disabled = !view.redo;
}

function apply(changes: Changes | null, announceRefusal = true): Changes | null {
  if (!changes) return changes;
  wordsStale ||= changes.program || changes.view || changes.history;
  render();
  if (changes.refusal && announceRefusal) announce(core.refusalText(changes.refusal));
  // Only a changed program needs a copy: an unchanged one is in its file (or empty).
  if (changes.program) copyWrite(view.changed ? keepCopy(core.saveBytes()) : dropCopy());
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

interface Entry { text: string; name?: string; run(): void; id?: string }
const menuEntries: Record<string, HTMLButtonElement> = {};
const menuCommands: Record<string, () => void> = {}; // by design name, for the shortcuts
function menuButton(text: string, run: () => void): HTMLButtonElement {
  const b = document.createElement('button');
  b.type = 'button';
  b.setAttribute('role', 'menuitem');
  b.textContent = text;
  b.addEventListener('click', run);
  return b;
}
function buildMenus(menus: [string, (Entry | HTMLElement | null)[]][]) {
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
      if (entry instanceof HTMLElement) { list.append(entry); continue; }
      const b = document.createElement('button');
      b.type = 'button';
      b.setAttribute('role', 'menuitem');
      b.textContent = entry.text;
      const keys = entry.name ? core.menuShortcuts(entry.name) : '';
      if (keys) { b.setAttribute('aria-keyshortcuts', keys); b.dataset.keys = keys; }
      if (entry.name) menuCommands[entry.name] = entry.run; // the session refuses what it cannot do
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
    // Entries made apart from the table (the recent files) close the menu too.
    list.addEventListener('click', (e) => { if ((e.target as Element).closest('[role=group] [role=menuitem]')) close(); });
    document.addEventListener('pointerdown', (e) => { if (!wrap.contains(e.target as Node)) close(); });
    wrap.append(top, list);
    menubar.append(wrap);
  }
}

// The recent files, as the desktop's 最近使ったファイル: newest first, each once, in the order the core keeps.
const recentGroup = document.createElement('div');
recentGroup.setAttribute('role', 'group');
recentGroup.setAttribute('aria-label', caption('Recent1'));
let recent: RecentEntry[] = await recentFiles();
function showRecent() {
  recentGroup.replaceChildren(...recent.map((entry, i) => menuButton(core.recentCaption(i, entry.name), () => void openRecent(entry))));
  if (recent.length) {
    recentGroup.append(menuButton(caption('ClearRecent1'), () => { recent = []; void keepRecentFiles(recent); showRecent(); }));
  }
  recentGroup.hidden = !recent.length;
}
function noteRecent(name: string, handle: RecentEntry['handle'], remove = false) {
  const known = new Map(recent.map((e) => [e.name, e]));
  if (!remove) known.set(name, { name, handle });
  recent = core.recentList(recent.map((e) => e.name), name, remove).map((n) => known.get(n)!).filter((e) => e);
  void keepRecentFiles(recent);
  showRecent();
}
showRecent();

buildMenus([
  [caption('File1'), [
    { text: caption('New1'), name: 'New1', run: () => void newProgram() },
    { text: caption('Open1'), name: 'Open1', run: () => void openFile() },
    recentGroup,
    { text: caption('Save1'), name: 'Save1', run: () => void save(false) },
    { text: caption('Close1'), name: 'Close1', run: () => void save(true) },
    null,
    { text: caption('Print1'), name: 'Print1', run: () => void printProgram(core) },
  ]],
  [caption('Edit1'), [
    { text: caption('Undo1'), name: 'Undo1', id: 'undo', run: () => apply(core.undo()) },
    { text: caption('Redo1'), name: 'Redo1', id: 'redo', run: () => apply(core.redo()) },
    null,
    { text: caption('Cut1'), name: 'Cut1', run: steps.commands.Cut1 },
    { text: caption('Copy1'), name: 'Copy1', run: steps.commands.Copy1 },
    { text: caption('Paste1'), name: 'Paste1', run: steps.commands.Paste1 },
    { text: caption('Duplicate1'), name: 'Duplicate1', run: steps.commands.Duplicate1 },
    null,
    { text: caption('InitialMenu1'), run: () => apply(core.resetMenus()) },
    { text: caption('InitialTime1'), run: () => apply(core.resetTimes()) },
    null,
    { text: caption('extShow1'), run: () => showListing(core.listing(), core.listingDescription()) },
  ]],
  [caption('Perform1'), [
    { text: caption('DataSend1'), name: 'DataSend1', id: 'send', run: () => void transfer.run() },
    { text: caption('Simulate1'), id: 'simulate', run: () => showSimulation(core, message) },
  ]],
  [caption('Help1'), [
    // The window's title is the caption without its access key, as the desktop's.
    { text: caption('Usage1'), name: 'Usage1', run: () => showUsage(caption('Usage1').split(' ')[0]) },
    { text: caption('Abort1'), run: () => void message(texts.product, pageWords.about) },
  ]],
]);


// --- files ---------------------------------------------------------------------

async function unsavedOk(): Promise<boolean> {
  // As the desktop asks: はい saves first (going on only once saved), いいえ discards.
  if (!view.changed) return true;
  const answer = await ask(texts.confirmTitle, texts.saveChanges, true);
  return answer === 'no' || (answer === 'yes' && (await save(false)));
}

async function newProgram() {
  if (!(await unsavedOk())) return;
  fileHandle = null;
  apply(core.newProgram());
  copyWrite(dropCopy());
}

async function openBytes(opened: Opened): Promise<boolean> {
  const result = core.open(opened.bytes, opened.name);
  if (!result.changes) {
    await message(texts.errorTitle, core.openFailureText(opened.name, result.verdict));
    return false;
  }
  fileHandle = opened.handle;
  apply(result.changes);
  noteRecent(opened.name, opened.handle);
  copyWrite(dropCopy());
  const findings = core.check(opened.bytes).findings;
  if (findings.length) announce(findings.join('\n'));
  return true;
}

// A file that is gone or refused shows its message and leaves the list. An
// entry without a handle (a browser without file handles) asks for the file again.
async function openRecent(entry: RecentEntry) {
  if (!(await unsavedOk())) return;
  let opened: Opened | null;
  try {
    opened = await readRecent(entry);
  } catch {
    await message(texts.errorTitle, core.openFailureText(entry.name, null));
    noteRecent(entry.name, null, true);
    return;
  }
  if (opened) { if (!(await openBytes(opened))) noteRecent(entry.name, null, true); return; }
  const chosen = await chooseFile();
  if (chosen) await openBytes(chosen);
}

async function openFile() {
  if (!(await unsavedOk())) return;
  const opened = await chooseFile();
  if (opened) await openBytes(opened);
}

/** Whether the program was saved. */
async function save(asNew: boolean): Promise<boolean> {
  const bytes = core.saveBytes();
  const base = view.file ? view.file.replace(/\.dat$/i, '') : 'NAME';
  try {
    const saved = await saveBytes(bytes, `${base}.dat`, asNew ? null : fileHandle);
    if (!saved) return false;
    fileHandle = saved.handle;
    apply(core.savedAs(saved.name));
    noteRecent(saved.name, saved.handle);
    copyWrite(dropCopy());
    return true;
  } catch {
    await message(texts.errorTitle, core.saveFailureText(`${base}.dat`));
    return false;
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
function tabKeys(e: KeyboardEvent, menuTabs: boolean, tabs: HTMLButtonElement[], select: (shown: number) => Changes) {
  if (!tabs.includes(e.target as HTMLButtonElement)) return;
  const position = core.tabKey(menuTabs, e);
  if (position < 0) return;
  e.preventDefault();
  apply(select(position));
  tabs.filter((t) => !t.hidden)[position]?.focus();
}
palette.tabs[0].parentElement!.addEventListener('keydown', (e) => tabKeys(e, false, palette.tabs, (p) => core.selectPaletteTab(p)));
grid.tabs[0].parentElement!.addEventListener('keydown', (e) => tabKeys(e, true, grid.tabs, (p) => core.selectMenuTab(p)));
grid.bar.addEventListener('input', () => apply(core.scrollGrid(Number(grid.bar.value))));
grid.menus.forEach((m) => m.box.addEventListener('wheel', (e) => {
  e.preventDefault();
  const notch = e.deltaMode === WheelEvent.DOM_DELTA_LINE ? -e.deltaY * 40 : 0;
  apply(core.turnWheel(Math.round(notch || (e.deltaMode === 0 && Math.abs(e.deltaY) >= 100 ? -Math.sign(e.deltaY) * 120 : 0)),
    e.deltaMode === 0 && Math.abs(e.deltaY) < 100 ? Math.round(-(e.deltaY || e.deltaX)) : 0));
}, { passive: false }));

// --- pointer drag and tap-tap --------------------------------------------------------

let pressed = -1;        // the palette item a pointer holds
let dragStart: [number, number] = [0, 0]; // where the drag panel was taken up
let tapped = -1;         // an item tapped, waiting for a cell

function itemOrigin(item: number): [number, number] {
  const [l, t] = layout.items[item].place;
  return [l + page.pageOrigin[0], t + page.pageOrigin[1]];
}
function showDragIcon(item: number, x: number, y: number) {
  const info = layout.items[item];
  dragImg.src = pictureUrl(info.dragPicture);
  dragStart = [Math.round(x), Math.round(y)];
  dragIcon.hidden = false;
  moveDragIcon(item, x, y);
}
function moveDragIcon(item: number, x: number, y: number) {
  // The core places the panel: a marker hangs centred on the pointer, another item keeps its grab.
  const { panel, caption } = core.dragPanel(item, itemOrigin(item), dragStart, Math.round(x), Math.round(y));
  dragLabel.textContent = caption;
  place(dragIcon, panel);
  apply(core.aimDrag([panel[0] - page.boxOrigin[0], panel[1] - page.boxOrigin[1], panel[2], panel[3]]), false);
}

palette.items.forEach((b, i) => {
  b.addEventListener('pointerdown', (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    b.setPointerCapture(e.pointerId);
    const [x, y] = toClient(e);
    pressed = i;
    const [ox, oy] = itemOrigin(i);
    apply(core.pressItem(0, Math.round(x - ox), Math.round(y - oy)));
  });
  // The core starts a drag once the pointer has gone far enough; until then a release is a tap.
  const follow = (e: PointerEvent) => {
    const [x, y] = toClient(e);
    const [ox, oy] = itemOrigin(i);
    const c = apply(core.moveItem(i, Math.round(x - ox), Math.round(y - oy)), false);
    if (c?.drag && view.dragged === i) showDragIcon(i, x, y);
    else if (view.dragged === i) moveDragIcon(i, x, y);
  };
  b.addEventListener('pointermove', (e) => { if (pressed === i) follow(e); });
  const end = (e: PointerEvent, cancelled: boolean) => {
    if (pressed !== i) return;
    if (!cancelled) follow(e); // the release's own place, as if the pointer had moved there first
    pressed = -1;
    const wasDragging = view.dragged === i;
    dragIcon.hidden = true;
    if (cancelled && wasDragging) { core.aimDrag([-1000, -1000, 1, 1]); }
    const c = apply(core.releaseItem(0), wasDragging);
    if (!wasDragging && !cancelled) {
      // A tap: the item waits for a cell (tap-tap composing).
      tapped = tapped === i ? -1 : i;
      palette.items.forEach((it, k) => it.setAttribute('aria-pressed', String(k === tapped)));
      if (tapped >= 0) {
        apply(core.pickUp(tapped));
        announce(core.itemWords(tapped, false));
      } else apply(core.endCarry());
    } else if (c && c.refusal === 0 && wasDragging) {
      announce(core.itemWords(i, true));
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

// A press on a cell picks its Step, with Shift the Steps up to it: before the
// press focuses the cell, so that a first Shift+click reaches from the focused one.
client.addEventListener('pointerdown', (e) => {
  const cell = cellOf(e.target as Element);
  if (cell && e.button === 0 && tapped < 0 && view.carried < 0) steps.select(cell, e.shiftKey);
});
// A tap or click on a cell: the tapped item goes there; otherwise the cell takes the focus.
client.addEventListener('click', (e) => {
  const cell = cellOf(e.target as Element);
  if (!cell) return;
  if (tapped >= 0) {
    const c = apply(core.dropCarried(cell));
    if (c && !c.refusal) announce(core.itemWords(tapped, true));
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
    { text: caption('N4'), enabled: core.canClear(cell), run: () => apply(core.clearItem()) },
    { text: caption('N6'), enabled: true, run: () => apply(core.deleteStep()) },
    { text: caption('N7'), enabled: true, run: () => apply(core.insertStep()) },
    ...steps.popupEntries(cell),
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

async function editValue(item: number, fromDoubleClick: boolean) {
  if (!layout.items[item].valueDialog) return;
  const start = core.beginValueEdit(item, fromDoubleClick);
  render();
  const value = await valueDialog({
    shown: (v) => core.valueDialog(item, v),
    change: (v, p, d) => core.changeDigit(item, v, p, d),
  }, start);
  apply(core.endValueEdit(item, value));
  palette.items[item].focus();
}

// --- keys: what each means is the core's ------------------------------------------

function focusGridCell() {
  render();
  cellElement(grid, view.gridFocus)?.focus();
}

palette.items.forEach((b, i) => b.addEventListener('keydown', (e) => {
  const key = core.key(e);
  if (key.action === KeyAction.Move) {
    e.preventDefault();
    apply(core.movePaletteFocus(i, key.nav));
    palette.items[view.paletteFocus]?.focus();
  } else if (key.action === KeyAction.StepTab) {
    e.preventDefault();
    apply(core.stepPaletteTab(key.tabStep));
    palette.items[view.paletteFocus]?.focus();
  } else if (key.action === KeyAction.EditValue) {
    e.preventDefault();
    void editValue(i, false);
  } else if (key.action === KeyAction.Activate) {
    e.preventDefault();
    const c = apply(core.pickUp(i));
    if (c && !c.refusal) focusGridCell();
  }
}));
palette.items.forEach((b, i) => b.addEventListener('focus', () => { if (view.paletteFocus !== i) apply(core.focusPaletteItem(i)); }));

client.addEventListener('keydown', (e) => {
  const cell = cellOf(e.target as Element);
  if (!cell) return;
  const key = core.key(e, true); // as the cell takes it, carrying or not
  if (key.action !== KeyAction.None && key.action !== KeyAction.Menu) e.preventDefault();
  if (key.action === KeyAction.Move) {
    apply(core.moveGridFocus(cell, key.nav));
    apply(core.focusCell(view.gridFocus), false);
    focusGridCell();
  } else if (key.action === KeyAction.Activate) {
    const item = view.carried;
    const c = apply(core.dropCarried(cell));
    if (c && !c.refusal) announce(core.itemWords(item, true));
    endTapped();
    if (c && !c.refusal) { palette.items[item]?.focus(); }
  } else if (key.action === KeyAction.Cancel) {
    const item = view.carried;
    apply(core.endCarry());
    endTapped();
    palette.items[item]?.focus();
  } else if (key.action === KeyAction.Clear) {
    apply(core.clearCell(cell));
  } else if (key.action === KeyAction.ContextMenu) {
    const r = (e.target as HTMLElement).getBoundingClientRect();
    openPopup(cell, r.left + r.width / 2, r.top + r.height / 2);
  } else if (key.action === KeyAction.StepTab) {
    apply(core.stepMenuTab(key.tabStep));
    focusGridCell();
  } else if (key.action === KeyAction.Select) {
    steps.extend(cell, key.tabStep);
    focusGridCell();
  }
});
client.addEventListener('focusin', (e) => {
  const cell = cellOf(e.target as Element);
  gridHasFocus = !!cell;
  if (cell && (view.gridFocus[0] !== cell[0] || view.gridFocus[1] !== cell[1] || view.gridFocus[2] !== cell[2])) apply(core.focusCell(cell), false);
});
void gridHasFocus;

// The menus' shortcuts, while no dialog is open.
document.addEventListener('keydown', (e) => {
  if (!e.ctrlKey && !e.key.startsWith('F')) return;
  const key = core.key(e);
  const run = key.action === KeyAction.Menu ? menuCommands[key.menu] : undefined;
  if (run && !document.querySelector('dialog[open]')) { e.preventDefault(); run(); }
});

// --- start ------------------------------------------------------------------------------

apply(core.showGrid(), false);
printFromBrowser(core);
addEventListener('beforeunload', (e) => { if (view.changed) e.preventDefault(); });
const copies = await leftCopies();
for (const copy of copies) {
  if (await question(texts.restoreTitle, core.restoreQuestion(new Date(copy.time), new Date()))) {
    const result = core.restore(copy.bytes);
    if (result.changes) { apply(result.changes); copyWrite(dropCopy(copy.key)); break; }
  }
  copyWrite(dropCopy(copy.key));
}
document.documentElement.dataset.ready = 'true';
void startOffline(pageWords);
