// The page's dialogs: the value dialogs (three digits with + and −), the
// listing window, messages and yes/no questions, and the grid's context menu.
// Each is a native <dialog>, so focus, Escape and screen readers work as usual.
import type { PageWords, Texts, ValueDialog } from './core';

// The core's words of the buttons and the listing window.
let words: Pick<Texts, 'yes' | 'no' | 'cancel' | 'listingName'> & Pick<PageWords, 'ok' | 'close'>;
export function useTexts(texts: Texts, page: PageWords) { words = { ...texts, ok: page.ok, close: page.close }; }

function dialog(title: string, cls: string): { d: HTMLDialogElement; body: HTMLElement } {
  const d = document.createElement('dialog');
  d.className = `window ${cls}`;
  d.setAttribute('aria-label', title);
  const bar = document.createElement('div');
  bar.className = 'title';
  bar.textContent = title;
  const body = document.createElement('div');
  body.className = 'body';
  d.append(bar, body);
  document.body.append(d);
  return { d, body };
}

function button(parent: HTMLElement, text: string, label?: string): HTMLButtonElement {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = text;
  if (label) b.setAttribute('aria-label', label);
  parent.append(b);
  return b;
}

export interface DigitRules {
  shown(value: number): ValueDialog; // the core's dialog showing a value
  change(value: number, position: number, delta: number): number; // the core's digit wheel
}

/** Resolves with the value chosen, or null when cancelled. */
export function valueDialog(source: DigitRules, start: number): Promise<number | null> {
  return new Promise((resolve) => {
    const rules = source.shown(start);
    const { d, body } = dialog(rules.title, 'value-dialog');
    let value = start;
    const digits = document.createElement('div');
    digits.className = 'digits';
    body.append(digits);
    const shown: HTMLElement[] = [];
    const pluses: HTMLButtonElement[] = [];
    const minuses: HTMLButtonElement[] = [];
    for (let p = 0; p < 3; ++p) {
      const col = document.createElement('div');
      col.className = 'digit';
      digits.append(col);
      pluses.push(button(col, '+', `${rules.digitWords[p]} +`));
      const out = document.createElement('span');
      out.className = 'shown';
      out.setAttribute('aria-hidden', 'true'); // the status below says the whole value
      col.append(out);
      shown.push(out);
      minuses.push(button(col, '\u2212', `${rules.digitWords[p]} \u2212`));
    }
    const unit = document.createElement('span');
    unit.className = 'unit';
    unit.textContent = rules.unit;
    digits.append(unit);
    const live = document.createElement('output');
    live.className = 'sr-only';
    live.setAttribute('role', 'status');
    live.setAttribute('aria-live', 'polite');
    body.append(live);
    const row = document.createElement('div');
    row.className = 'buttons';
    body.append(row);
    const ok = button(row, words.ok);
    const cancel = button(row, words.cancel);
    const show = () => {
      const now = source.shown(value);
      shown.forEach((o, i) => { o.textContent = String(now.digits[i]); });
      live.textContent = now.words;
    };
    const change = (p: number, delta: number) => { value = source.change(value, p, delta); show(); };
    pluses.forEach((b, p) => b.addEventListener('click', () => change(p, 1)));
    minuses.forEach((b, p) => b.addEventListener('click', () => change(p, -1)));
    const finish = (v: number | null) => { d.close(); d.remove(); resolve(v); };
    ok.addEventListener('click', () => finish(value));
    cancel.addEventListener('click', () => finish(null));
    d.addEventListener('cancel', (e) => { e.preventDefault(); finish(null); });
    d.addEventListener('keydown', (e) => {
      const focused = document.activeElement;
      const p = Math.max(pluses.indexOf(focused as HTMLButtonElement), minuses.indexOf(focused as HTMLButtonElement));
      if (e.key === 'Enter') { e.preventDefault(); finish(value); }
      else if (p >= 0 && (e.key === 'ArrowUp' || e.key === '+')) { e.preventDefault(); change(p, 1); }
      else if (p >= 0 && (e.key === 'ArrowDown' || e.key === '-')) { e.preventDefault(); change(p, -1); }
      else if (p >= 0 && (e.key === 'ArrowLeft' || e.key === 'ArrowRight')) {
        e.preventDefault();
        const list = pluses.includes(focused as HTMLButtonElement) ? pluses : minuses;
        list[Math.min(2, Math.max(0, p + (e.key === 'ArrowLeft' ? -1 : 1)))].focus();
      }
    });
    show();
    d.showModal();
    pluses[0].focus();
  });
}

export function showListing(text: string, description: string) {
  const { d, body } = dialog(words.listingName, 'listing');
  const memo = document.createElement('textarea');
  memo.readOnly = true;
  memo.value = text;
  memo.setAttribute('aria-label', words.listingName);
  memo.setAttribute('aria-description', description);
  body.append(memo);
  const close = button(body, words.close);
  close.addEventListener('click', () => { d.close(); d.remove(); });
  d.addEventListener('close', () => d.remove());
  d.showModal();
  memo.focus();
}

/** The usage page (help/usage.html, the desktop's, with the editor's pictures) in a window of its own. */
export function showUsage(title: string) {
  const open = document.querySelector<HTMLDialogElement>('dialog.usage[open]');
  if (open) { open.focus(); return; }
  const { d, body } = dialog(title, 'usage');
  const page = document.createElement('iframe');
  page.src = 'help/usage.html';
  page.title = title;
  body.append(page);
  const close = button(body, words.close);
  close.addEventListener('click', () => d.close());
  d.addEventListener('close', () => d.remove());
  d.showModal();
  close.focus();
}

export function message(title: string, text: string): Promise<void> {
  return new Promise((resolve) => {
    const { d, body } = dialog(title, 'message');
    d.setAttribute('role', 'alertdialog');
    const p = document.createElement('p');
    p.textContent = text;
    body.append(p);
    const ok = button(body, words.ok);
    ok.addEventListener('click', () => d.close());
    d.addEventListener('close', () => { d.remove(); resolve(); });
    d.showModal();
    ok.focus();
  });
}

export function question(title: string, text: string): Promise<boolean> {
  return ask(title, text, false).then((a) => a === 'yes');
}

/** はい, いいえ and, with `withCancel`, キャンセル; Escape answers キャンセル (いいえ without it). */
export function ask(title: string, text: string, withCancel: boolean): Promise<'yes' | 'no' | 'cancel'> {
  return new Promise((resolve) => {
    const { d, body } = dialog(title, 'message');
    d.setAttribute('role', 'alertdialog');
    const p = document.createElement('p');
    p.textContent = text;
    body.append(p);
    const row = document.createElement('div');
    row.className = 'buttons';
    body.append(row);
    const yes = button(row, words.yes);
    const no = button(row, words.no);
    const cancel = withCancel ? button(row, words.cancel) : null;
    let answer: 'yes' | 'no' | 'cancel' = withCancel ? 'cancel' : 'no';
    const answered = (a: typeof answer) => { answer = a; d.close(); };
    yes.addEventListener('click', () => answered('yes'));
    no.addEventListener('click', () => answered('no'));
    cancel?.addEventListener('click', () => answered('cancel'));
    d.addEventListener('keydown', (e) => {
      if (e.key.toLowerCase() === 'y') answered('yes');
      if (e.key.toLowerCase() === 'n') answered('no');
    });
    d.addEventListener('close', () => { d.remove(); resolve(answer); });
    d.showModal();
    no.focus();
  });
}

export interface MenuEntry { text: string; enabled: boolean; run(): void }

/** A context menu at (x, y) in page pixels; keys: arrows, Enter, Escape. */
export function contextMenu(x: number, y: number, entries: MenuEntry[], back: HTMLElement | null) {
  document.querySelector('.context-menu')?.remove();
  const menu = document.createElement('div');
  menu.className = 'context-menu';
  menu.setAttribute('role', 'menu');
  menu.style.left = `${x}px`;
  menu.style.top = `${y}px`;
  const items = entries.map((entry) => {
    const b = document.createElement('button');
    b.type = 'button';
    b.setAttribute('role', 'menuitem');
    b.textContent = entry.text;
    b.disabled = !entry.enabled;
    b.addEventListener('click', () => { close(); entry.run(); });
    menu.append(b);
    return b;
  });
  const close = () => { menu.remove(); document.removeEventListener('pointerdown', outside, true); back?.focus(); };
  const outside = (e: Event) => { if (!menu.contains(e.target as Node)) close(); };
  menu.addEventListener('keydown', (e) => {
    const enabled = items.filter((b) => !b.disabled);
    const at = enabled.indexOf(document.activeElement as HTMLButtonElement);
    if (e.key === 'Escape') { e.preventDefault(); close(); }
    if (e.key === 'ArrowDown') { e.preventDefault(); enabled[(at + 1) % enabled.length]?.focus(); }
    if (e.key === 'ArrowUp') { e.preventDefault(); enabled[(at - 1 + enabled.length) % enabled.length]?.focus(); }
  });
  document.body.append(menu);
  document.addEventListener('pointerdown', outside, true);
  items.find((b) => !b.disabled)?.focus();
}
