// The palette: the left tab control with its two pages and their 27 items,
// the time and repeat labels on them. Items are buttons named by the core's words.
import type { Layout, PageLayout, ViewModel, Words } from './core';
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

export function buildPalette(root: HTMLElement, layout: Layout, design: PageLayout, view: ViewModel, words: Words, headings: string[],
  tabsName: string): PaletteView {
  const control = el('div', 'palette-tabs', root);
  place(control, design.paletteTabs);
  control.style.background = design.colours.palette;
  const tablist = el('div', 'tablist vertical', control);
  tablist.setAttribute('role', 'tablist');
  tablist.setAttribute('aria-label', tabsName);
  tablist.setAttribute('aria-orientation', 'vertical');
  const tabs = view.paletteTabs.captions.map((caption, t) => {
    const tab = el('button', 'tab', tablist);
    tab.type = 'button';
    tab.setAttribute('role', 'tab');
    tab.id = `palette-tab-${t}`;
    tab.textContent = caption;
    tab.setAttribute('aria-label', view.paletteTabs.spoken[t]);
    tab.setAttribute('aria-controls', `palette-page-${t}`);
    place(tab, design.paletteTabRects[t]);
    return tab;
  });
  const pages = [0, 1].map((p) => {
    const page = el('div', 'page', control);
    page.id = `palette-page-${p}`;
    page.setAttribute('role', 'tabpanel');
    page.setAttribute('aria-labelledby', `palette-tab-${p}`);
    place(page, design.palettePage);
    return page;
  });
  design.headings.forEach(([x, y], i) => {
    const h = el('div', 'heading', pages[0]);
    h.textContent = headings[i];
    h.style.left = `${x}px`; h.style.top = `${y}px`;
  });
  for (const r of design.shapes) place(el('div', 'shape', pages[1]), r);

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
  const label = ({ item, place: at }: { item: number; place: number[] }, cls: string) => {
    const e = el('span', `item-label ${cls}`, items[item]);
    e.setAttribute('aria-hidden', 'true');
    place(e, at);
    return e;
  };
  const timeLabels = design.timeLabels.map((l) => label(l, 'time'));
  return { tabs, pages, items, timeLabels, repeatLabel: label(design.repeatLabel, 'repeat') };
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
