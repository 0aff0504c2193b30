// Files in a browser: Open through the File System Access API where it exists
// (the same file is saved back by 上書き保存) or a file input elsewhere, Save
// As through showSaveFilePicker or a download of NAME.dat, the crash copy:
// every change kept in IndexedDB at once, one record per tab of the editor,
// and the recent list: file handles where the browser has them, else names.

export interface Handle {
  name: string; getFile(): Promise<File>;
  createWritable?(): Promise<{ write(b: BlobPart): Promise<void>; close(): Promise<void> }>;
  queryPermission?(o: { mode: string }): Promise<string>;
  requestPermission?(o: { mode: string }): Promise<string>;
}
type PickerWindow = Window & {
  showOpenFilePicker?(o: unknown): Promise<Handle[]>;
  showSaveFilePicker?(o: unknown): Promise<Handle>;
};
const picker = window as PickerWindow;
const types = [{ description: 'data file (*.dat)', accept: { 'application/octet-stream': ['.dat'] } }];

export interface Opened { name: string; bytes: Uint8Array; handle: Handle | null }

export async function chooseFile(): Promise<Opened | null> {
  if (picker.showOpenFilePicker) {
    try {
      const [handle] = await picker.showOpenFilePicker({ types, multiple: false });
      const file = await handle.getFile();
      return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()), handle };
    } catch { return null; } // cancelled
  }
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.dat';
    input.addEventListener('change', async () => {
      const file = input.files?.[0];
      resolve(file ? { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()), handle: null } : null);
    });
    input.addEventListener('cancel', () => resolve(null));
    input.click();
  });
}

export async function readDropped(file: File): Promise<Opened> {
  return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()), handle: null };
}

/** Writes into the handle, or asks for a place (or downloads NAME.dat); the name written, or null. */
export async function saveBytes(bytes: Uint8Array, suggested: string, handle: Handle | null): Promise<{ name: string; handle: Handle | null } | null> {
  const blob = new Blob([bytes as Uint8Array<ArrayBuffer>], { type: 'application/octet-stream' });
  if (handle?.createWritable) {
    const w = await handle.createWritable();
    await w.write(blob);
    await w.close();
    return { name: handle.name, handle };
  }
  if (picker.showSaveFilePicker && !handle) {
    try {
      const chosen = await picker.showSaveFilePicker({ types, suggestedName: suggested });
      return saveBytes(bytes, suggested, chosen);
    } catch { return null; }
  }
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = suggested;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  return { name: suggested, handle: null };
}

// --- the crash copy ---------------------------------------------------------

const tabId = crypto.getRandomValues(new Uint32Array(2)).join('-');
let db: Promise<IDBDatabase> | null = null;
// A tab holds a lock for its life, so another tab's copy is offered only once that tab is gone.
const lockPrefix = 'kerumina-copy-';
navigator.locks?.request(lockPrefix + tabId, () => new Promise(() => undefined));

async function liveTabs(): Promise<Set<string>> {
  const held = (await navigator.locks?.query())?.held ?? [];
  return new Set(held.map((l) => (l.name ?? '').slice(lockPrefix.length)));
}

function open(): Promise<IDBDatabase> {
  db ??= new Promise((resolve, reject) => {
    const request = indexedDB.open('kerumina', 2);
    request.onupgradeneeded = () => {
      const d = request.result;
      if (!d.objectStoreNames.contains('copies')) d.createObjectStore('copies');
      if (!d.objectStoreNames.contains('recent')) d.createObjectStore('recent');
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  return db;
}

async function store(mode: IDBTransactionMode, run: (s: IDBObjectStore) => IDBRequest | void, name = 'copies'): Promise<unknown> {
  const d = await open();
  return new Promise((resolve, reject) => {
    const t = d.transaction(name, mode);
    const request = run(t.objectStore(name));
    t.oncomplete = () => resolve(request ? request.result : undefined);
    t.onerror = () => reject(t.error);
  });
}

export interface Copy { key: string; bytes: Uint8Array; time: number }

/** This tab's copy: written at once after every change. */
export function keepCopy(bytes: Uint8Array): Promise<unknown> {
  return store('readwrite', (s) => s.put({ bytes, time: Date.now() }, tabId)).catch(() => undefined);
}
export function dropCopy(key = tabId): Promise<unknown> {
  return store('readwrite', (s) => s.delete(key)).catch(() => undefined);
}

/** Copies of other tabs that ended without saving, newest first (one tab's copy never overwrites another's). */
export async function leftCopies(): Promise<Copy[]> {
  try {
    const d = await open();
    const live = await liveTabs();
    return await new Promise((resolve) => {
      const copies: Copy[] = [];
      const cursor = d.transaction('copies').objectStore('copies').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { resolve(copies.sort((a, b) => b.time - a.time)); return; }
        if (c.key !== tabId && !live.has(String(c.key))) copies.push({ key: String(c.key), ...(c.value as { bytes: Uint8Array; time: number }) });
        c.continue();
      };
      cursor.onerror = () => resolve([]);
    });
  } catch { return []; }
}

// --- the recent list ---------------------------------------------------------

/** A recent file: its name, and its handle where the browser gives one (it survives a reload). */
export interface RecentEntry { name: string; handle: Handle | null }

export async function recentFiles(): Promise<RecentEntry[]> {
  try {
    const list = await store('readonly', (s) => s.get('list'), 'recent');
    return Array.isArray(list) ? (list as RecentEntry[]) : [];
  } catch { return []; }
}

export function keepRecentFiles(entries: RecentEntry[]): Promise<unknown> {
  return store('readwrite', (s) => s.put(entries, 'list'), 'recent').catch(() => undefined);
}

/** A recent file's bytes through its handle: null when the browser gives no handle or no permission. */
export async function readRecent(entry: RecentEntry): Promise<Opened | null> {
  const handle = entry.handle;
  if (!handle) return null;
  const options = { mode: 'read' };
  if (handle.queryPermission && (await handle.queryPermission(options)) !== 'granted' &&
      (await handle.requestPermission?.(options)) !== 'granted') return null;
  const file = await handle.getFile(); // throws when the file is gone
  return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()), handle };
}
