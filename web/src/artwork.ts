// Picture ids of the core → the artwork files the build copies from
// resources/; the core's layout names them (model/artwork.h).
let files: string[] = [];

export function usePictures(names: string[]) { files = names; }

export function pictureUrl(picture: number): string {
  return `artwork/${files[picture] ?? files[0]}.svg`;
}
