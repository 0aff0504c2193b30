// Reading the flashing patches off screenshots: a small PNG reader (the
// screenshots Chromium gives: 8-bit RGB or RGBA, not interlaced) and the
// end-to-end suite's receiver (tests/e2e/signal_decoder.py) ported to a
// sequence of frames, each a look of the two patches.
import { inflateSync } from 'node:zlib';

export interface Png { width: number; height: number; rgb(x: number, y: number): [number, number, number] }

export function readPng(file: Buffer): Png {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const idat: Buffer[] = [];
  while (at < file.length) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNGs');
      channels = ({ 2: 3, 6: 4 } as Record<number, number>)[body[9]] ?? 0;
      if (!channels) throw new Error(`PNG colour type ${body[9]}`);
    } else if (type === 'IDAT') idat.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = pixels.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0, b = up[i], c = i >= channels ? up[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      row[i] = (line[i] + predictor) & 0xff;
    }
  }
  return { width, height, rgb: (x, y) => { const i = y * stride + x * channels; return [pixels[i], pixels[i + 1], pixels[i + 2]]; } };
}

export const WHITE = 1, BLACK = 0;
/** A patch reading as the receiver takes it: WHITE, BLACK, or null for anything else. */
export function classify([r, g, b]: [number, number, number]): number | null {
  if (Math.min(r, g, b) >= 235) return WHITE;
  if (Math.max(r, g, b) <= 40) return BLACK;
  return null;
}

export interface Look { clock: number | null; data: number | null }
export interface Decoded { frames: number[][]; closed: boolean; cutBits: number[]; stream: number[] }

/** The receiver: a rising clock samples the data; data changes in a white clock frame the bytes. */
export function decode(looks: Look[]): Decoded {
  const out: Decoded = { frames: [], closed: false, cutBits: [], stream: [] };
  let prev: Look | null = null;
  let inFrame = false;
  let frame: number[] = [];
  let bits: number[] = [];
  let pending: number | null = null;
  let separatorInThisWhite = false;
  for (const s of looks) {
    if (s.clock === null || s.data === null) { prev = null; continue; }
    if (!prev) { prev = s; continue; }
    const clockChanged = s.clock !== prev.clock, dataChanged = s.data !== prev.data;
    if (dataChanged && prev.clock === WHITE && s.clock === WHITE) {
      if (s.data === WHITE) { // separator
        if (inFrame) { if (bits.length) out.cutBits = bits; out.frames.push(frame); }
        inFrame = false; frame = []; bits = []; pending = null;
        separatorInThisWhite = true;
      } else if (separatorInThisWhite) { // closing pattern
        out.closed = true;
        break;
      } else { // start pattern
        if (inFrame && bits.length) out.cutBits = bits;
        if (inFrame) out.frames.push(frame);
        inFrame = true; frame = []; bits = []; pending = null;
      }
    }
    if (clockChanged) {
      if (s.clock === WHITE) { pending = s.data; separatorInThisWhite = false; }
      else {
        if (inFrame && pending !== null) {
          bits.push(pending);
          if (bits.length === 8) { frame.push(parseInt(bits.join(''), 2)); bits = []; }
        }
        pending = null;
      }
    }
    prev = s;
  }
  if (inFrame) { if (bits.length) out.cutBits = bits; out.frames.push(frame); }
  out.stream = out.frames.flat();
  return out;
}

/** The signal's looks from the CLI's timeline: one per change, with its ticks and the pauses within it. */
export function looksOfTimeline(timeline: string): { look: string; ticks: number; pauseMs: number }[] {
  const states: { look: string; ticks: number; pauseMs: number }[] = [];
  for (const line of timeline.split('\n').filter((l) => l)) {
    if (line.startsWith('P ')) { if (states.length) states[states.length - 1].pauseMs += Number(line.slice(2)); continue; }
    if (!states.length || states[states.length - 1].look !== line) states.push({ look: line, ticks: 0, pauseMs: 0 });
    states[states.length - 1].ticks += 1;
  }
  return states;
}
