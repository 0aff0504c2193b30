// The wasm loader: instantiates kerumina.wasm (a WASI reactor that needs only
// fd_write, fd_seek and fd_close) and wraps its C facade. Nothing here
// decides a rule; every command goes to the core's editing session.

import type { PrintPage } from './print';

export interface Changes {
  program: boolean; view: boolean; target: boolean; keys: boolean;
  drag: boolean; file: boolean; history: boolean; refusal: number;
}

export type Rect4 = [number, number, number, number];
export type CellTriple = [number, number, number]; // menu, row (1 marker, 2 action, 3 condition), index

export interface Tabs { captions: string[]; spoken: string[]; hidden: boolean[]; selection: number; absolute: number }
export interface ViewModel {
  changed: boolean; file: string; title: string; undo: boolean; redo: boolean;
  paletteTabs: Tabs; menuTabs: Tabs; shownMenu: number;
  pages: [boolean, boolean]; menuBoxes: boolean[]; sensorReference: boolean;
  gridBar: { visible: boolean; min: number; max: number; pos: number };
  markerTitle: number; actionTitle: number; transfer: number;
  times: { value: number; caption: string; words: string }[];
  repeat: { value: number; caption: string; words: string };
  menus: {
    steps: number; markerCount: number; scroll: number;
    markers: [number, number][]; actions: [number, number][]; conditions: [number, number][];
    values: { visible: boolean; caption: string; value: number; words: string; place: Rect4 }[];
  }[];
  target: [number, number, number]; // menu, row, step
  popup: CellTriple;
  carried: number; paletteFocus: number; gridFocus: CellTriple; dragged: number;
  itemShown: boolean[];
  carry: string; // the focused cell's words while the keys carry an item
}
export interface PaletteItemInfo {
  name: string; page: number; place: Rect4; code: number; kind: number; index: number;
  picture: number; dragPicture: number; valueDialog: boolean;
}
export interface Layout {
  items: PaletteItemInfo[]; markers: Rect4[]; actions: Rect4[]; conditions: Rect4[]; stepLabels: Rect4[];
  markerFiller: Rect4; conditionTitle: number; box: [number, number, number]; ranges: [number, number];
  rowWords: [string, string, string]; // what each row's cells are for
  pictures: string[]; // picture id → artwork file
  markerPanel: number;
}
/** What a screen reader says for each palette item and cell. */
export interface Words { items: string[]; menus: { markers: string[]; actions: string[]; conditions: string[] }[] }
export interface Texts {
  product: string; errorTitle: string;
  confirmTitle: string; saveChanges: string; restoreTitle: string;
  yes: string; no: string; cancel: string; paletteHeadings: [string, string, string];
  listingName: string; gridScrollName: string;
}
export interface ValueDialog {
  title: string; unit: string; digitWords: [string, string, string]; minimum: number; maximum: number;
  tenths: boolean; digits: [number, number, number]; words: string;
}

export const enum Key { Left, Right, Up, Down, Home, End }

/** Where the window's parts lie and their colours, as designed (client-area units). */
export interface PageLayout {
  client: [number, number]; transferPanel: Rect4;
  paletteTabs: Rect4; paletteTabRects: Rect4[]; palettePage: Rect4; pageOrigin: [number, number];
  headings: [number, number][]; shapes: Rect4[];
  // The time items' labels in the presets' order and the repeat item's, in the item's coordinates.
  timeLabels: { item: number; place: Rect4 }[]; repeatLabel: { item: number; place: Rect4 };
  menuTabs: Rect4; menuTabHeight: number; scrollBox: Rect4; boxOrigin: [number, number];
  gridScrollbar: Rect4; rowTitles: Rect4[];
  colours: { client: string; palette: string; paletteTab: string; menuTabs: string; menuTab: string; menus: string[]; transferPanel: string };
}
/** The words of the page's own controls. */
export interface PageWords {
  ok: string; close: string; paletteTabs: string; menuTabs: string; rows: [string, string, string];
  newVersion: string; reload: string; about: string;
}
export const enum KeyAction { None, Move, StepTab, EditValue, Activate, Cancel, Clear, ContextMenu, Select, Menu }
export interface KeyMeaning { action: KeyAction; nav: Key; tabStep: number; menu: string }

export type Exports = Record<string, (...args: number[]) => number> & { memory: WebAssembly.Memory; _initialize(): void };

export class Core {
  private constructor(private readonly x: Exports) {}
  /** The module's functions, for a part of the page that wraps its own (sim.ts). */
  get module(): Exports { return this.x; }

  static async load(url: string | URL): Promise<Core> {
    let memory: WebAssembly.Memory | undefined;
    const view = () => new DataView(memory!.buffer);
    const wasi = {
      // The core writes nothing; whatever reaches stdout or stderr goes to the console.
      fd_write(fd: number, iovs: number, count: number, written: number): number {
        let total = 0;
        let text = '';
        for (let i = 0; i < count; ++i) {
          const ptr = view().getUint32(iovs + i * 8, true);
          const len = view().getUint32(iovs + i * 8 + 4, true);
          text += new TextDecoder().decode(new Uint8Array(memory!.buffer, ptr, len));
          total += len;
        }
        if (text) (fd === 2 ? console.error : console.log)(text);
        view().setUint32(written, total, true);
        return 0;
      },
      fd_seek: () => 70, // ESPIPE
      fd_close: () => 0,
    };
    const response = await fetch(url);
    const { instance } = 'instantiateStreaming' in WebAssembly && response.headers.get('content-type') === 'application/wasm'
      ? await WebAssembly.instantiateStreaming(response, { wasi_snapshot_preview1: wasi })
      : await WebAssembly.instantiate(await response.arrayBuffer(), { wasi_snapshot_preview1: wasi });
    const x = instance.exports as unknown as Exports;
    memory = x.memory;
    x._initialize();
    return new Core(x);
  }

  private bytesOut(): Uint8Array {
    const ptr = this.x.kerumina_out();
    const size = this.x.kerumina_out_size();
    return new Uint8Array(this.x.memory.buffer, ptr, size).slice();
  }
  private textOut(): string { return new TextDecoder().decode(this.bytesOut()); }
  private withBytes<T>(bytes: Uint8Array, use: (ptr: number) => T): T {
    const ptr = this.x.kerumina_alloc(bytes.length);
    new Uint8Array(this.x.memory.buffer, ptr, bytes.length).set(bytes);
    try { return use(ptr); } finally { this.x.kerumina_free(ptr); }
  }
  private withText<T>(text: string, use: (ptr: number) => T): T {
    const bytes = new TextEncoder().encode(text);
    const z = new Uint8Array(bytes.length + 1);
    z.set(bytes);
    return this.withBytes(z, use);
  }
  private static changes(code: number): Changes {
    return {
      program: !!(code & 1), view: !!(code & 2), target: !!(code & 4), keys: !!(code & 8),
      drag: !!(code & 16), file: !!(code & 32), history: !!(code & 64), refusal: (code >> 8) & 0xff,
    };
  }
  private call(name: string, ...args: number[]): Changes { return Core.changes(this.x[name](...args)); }
  /** A facade function by name, and the buffer it filled: for a module that wraps its own part of the facade. */
  raw(name: string, ...args: number[]): number { return this.x[name](...args); }
  rawText(): string { return this.textOut(); }

  view(): ViewModel { this.x.kerumina_view(); return JSON.parse(this.textOut()); }
  layout(): Layout { this.x.kerumina_layout(); return JSON.parse(this.textOut()); }
  words(): Words { this.x.kerumina_words(); return JSON.parse(this.textOut()); }
  refusalText(refusal: number): string { this.x.kerumina_refusal_text(refusal); return this.textOut(); }
  texts(): Texts { this.x.kerumina_texts(); return JSON.parse(this.textOut()); }
  pageLayout(): PageLayout { this.x.kerumina_page_layout(); return JSON.parse(this.textOut()); }
  pageWords(): PageWords { this.x.kerumina_page_words(); return JSON.parse(this.textOut()); }
  /** What a key means; on a grid cell as the cell takes it, carrying or not. */
  key(e: KeyboardEvent, onCell = false): KeyMeaning {
    this.withText(e.key, (k) => this.x.kerumina_key(k, e.ctrlKey ? 1 : 0, e.shiftKey ? 1 : 0, e.altKey ? 1 : 0, onCell ? 1 : 0));
    return JSON.parse(this.textOut());
  }
  /** The shown tab a focused tab list goes to on a key, or -1. */
  tabKey(menuTabs: boolean, e: KeyboardEvent): number {
    return this.withText(e.key, (k) => this.x.kerumina_tab_key(menuTabs ? 1 : 0, k, e.ctrlKey ? 1 : 0, e.shiftKey ? 1 : 0, e.altKey ? 1 : 0));
  }
  /** A menu command's shortcuts as aria-keyshortcuts names them. */
  menuShortcuts(name: string): string { this.withText(name, (n) => this.x.kerumina_menu_shortcuts(n)); return this.textOut(); }
  /** The recent list with `name` in front (or without it): the core keeps the order and the limit. */
  recentList(names: string[], name: string, remove = false): string[] {
    this.withText(names.join('\n'), (l) => this.withText(name, (n) => this.x.kerumina_recent_list(l, n, remove ? 1 : 0)));
    return this.textOut().split('\n').filter((l) => l);
  }
  recentCaption(index: number, name: string): string {
    this.withText(name, (n) => this.x.kerumina_recent_caption(index, n));
    return this.textOut();
  }
  /** The question for a crash copy written at `time` (local time). */
  restoreQuestion(time: Date, now: Date): string {
    this.x.kerumina_restore_question(time.getFullYear(), time.getMonth() + 1, time.getDate(), time.getHours(),
      time.getMinutes(), now.getFullYear());
    return this.textOut();
  }
  /** A menu entry's caption by its design name: "新規作成 (N)" for New1. */
  menuCaption(name: string): string { this.withText(name, (n) => this.x.kerumina_menu_caption(n)); return this.textOut(); }
  listingDescription(): string { this.x.kerumina_listing_description(); return this.textOut(); }
  /** The message of a file that is gone, or whose bytes are no program (`verdict` of open), naming it. */
  openFailureText(name: string, verdict: number | null): string {
    this.withText(name, (n) => this.x.kerumina_open_failure_text(verdict === null ? 1 : 5, verdict ?? 0, n));
    return this.textOut();
  }
  saveFailureText(name: string): string { this.withText(name, (n) => this.x.kerumina_save_failure_text(n)); return this.textOut(); }
  readVerdict(verdict: number): string { this.x.kerumina_read_verdict(verdict); return this.textOut(); }
  /** What is said once an item is taken up to be placed, or placed. */
  itemWords(item: number, placed: boolean): string { this.x.kerumina_item_words(item, placed ? 1 : 0); return this.textOut(); }
  valueDialog(item: number, value: number): ValueDialog {
    this.x.kerumina_value_dialog(item, value);
    return JSON.parse(this.textOut());
  }
  /** The dragged item's panel with the pointer at (x, y), the drag started at `start` over the item at `itemAt`. */
  dragPanel(item: number, itemAt: [number, number], start: [number, number], x: number, y: number): { panel: Rect4; caption: string } {
    this.x.kerumina_drag_panel(item, ...itemAt, ...start, x, y);
    return JSON.parse(this.textOut());
  }
  listing(): string { this.x.kerumina_listing(); return this.textOut(); }
  /** The printed page: the core's plan and all it draws (print.ts). */
  printPage(): PrintPage { this.x.kerumina_print_page(); return JSON.parse(this.textOut()) as PrintPage; }
  saveBytes(): Uint8Array { this.x.kerumina_save_bytes(); return this.bytesOut(); }
  /** 0 read (findings returned), 1 bad signature, 2 too short. */
  check(bytes: Uint8Array): { verdict: number; findings: string[] } {
    const verdict = this.withBytes(bytes, (p) => this.x.kerumina_check_bytes(p, bytes.length));
    return { verdict, findings: this.textOut().split('\n').filter((l) => l) };
  }

  newProgram(): Changes { return this.call('kerumina_new'); }
  /** null when the bytes are not a program file (verdict 1 bad signature, 2 too short). */
  open(bytes: Uint8Array, name: string): { changes: Changes | null; verdict: number } {
    return this.readInto(bytes, (p, v) => this.withText(name, (n) => this.x.kerumina_open(p, bytes.length, n, v)));
  }
  restore(bytes: Uint8Array): { changes: Changes | null; verdict: number } {
    return this.readInto(bytes, (p, v) => this.x.kerumina_restore(p, bytes.length, v));
  }
  private readInto(bytes: Uint8Array, run: (ptr: number, verdict: number) => number) {
    const verdictPtr = this.x.kerumina_alloc(4);
    try {
      const code = this.withBytes(bytes, (p) => run(p, verdictPtr));
      const verdict = new DataView(this.x.memory.buffer).getInt32(verdictPtr, true);
      return { changes: code < 0 ? null : Core.changes(code), verdict };
    } finally { this.x.kerumina_free(verdictPtr); }
  }
  savedAs(name: string): Changes { return Core.changes(this.withText(name, (n) => this.x.kerumina_saved_as(n))); }
  undo() { return this.call('kerumina_undo'); }
  redo() { return this.call('kerumina_redo'); }
  resetMenus() { return this.call('kerumina_reset_menus'); }
  resetTimes() { return this.call('kerumina_reset_times'); }
  aimPopup(c: CellTriple) { return this.call('kerumina_aim_popup', ...c); }
  canClear(c: CellTriple): boolean { return this.x.kerumina_can_clear(...c) !== 0; }
  clearItem() { return this.call('kerumina_clear_item'); }
  deleteStep() { return this.call('kerumina_delete_step'); }
  insertStep() { return this.call('kerumina_insert_step'); }
  clearCell(c: CellTriple) { return this.call('kerumina_clear_cell', ...c); }
  beginValueEdit(item: number, fromDoubleClick: boolean): number {
    return this.x.kerumina_begin_value_edit(item, fromDoubleClick ? 1 : 0);
  }
  endValueEdit(item: number, value: number | null) {
    return this.call('kerumina_end_value_edit', item, value === null ? 0 : 1, value ?? 0);
  }
  changeDigit(item: number, value: number, position: number, delta: number): number {
    return this.x.kerumina_change_digit(item, value, position, delta);
  }
  selectPaletteTab(shown: number) { return this.call('kerumina_select_palette_tab', shown); }
  selectMenuTab(shown: number) { return this.call('kerumina_select_menu_tab', shown); }
  showGrid() { return this.call('kerumina_show_grid'); }
  scrollGrid(position: number) { return this.call('kerumina_scroll_grid', position); }
  turnWheel(angle: number, pixels: number) { return this.call('kerumina_turn_wheel', angle, pixels); }
  pressItem(button: number, x: number, y: number) { return this.call('kerumina_press_item', button, x, y); }
  moveItem(item: number, x: number, y: number) { return this.call('kerumina_move_item', item, x, y); }
  aimDrag(r: Rect4) { return this.call('kerumina_aim_drag', ...r); }
  releaseItem(button: number) { return this.call('kerumina_release_item', button); }
  focusPaletteItem(item: number) { return this.call('kerumina_focus_palette_item', item); }
  movePaletteFocus(item: number, key: Key) { return this.call('kerumina_move_palette_focus', item, key); }
  stepPaletteTab(delta: number) { return this.call('kerumina_step_palette_tab', delta); }
  stepMenuTab(delta: number) { return this.call('kerumina_step_menu_tab', delta); }
  pickUp(item: number) { return this.call('kerumina_pick_up', item); }
  focusCell(c: CellTriple) { return this.call('kerumina_focus_cell', ...c); }
  moveGridFocus(c: CellTriple, key: Key) { return this.call('kerumina_move_grid_focus', ...c, key); }
  dropCarried(c: CellTriple) { return this.call('kerumina_drop_carried', ...c); }
  endCarry() { return this.call('kerumina_end_carry'); }

  // Whole Steps (abi_steps.h): the selection, the clipboard's commands, a Step dragged by its number.
  selectSteps(c: CellTriple, extend: boolean) { return this.call('kerumina_select_steps', ...c, extend ? 1 : 0); }
  extendSelection(c: CellTriple, delta: number) { return this.call('kerumina_extend_selection', ...c, delta); }
  copySteps(c: CellTriple) { return this.call('kerumina_copy_steps', ...c); }
  copyWholeMenu(menu: number) { return this.call('kerumina_copy_whole_menu', menu); }
  cutSteps(c: CellTriple) { return this.call('kerumina_cut_steps', ...c); }
  pasteSteps(c: CellTriple, clipboard: Uint8Array) {
    return Core.changes(this.withBytes(clipboard, (p) => this.x.kerumina_paste_steps(...c, p, clipboard.length)));
  }
  duplicateSteps(c: CellTriple) { return this.call('kerumina_duplicate_steps', ...c); }
  moveSteps(c: CellTriple, boundary: number, copy: boolean) { return this.call('kerumina_move_steps', ...c, boundary, copy ? 1 : 0); }
  /** The last whole-Step command's refusal in the core's words. */
  stepsRefusalText(): string { this.x.kerumina_steps_refusal_text(); return this.textOut(); }
  /** The last copy or cut as the editor's own bytes, and as listing lines. */
  copiedBytes(): Uint8Array { this.x.kerumina_copied_bytes(); return this.bytesOut(); }
  copiedText(): string { this.x.kerumina_copied_text(); return this.textOut(); }
  stepBoundary(menu: number, x: number): number { return this.x.kerumina_step_boundary(menu, Math.round(x)); }
  selection(): { menu: number; first: number; last: number; frame: Rect4 } { this.x.kerumina_selection(); return JSON.parse(this.textOut()); }
  boundaryLine(boundary: number): Rect4 { this.x.kerumina_boundary_line(boundary); return JSON.parse(this.textOut()).line; }
}
