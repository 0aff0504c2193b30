// Screen-reader words of palette items and cells, from the core's wording
// (the same composition as the desktop's AccessibleNames.cpp).
import type { Layout, ViewModel } from './core';

const kind = { basic: 1, time: 2, sensor: 3, repeat: 4, repeatStart: 5, sub1: 6, sub2: 7, touch: 8 };
const blocked = 0x0fffffff;

function timeItemWords(preset: number, words: string): string {
  return `時間${String.fromCharCode(0x2460 + preset)} ${words}`;
}

export function contentWords(layout: Layout, view: ViewModel, code: number, tenthsWords: string | null): string {
  if (code === 0) return '空き';
  if (code === blocked) return '使用不可';
  const k = (code >> 4) & 0xf;
  const i = code & 0xf;
  const item = layout.items.find((it) => it.code === code || (k === kind.repeat && it.kind === kind.repeat) ||
    (k === kind.time && it.kind === kind.time && it.index === i));
  switch (k) {
    case kind.time: {
      const preset = i;
      return timeItemWords(preset, tenthsWords ?? view.times[preset]?.words ?? '');
    }
    case kind.sensor: return layout.light[i] ?? '不明な項目';
    case kind.repeat: return `${item?.words ?? ''} ${view.repeat.words}`;
    case kind.basic: case kind.sub1: case kind.sub2: case kind.touch: case kind.repeatStart:
      return item?.words ?? '不明な項目';
    default: return '不明な項目';
  }
}

export function itemWords(layout: Layout, view: ViewModel, item: number): string {
  const info = layout.items[item];
  return contentWords(layout, view, info.code, info.kind === kind.time ? view.times[info.index]?.words ?? '' : null);
}

function stepWords(view: ViewModel, menu: number, step: number): string {
  return `${view.menuTabs.captions[menu]} ステップ ${step + 1}`;
}

export function cellWords(layout: Layout, view: ViewModel, menu: number, row: number, index: number): string {
  const m = view.menus[menu];
  if (row === 1) {
    const where = index < m.steps ? `${stepWords(view, menu, index)} の前: ` : `${stepWords(view, menu, m.steps - 1)} の後: `;
    return where + contentWords(layout, view, m.markers[index][0], null);
  }
  if (row === 2) return `${stepWords(view, menu, index)} 動作: ${contentWords(layout, view, m.actions[index][0], null)}`;
  return `${stepWords(view, menu, index)} 条件: ${contentWords(layout, view, m.conditions[index][0], m.values[index].words)}`;
}

/** What a carried item's cell tells ("前進を置けます"); the core's target says whether it may go there. */
export function carryWords(layout: Layout, view: ViewModel, menu: number, row: number, index: number): string {
  const item = itemWords(layout, view, view.carried);
  const [tm, tr, ts] = view.target;
  return tm === menu && tr === row && ts === index ? `${item}を置けます` : `${item}はここには置けません`;
}
