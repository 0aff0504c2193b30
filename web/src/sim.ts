// The simulation window: the program as the robot receives it, run by the
// core on a virtual track. The core keeps the run, its pacing and its words;
// the page draws the floor, the trail and the car on a canvas at the display's
// frame rate and hands each frame's elapsed time to the core, which advances
// the run in its fixed ticks. Track pictures are decoded here and handed to
// the core as RGBA pixels.
import type { Core, Exports } from './core';

interface Opened {
  title: string; tracks: string[]; openPicture: string; openPictureTitle: string; unreadable: string;
  run: string; pause: string; step: string; reset: string; touch: string; speed1: string; speed4: string; close: string;
  rows: [string, number, number][]; // text, menu, entry (menu -1: a heading)
}
type Point = [number, number];
interface SimState {
  size: Point; pose: [number, number, number]; body: Point[]; sensors: [Point, Point]; black: [boolean, boolean];
  bumper: boolean; running: boolean; finished: boolean; placeable: boolean; ticks: number; seconds: number;
  step: [number, number]; trail: number; status: string;
}

/** The simulator's calls of kerumina.wasm. */
class SimCalls {
  constructor(private readonly x: Exports) {}
  private out(): Uint8Array {
    return new Uint8Array(this.x.memory.buffer, this.x.kerumina_sim_out(), this.x.kerumina_sim_out_size()).slice();
  }
  private json<T>(): T { return JSON.parse(new TextDecoder().decode(this.out())); }
  open(): Opened { this.x.kerumina_sim_open(); return this.json(); }
  close() { this.x.kerumina_sim_close(); }
  useTrack(index: number) { this.x.kerumina_sim_use_track(index); }
  /** null when the core took the pixels as the track; else why not. */
  usePicture(width: number, height: number, rgba: Uint8ClampedArray): string | null {
    const ptr = this.x.kerumina_alloc(rgba.length);
    try {
      new Uint8Array(this.x.memory.buffer, ptr, rgba.length).set(rgba);
      return this.x.kerumina_sim_use_picture(width, height, ptr) === 0 ? null : new TextDecoder().decode(this.out());
    } finally { this.x.kerumina_free(ptr); }
  }
  floor(): Uint8Array { this.x.kerumina_sim_floor(); return this.out(); }
  state(): SimState { this.x.kerumina_sim_state(); return this.json(); }
  trail(from: number): Point[] { this.x.kerumina_sim_trail(from); return this.json(); }
  start(): boolean { return this.x.kerumina_sim_start() !== 0; }
  pause() { this.x.kerumina_sim_pause(); }
  step() { this.x.kerumina_sim_step(); }
  reset() { this.x.kerumina_sim_reset(); }
  touch() { this.x.kerumina_sim_touch(); }
  speed(speed: number) { this.x.kerumina_sim_speed(speed); }
  place(x: number, y: number, heading: number): boolean { return this.x.kerumina_sim_place(x, y, heading) !== 0; }
  turn(notches: number): boolean { return this.x.kerumina_sim_turn(notches) !== 0; }
  frame(elapsedMs: number): number { return this.x.kerumina_sim_frame(elapsedMs); }
  advance(ticks: number) { this.x.kerumina_sim_advance(ticks); }
}

/** Pixels of a picture file, decoded by the browser. */
async function decodePicture(file: Blob): Promise<ImageData> {
  const bitmap = await createImageBitmap(file, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
  try {
    const canvas = typeof OffscreenCanvas === 'function'
      ? new OffscreenCanvas(bitmap.width, bitmap.height)
      : Object.assign(document.createElement('canvas'), { width: bitmap.width, height: bitmap.height });
    const g = canvas.getContext('2d', { willReadFrequently: true }) as CanvasRenderingContext2D | OffscreenCanvasRenderingContext2D;
    g.drawImage(bitmap, 0, 0);
    return g.getImageData(0, 0, bitmap.width, bitmap.height);
  } finally { bitmap.close(); }
}

function inside(p: Point, polygon: Point[]): boolean {
  let odd = false;
  for (let i = 0, j = polygon.length - 1; i < polygon.length; j = i++) {
    const [xi, yi] = polygon[i], [xj, yj] = polygon[j];
    if ((yi > p[1]) !== (yj > p[1]) && p[0] < ((xj - xi) * (p[1] - yi)) / (yj - yi) + xi) odd = !odd;
  }
  return odd;
}

function element<K extends keyof HTMLElementTagNameMap>(tag: K, cls: string, parent: HTMLElement): HTMLElementTagNameMap[K] {
  const e = document.createElement(tag);
  if (cls) e.className = cls;
  parent.append(e);
  return e;
}

/** What the tests drive: a fixed number of the core's ticks, whatever the clock says. */
export interface SimTestHook { advanceTicks(ticks: number): void }

/** Opens the window on the program the session holds; it closes with its close button or Escape. */
export function showSimulation(core: Core, message: (title: string, text: string) => Promise<void>) {
  const sim = new SimCalls(core.module);
  const w = sim.open();
  const d = document.createElement('dialog');
  d.className = 'window simulation';
  d.setAttribute('aria-label', w.title);
  const bar = element('div', 'title', d);
  bar.textContent = w.title;
  const closeButton = element('button', 'close', bar);
  closeButton.type = 'button';
  closeButton.textContent = '×';
  closeButton.setAttribute('aria-label', w.close);
  const body = element('div', 'body', d);
  const left = element('div', 'sim-left', body);
  const canvas = element('canvas', 'sim-track', left);
  canvas.setAttribute('role', 'img');
  canvas.setAttribute('aria-label', w.title);
  const controls = element('div', 'sim-controls', left);
  const trackBox = element('select', '', controls);
  trackBox.setAttribute('aria-label', w.openPictureTitle);
  [...w.tracks, w.openPicture].forEach((name, i) => trackBox.append(new Option(name, String(i))));
  const picker = element('input', '', controls);
  picker.type = 'file';
  picker.accept = 'image/png';
  picker.hidden = true;
  const button = (text: string) => { const b = element('button', '', controls); b.type = 'button'; b.textContent = text; return b; };
  const runButton = button(w.run), pauseButton = button(w.pause), stepButton = button(w.step), resetButton = button(w.reset);
  const speeds = element('span', 'speeds', controls);
  speeds.setAttribute('role', 'radiogroup');
  const speed = (text: string, value: number, checked: boolean) => {
    const label = element('label', '', speeds);
    const input = element('input', '', label);
    input.type = 'radio';
    input.name = 'sim-speed';
    input.checked = checked;
    input.addEventListener('change', () => { if (input.checked) sim.speed(value); });
    label.append(text);
  };
  speed(w.speed1, 1, true);
  speed(w.speed4, 4, false);
  const touchButton = button(w.touch);
  const status = element('output', 'sim-status', left);
  const list = element('div', 'sim-list', body);
  list.setAttribute('role', 'listbox');
  list.setAttribute('aria-label', w.title);
  const rows = w.rows.map(([text, menu, entry]) => {
    const row = element('div', menu < 0 ? 'heading' : '', list);
    row.textContent = text;
    if (menu >= 0) { row.setAttribute('role', 'option'); row.setAttribute('aria-selected', 'false'); }
    row.dataset.step = `${menu},${entry}`;
    return row;
  });
  document.body.append(d);

  // The floor's pixels at one pixel a millimetre, drawn scaled to the canvas.
  const floor = document.createElement('canvas');
  let state = sim.state();
  let trail: Point[] = [];
  const useFloor = () => {
    state = sim.state();
    const [fw, fh] = state.size;
    floor.width = fw;
    floor.height = fh;
    if (fw && fh) floor.getContext('2d')!.putImageData(new ImageData(new Uint8ClampedArray(sim.floor()), fw, fh), 0, 0);
    trail = [];
  };

  const scale = () => {
    const [fw, fh] = state.size;
    return fw && fh ? Math.min(canvas.width / fw, canvas.height / fh) : 1;
  };
  function draw() {
    const g = canvas.getContext('2d')!;
    const ratio = devicePixelRatio || 1;
    const width = Math.round(canvas.clientWidth * ratio), height = Math.round(canvas.clientHeight * ratio);
    if (canvas.width !== width || canvas.height !== height) { canvas.width = width; canvas.height = height; }
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.fillStyle = '#efefef'; // the window's grey around the floor
    g.fillRect(0, 0, canvas.width, canvas.height);
    const s = scale();
    g.imageSmoothingEnabled = true;
    g.drawImage(floor, 0, 0, floor.width * s, floor.height * s);
    g.setTransform(s, 0, 0, s, 0, 0); // from here on in millimetres
    g.lineJoin = 'round';
    g.strokeStyle = 'rgb(30, 120, 255)';
    g.lineWidth = (2 * ratio) / s;
    g.beginPath();
    trail.forEach(([x, y], i) => (i ? g.lineTo(x, y) : g.moveTo(x, y)));
    g.stroke();
    const body = state.body;
    g.beginPath();
    body.forEach(([x, y], i) => (i ? g.lineTo(x, y) : g.moveTo(x, y)));
    g.closePath();
    g.fillStyle = 'rgba(255, 200, 0, 0.59)';
    g.fill();
    g.strokeStyle = 'darkblue';
    g.lineWidth = (1.5 * ratio) / s;
    g.stroke();
    g.beginPath(); // the bumper along the front edge
    g.moveTo(...body[0]);
    g.lineTo(...body[1]);
    g.strokeStyle = state.bumper ? 'red' : 'gray';
    g.lineWidth = (5 * ratio) / s;
    g.stroke();
    state.sensors.forEach(([x, y], i) => {
      g.beginPath();
      g.arc(x, y, 6, 0, 2 * Math.PI);
      g.fillStyle = state.black[i] ? 'black' : 'white';
      g.fill();
      g.strokeStyle = 'black';
      g.lineWidth = ratio / s;
      g.stroke();
    });
  }

  let shownStep = '';
  function show() {
    state = sim.state();
    if (state.trail < trail.length) trail = [];
    if (state.trail > trail.length) trail.push(...sim.trail(trail.length));
    draw();
    status.textContent = state.status;
    const step = state.step.join(',');
    if (step !== shownStep) {
      shownStep = step;
      for (const row of rows) {
        const current = row.dataset.step === step;
        row.classList.toggle('current', current);
        if (row.hasAttribute('aria-selected')) row.setAttribute('aria-selected', String(current));
        if (current) row.scrollIntoView({ block: 'nearest' });
      }
    }
    canvas.classList.toggle('placeable', state.placeable);
  }

  // The display's frames: each hands the core the time since the one before.
  let frame = 0;
  let last = 0;
  const loop = (now: number) => {
    sim.frame(Math.max(0, now - last));
    last = now;
    show();
    frame = state.running ? requestAnimationFrame(loop) : 0;
  };
  const stop = () => { cancelAnimationFrame(frame); frame = 0; };
  runButton.addEventListener('click', () => {
    if (!sim.start()) return;
    last = performance.now();
    frame = requestAnimationFrame(loop);
    show();
  });
  pauseButton.addEventListener('click', () => { stop(); sim.pause(); show(); });
  stepButton.addEventListener('click', () => { stop(); sim.step(); show(); });
  resetButton.addEventListener('click', () => { stop(); sim.reset(); show(); });
  touchButton.addEventListener('click', () => sim.touch());

  let shownTrack = 0;
  trackBox.addEventListener('change', () => {
    const index = Number(trackBox.value);
    if (index < w.tracks.length) {
      stop();
      sim.useTrack(index);
      shownTrack = index;
      useFloor();
      show();
      return;
    }
    trackBox.value = String(shownTrack); // the picture shows once it has been read
    picker.value = '';
    picker.click();
  });
  picker.addEventListener('change', async () => {
    const file = picker.files?.[0];
    if (!file) return;
    let problem: string | null;
    try {
      const pixels = await decodePicture(file);
      stop();
      problem = sim.usePicture(pixels.width, pixels.height, pixels.data);
    } catch (e) {
      problem = e instanceof Error ? e.message : String(e);
    }
    if (problem !== null) { await message(w.title, w.unreadable + problem); return; }
    shownTrack = -1;
    trackBox.value = String(w.tracks.length);
    useFloor();
    show();
  });

  // The car is dragged (or turned with the wheel) to its start before a run.
  let grab: Point | null = null;
  const toFloor = (e: { clientX: number; clientY: number }): Point => {
    const r = canvas.getBoundingClientRect();
    const s = scale() / (canvas.width / r.width || 1);
    return [(e.clientX - r.left) / s, (e.clientY - r.top) / s];
  };
  canvas.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 || !state.placeable) return;
    const at = toFloor(e);
    if (!inside(at, state.body)) return;
    canvas.setPointerCapture(e.pointerId);
    grab = [at[0] - state.pose[0], at[1] - state.pose[1]];
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!grab) return;
    const at = toFloor(e);
    if (sim.place(at[0] - grab[0], at[1] - grab[1], state.pose[2])) show();
  });
  const release = () => { grab = null; };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('wheel', (e) => {
    if (!state.placeable) return;
    e.preventDefault();
    const notches = Math.round(-e.deltaY / (e.deltaMode === WheelEvent.DOM_DELTA_LINE ? 3 : 100));
    if (notches && sim.turn(notches)) show();
  }, { passive: false });

  const resize = new ResizeObserver(() => draw());
  resize.observe(canvas);
  closeButton.addEventListener('click', () => d.close());
  d.addEventListener('close', () => { stop(); resize.disconnect(); sim.close(); d.remove(); });
  (d as HTMLDialogElement & SimTestHook).advanceTicks = (ticks: number) => { sim.advance(ticks); show(); };

  useFloor();
  d.showModal();
  show();
  runButton.focus();
}
