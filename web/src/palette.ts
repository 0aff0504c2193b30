// The palette: the left tab control with its two pages and their 27 items,
// the time and repeat labels on them. Items are buttons named by the core's words.
import type { Layout, ViewModel, Words } from './core';
import { pictureUrl } from './artwork';

export interface PaletteView {
  tabs: HTMLButtonElement[];
  pages: HTMLElement[];
  items: HTMLButtonElement[];
  timeLabels: HTMLElement[];
  repeatLabel: HTMLElement;
}

function el<K extends keyof HTMLElementTagNameMap>(tag: K, cls: string, parent: HTMLElement): HTMLElementTagNameMap[K] {
  const e = document.createElement(tag);
  e.className = cls;
  parent.append(e);
  return e;
}
export function place(e: HTMLElement, [l, t, w, h]: number[]) {
  e.style.left = `${l}px`; e.style.top = `${t}px`; e.style.width = `${w}px`; e.style.height = `${h}px`;
}

export function buildPalette(root: HTMLElement, layout: Layout, view: ViewModel, words: Words, headings: string[]): PaletteView {
  const control = el('div', 'palette-tabs', root);
  place(control, [232, 4, 655, 242]);
  const tablist = el('div', 'tablist vertical', control);
  tablist.setAttribute('role', 'tablist');
  tablist.setAttribute('aria-label', 'パレット');
  tablist.setAttribute('aria-orientation', 'vertical');
  const tabs = view.paletteTabs.captions.map((caption, t) => {
    const tab = el('button', 'tab', tablist);
    tab.type = 'button';
    tab.setAttribute('role', 'tab');
    tab.id = `palette-tab-${t}`;
    tab.textContent = caption;
    tab.setAttribute('aria-label', view.paletteTabs.spoken[t]);
    tab.setAttribute('aria-controls', `palette-page-${t}`);
    place(tab, [0, t * 121, 31, 120]);
    return tab;
  });
  const pages = [0, 1].map((p) => {
    const page = el('div', 'page', control);
    page.id = `palette-page-${p}`;
    page.setAttribute('role', 'tabpanel');
    page.setAttribute('aria-labelledby', `palette-tab-${p}`);
    place(page, [31, 1, 623, 239]);
    return page;
  });
  const heading = (p: number, text: string, x: number, y: number) => {
    const h = el('div', 'heading', pages[p]);
    h.textContent = text;
    h.style.left = `${x}px`; h.style.top = `${y}px`;
  };
  heading(0, headings[0], 80, 16); heading(0, headings[1], 272, 16); heading(0, headings[2], 440, 16);
  for (const r of [[51, 66, 177, 97], [243, 66, 177, 97], [435, 66, 94, 97]]) place(el('div', 'shape', pages[1]), r);

  const items = layout.items.map((item, i) => {
    const b = el('button', 'item', pages[item.page]);
    b.type = 'button';
    b.dataset.item = String(i);
    place(b, item.place);
    const img = el('img', '', b);
    img.src = pictureUrl(item.picture);
    img.alt = '';
    img.draggable = false;
    b.setAttribute('aria-label', words.items[i]);
    return b;
  });
  // The labels lie over their items: a time item's caption, the repeat count.
  const label = (item: number, dy: number, cls: string) => {
    const [l, t, w, h] = layout.items[item].place;
    const e = el('span', `item-label ${cls}`, items[item]);
    e.setAttribute('aria-hidden', 'true');
    place(e, [0, h - 16 - 2 + dy, 31 + 0, 16]);
    void l; void t; void w;
    return e;
  };
  const timeLabels = layout.items.map((it, i) => (it.kind === 2 ? i : -1)).filter((i) => i >= 0).map((i) => label(i, 0, 'time'));
  const repeatItem = layout.items.findIndex((it) => it.kind === 4);
  return { tabs, pages, items, timeLabels, repeatLabel: label(repeatItem, -9, 'repeat') };
}

export function syncPalette(p: PaletteView, layout: Layout, view: ViewModel, words: Words) {
  const absolute = view.paletteTabs.absolute;
  p.tabs.forEach((tab, t) => {
    tab.hidden = view.paletteTabs.hidden[t];
    tab.setAttribute('aria-selected', String(t === absolute));
    tab.tabIndex = t === absolute ? 0 : -1;
  });
  p.pages.forEach((page, i) => { page.hidden = !view.pages[i]; });
  p.items.forEach((b, i) => {
    b.hidden = !view.itemShown[i];
    if (b.getAttribute('aria-label') !== words.items[i]) b.setAttribute('aria-label', words.items[i]);
    b.tabIndex = i === view.paletteFocus ? 0 : -1;
    b.classList.toggle('carried', i === view.carried);
  });
  p.timeLabels.forEach((l, j) => { l.textContent = view.times[j].caption; });
  p.repeatLabel.textContent = view.repeat.caption;
}
