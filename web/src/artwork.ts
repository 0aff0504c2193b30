// Picture ids of the core (model/picture.h, in its order) → the artwork files
// the build copies from resources/ (the same table as the desktop's Artwork.cpp).
const files = [
  'cells/empty', 'cells/blocked', 'cells/empty-marker', 'cells/blocked-marker', 'cells/repeat-marker',
  'cells/repeat-start-marker',
  'palette/forward', 'palette/left-turn', 'palette/right-turn', 'palette/stop',
  ...Array.from({ length: 9 }, (_, j) => `palette/time-${j}`),
  ...Array.from({ length: 8 }, (_, j) => `palette/sensor-${j}`),
  'palette/sensor-reference', 'palette/repeat', 'palette/repeat-start', 'palette/sub1-call', 'palette/sub2-call',
  'palette/touch',
  'rows/main-marker', 'rows/main-action', 'rows/sub1-marker', 'rows/sub2-marker', 'rows/sub-action', 'rows/condition',
  'transfer/target',
];

export function pictureUrl(picture: number): string {
  return `artwork/${files[picture] ?? 'cells/empty'}.svg`;
}
