// Whole Steps on the page: the selection drawn over the grid, cut, copy,
// paste and duplicate through the system clipboard, and a Step dragged by its
// number. Every decision is the session's; the page only carries the
// clipboard's bytes to it and shows what it says.
import type { CellTriple, Changes, Core, ViewModel } from './core';
import type { MenuEntry } from './dialogs';
import type { GridView } from './grid';
import { place } from './palette';

// The editor's own clipboard kind; Chromium takes it as a "web " custom format.
const stepsType = 'web application/x-kerumina-steps';
const foreignTextLimit = 8192; // enough of a foreign text to be refused by
const dragSlop = 10; // design units a Step number goes before it is dragged, as on the desktop

export interface StepsHost {
  core: Core; grid: GridView;
  apply(changes: Changes | null, announceRefusal?: boolean): Changes | null;
  announce(text: string): void;
  view(): ViewModel;
  caption(name: string): string;
  /** Page coordinates → client-area design units. */
  toClient(e: { clientX: number; clientY: number }): [number, number];
  boxOrigin: [number, number];
}

export interface Steps {
  /** The 編集 menu's entries by design name, on the focused cell. */
  commands: Record<'Cut1' | 'Copy1' | 'Paste1' | 'Duplicate1', () => void>;
  /** The grid's context menu's entries, on the cell it opened over. */
  popupEntries(cell: CellTriple): MenuEntry[];
  select(cell: CellTriple, extend: boolean): void;
  extend(cell: CellTriple, delta: number): void;
  /** The selection as the session holds it, after each render. */
  sync(): void;
}

export function setUpSteps(host: StepsHost): Steps {
  const { core, grid } = host;
  // The last copy kept in the page: copy and paste within it work whatever the browser lets the clipboard hold.
  let kept: { bytes: Uint8Array; text: string } | null = null;

  const frames = grid.menus.map((mv) => {
    mv.box.setAttribute('aria-multiselectable', 'true');
    const frame = document.createElement('div');
    frame.className = 'selection';
    frame.hidden = true;
    const line = document.createElement('div');
    line.className = 'boundary';
    line.hidden = true;
    mv.content.append(frame, line);
    return { frame, line };
  });

  const told = (changes: Changes): Changes | null => {
    const c = host.apply(changes, false);
    if (c?.refusal) host.announce(core.stepsRefusalText());
    return c;
  };

  async function toClipboard() {
    const bytes = core.copiedBytes();
    const text = core.copiedText();
    kept = { bytes, text };
    const blob = (data: BlobPart, type: string) => new Blob([data], { type });
    try {
      await navigator.clipboard.write([new ClipboardItem({
        'text/plain': blob(text, 'text/plain'), [stepsType]: blob(bytes as BlobPart, stepsType),
      })]);
    } catch {
      // No custom format here (or no permission): the text alone, the bytes kept in the page.
      try { await navigator.clipboard.writeText(text); } catch { /* the page's copy still pastes */ }
    }
  }

  // What the clipboard holds for the session to judge: the editor's kind, else
  // the start of its text; the page's own copy when the clipboard cannot be read
  // or holds just the text that copy put there.
  async function fromClipboard(): Promise<Uint8Array> {
    try {
      const items = await navigator.clipboard.read();
      for (const item of items) {
        if (item.types.includes(stepsType)) return new Uint8Array(await (await item.getType(stepsType)).arrayBuffer());
      }
      for (const item of items) {
        if (!item.types.includes('text/plain')) continue;
        const text = await (await item.getType('text/plain')).text();
        if (kept && text === kept.text) return kept.bytes;
        return new TextEncoder().encode(text.slice(0, foreignTextLimit));
      }
      return new Uint8Array(); // an empty clipboard: nothing to paste, as the session says
    } catch {
      return kept?.bytes ?? new Uint8Array();
    }
  }

  const copy = (cell: CellTriple) => { if (!told(core.copySteps(cell))?.refusal) void toClipboard(); };
  const cut = (cell: CellTriple) => { if (!told(core.cutSteps(cell))?.refusal) void toClipboard(); };
  const paste = async (cell: CellTriple) => { told(core.pasteSteps(cell, await fromClipboard())); };
  const duplicate = (cell: CellTriple) => { told(core.duplicateSteps(cell)); };
  const focused = () => host.view().gridFocus;

  // --- a Step dragged by its number (mouse, pen or touch) ---
  let drag: { menu: number; step: number; start: [number, number]; moving: boolean } | null = null;
  const gridX = (menu: number, e: PointerEvent) =>
    host.toClient(e)[0] - host.boxOrigin[0] + host.view().menus[menu].scroll;
  const showLine = (menu: number, boundary: number) => frames.forEach(({ line }, m) => {
    line.hidden = m !== menu || boundary < 0;
    if (!line.hidden) place(line, core.boundaryLine(boundary));
  });
  grid.menus.forEach((mv, menu) => {
    mv.content.querySelectorAll<HTMLElement>('.step').forEach((number, step) => {
      number.addEventListener('pointerdown', (e) => {
        if (e.button !== 0) return;
        e.preventDefault();
        number.setPointerCapture(e.pointerId);
        drag = { menu, step, start: host.toClient(e), moving: false };
      });
      number.addEventListener('pointermove', (e) => {
        if (!drag || drag.menu !== menu) return;
        const [x, y] = host.toClient(e);
        if (!drag.moving && Math.abs(x - drag.start[0]) + Math.abs(y - drag.start[1]) <= dragSlop) return;
        drag.moving = true;
        showLine(menu, core.stepBoundary(menu, gridX(menu, e)));
      });
      const end = (e: PointerEvent, cancelled: boolean) => {
        const d = drag;
        drag = null;
        showLine(-1, -1);
        if (!d || d.menu !== menu || cancelled) return;
        const from: CellTriple = [menu, 2, d.step];
        if (!d.moving) { host.apply(core.selectSteps(from, e.shiftKey), false); return; }
        told(core.moveSteps(from, core.stepBoundary(menu, gridX(menu, e)), e.ctrlKey));
      };
      number.addEventListener('pointerup', (e) => end(e, false));
      number.addEventListener('pointercancel', (e) => end(e, true));
    });
  });

  return {
    commands: {
      Cut1: () => cut(focused()),
      Copy1: () => copy(focused()),
      Paste1: () => void paste(focused()),
      Duplicate1: () => duplicate(focused()),
    },
    popupEntries: (cell) => [
      { text: host.caption('Cut2'), enabled: true, run: () => cut(cell) },
      { text: host.caption('Copy2'), enabled: true, run: () => copy(cell) },
      { text: host.caption('Paste2'), enabled: true, run: () => void paste(cell) },
      { text: host.caption('Duplicate2'), enabled: true, run: () => duplicate(cell) },
      { text: host.caption('CopyMenu2'), enabled: true, run: () => {
        if (!told(core.copyWholeMenu(cell[0]))?.refusal) void toClipboard();
      } },
    ],
    select: (cell, extend) => { host.apply(core.selectSteps(cell, extend), false); },
    extend: (cell, delta) => { told(core.extendSelection(cell, delta)); },
    sync() {
      const { menu, first, last, frame } = core.selection();
      grid.menus.forEach((mv, m) => {
        const shown = m === menu;
        frames[m].frame.hidden = !shown;
        if (shown) place(frames[m].frame, frame);
        for (const cells of [mv.markers, mv.actions, mv.conditions]) {
          cells.forEach((c, i) => {
            const selected = String(shown && i >= first && i <= last);
            if (c.getAttribute('aria-selected') !== selected) c.setAttribute('aria-selected', selected);
          });
        }
      });
    },
  };
}
