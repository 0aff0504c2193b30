// The grid: the menu tab control on top, one scroll box per RobotMenu with
// its marker, action and condition cells, Step numbers and value labels,
// the row titles, the drop target's outline and the flat scroll bar.
import type { CellTriple, Layout, PageLayout, PageWords, ViewModel, Words } from './core';
import { pictureUrl } from './artwork';
import { place } from './palette';

export interface MenuView {
  box: HTMLElement; content: HTMLElement;
  rows: HTMLElement[]; // marker, action, condition rows (role=row)
  markers: HTMLElement[]; actions: HTMLElement[]; conditions: HTMLElement[];
  values: HTMLElement[]; target: HTMLElement;
}
export interface GridView {
  tabs: HTMLButtonElement[]; menus: MenuView[]; titles: HTMLImageElement[]; bar: HTMLInputElement;
}


function el<K extends keyof HTMLElementTagNameMap>(tag: K, cls: string, parent: HTMLElement): HTMLElementTagNameMap[K] {
  const e = document.createElement(tag);
  e.className = cls;
  parent.append(e);
  return e;
}

export function cellOf(e: Element | null): CellTriple | null {
  const c = e?.closest<HTMLElement>('[data-cell]');
  return c ? (c.dataset.cell!.split(',').map(Number) as CellTriple) : null;
}

export function cellElement(g: GridView, [m, r, i]: CellTriple): HTMLElement | undefined {
  const menu = g.menus[m];
  return r === 1 ? menu?.markers[i] : r === 2 ? menu?.actions[i] : menu?.conditions[i];
}

export function buildGrid(root: HTMLElement, layout: Layout, design: PageLayout, view: ViewModel, scrollName: string,
  names: PageWords): GridView {
  const menuColours = design.colours.menus;
  const control = el('div', 'menu-tabs', root);
  place(control, design.menuTabs);
  control.style.background = design.colours.menuTabs;
  const tablist = el('div', 'tablist', control);
  tablist.style.height = `${design.menuTabHeight}px`;
  tablist.setAttribute('role', 'tablist');
  tablist.setAttribute('aria-label', names.menuTabs);
  const tabs = view.menuTabs.captions.map((caption, t) => {
    const tab = el('button', 'tab', tablist);
    tab.type = 'button';
    tab.setAttribute('role', 'tab');
    tab.id = `menu-tab-${t}`;
    tab.setAttribute('aria-controls', `menu-box-${t}`);
    tab.textContent = caption;
    tab.setAttribute('aria-label', view.menuTabs.spoken[t]);
    tab.style.setProperty('--menu-colour', menuColours[t]);
    tab.style.height = `${design.menuTabHeight}px`;
    return tab;
  });
  const menus = view.menus.map((menu, m) => {
    const box = el('div', 'box', control);
    box.id = `menu-box-${m}`;
    box.setAttribute('role', 'grid');
    box.setAttribute('aria-labelledby', `menu-tab-${m}`);
    box.style.background = menuColours[m];
    place(box, design.scrollBox);
    const content = el('div', 'content', box);
    const range = m === 0 ? layout.ranges[0] : layout.ranges[1];
    place(content, [0, 0, Math.max(range, layout.box[0]), layout.box[1]]);
    const rows = names.rows.map((name) => {
      const row = el('div', 'row', content);
      row.setAttribute('role', 'row');
      row.setAttribute('aria-label', name);
      return row;
    });
    const cell = (row: number, index: number, rect: number[], cls: string) => {
      const c = el('div', `cell ${cls}`, rows[row - 1]);
      c.setAttribute('role', 'gridcell');
      c.tabIndex = -1;
      c.dataset.cell = `${m},${row},${index}`;
      place(c, rect);
      el('img', '', c).alt = '';
      return c;
    };
    const markers = Array.from({ length: menu.markerCount }, (_, s) => {
      const c = cell(1, s, layout.markers[s], 'marker');
      if (m !== 0) c.hidden = true; // the sub menus' marker cells exist but are never shown
      return c;
    });
    if (m === 0) {
      const filler = el('div', 'filler', content);
      place(filler, layout.markerFiller);
      filler.style.background = menuColours[0];
    }
    const actions: HTMLElement[] = [];
    const conditions: HTMLElement[] = [];
    const values: HTMLElement[] = [];
    for (let s = 0; s < menu.steps; ++s) {
      actions.push(cell(2, s, layout.actions[s], 'action'));
      conditions.push(cell(3, s, layout.conditions[s], 'condition'));
      const v = el('span', 'value', content);
      v.setAttribute('aria-hidden', 'true');
      values.push(v);
      const step = el('span', 'step', content);
      step.textContent = String(s + 1);
      step.setAttribute('aria-hidden', 'true');
      place(step, layout.stepLabels[s]);
    }
    const target = el('div', 'target', content);
    target.hidden = true;
    return { box, content, rows, markers, actions, conditions, values, target };
  });
  // Row titles beside the boxes, at the rows' heights.
  const titles = design.rowTitles.map(([left, top, width]) => {
    const img = el('img', 'row-title', root);
    img.alt = '';
    img.style.left = `${left}px`;
    img.style.top = `${top}px`;
    img.style.width = `${width}px`;
    return img;
  });
  const bar = el('input', 'grid-bar', root);
  bar.type = 'range';
  bar.setAttribute('aria-label', scrollName);
  place(bar, design.gridScrollbar);
  return { tabs, menus, titles, bar };
}

export function syncGrid(g: GridView, layout: Layout, view: ViewModel, words: Words, focusable: boolean) {
  const absolute = view.menuTabs.absolute;
  g.tabs.forEach((tab, t) => {
    tab.hidden = view.menuTabs.hidden[t];
    tab.setAttribute('aria-selected', String(t === absolute));
    tab.tabIndex = t === absolute ? 0 : -1;
  });
  const [fm, fr, fi] = view.gridFocus;
  g.menus.forEach((mv, m) => {
    const menu = view.menus[m];
    mv.box.hidden = !view.menuBoxes[m];
    mv.content.style.transform = `translateX(${-menu.scroll}px)`;
    const sync = (cells: HTMLElement[], data: [number, number][], words: string[], row: number) => cells.forEach((c, i) => {
      const img = c.firstElementChild as HTMLImageElement;
      const url = pictureUrl(data[i][1]);
      if (img.getAttribute('src') !== url) img.setAttribute('src', url);
      if (c.getAttribute('aria-label') !== words[i]) c.setAttribute('aria-label', words[i]);
      const focused = fm === m && fr === row && fi === i;
      const description = (focused && view.carry) || layout.rowWords[row - 1];
      if (c.getAttribute('aria-description') !== description) c.setAttribute('aria-description', description);
      c.tabIndex = focusable && focused ? 0 : -1;
    });
    const said = words.menus[m];
    sync(mv.markers, menu.markers, said.markers, 1);
    sync(mv.actions, menu.actions, said.actions, 2);
    sync(mv.conditions, menu.conditions, said.conditions, 3);
    mv.values.forEach((v, i) => {
      const value = menu.values[i];
      v.hidden = !value.visible;
      v.textContent = value.caption;
      place(v, value.place);
    });
    const [tm, tr, ts] = view.target;
    mv.target.hidden = tm !== m;
    if (tm === m) {
      const rects = tr === 1 ? layout.markers : tr === 2 ? layout.actions : layout.conditions;
      place(mv.target, rects[ts]);
    }
  });
  const titles = [view.markerTitle, view.actionTitle, layout.conditionTitle];
  g.titles.forEach((img, r) => {
    const url = pictureUrl(titles[r]);
    if (img.getAttribute('src') !== url) img.setAttribute('src', url);
  });
  g.bar.hidden = !view.gridBar.visible;
  g.bar.min = String(view.gridBar.min);
  g.bar.max = String(view.gridBar.max);
  g.bar.value = String(view.gridBar.pos);
}
