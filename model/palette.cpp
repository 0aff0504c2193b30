/*
 * Maps a cell code to its palette picture by kind, then by index where a kind has several items.
 */
#include "model/palette.h"

namespace kerumina {

// Each index is checked before picture is written, so on false the caller's picture is untouched.
bool PalettePictureOf(CellCode code, Picture& picture) {
    const int n = ItemIndex(code);
    switch (ItemKind(code)) {
    case kind::kBasic:
        // The basic items are 0x10 to 0x13, so index 3 is the last.
        if (n > 3) return false;
        picture = BasicPicture(n);
        return true;
    case kind::kTime:
        if (n >= kTimePresetCount) return false;
        picture = TimePicture(n);
        return true;
    case kind::kSensor:
        if (n > 8) return false;
        picture = SensorPicture(n);
        return true;
    // The single advanced items are told apart by kind alone.
    case kind::kRepeat: picture = Picture::Repeat; return true;
    case kind::kRepeatStart: picture = Picture::RepeatStart; return true;
    case kind::kSub1Call: picture = Picture::Sub1Call; return true;
    case kind::kSub2Call: picture = Picture::Sub2Call; return true;
    case kind::kTouch: picture = Picture::Touch; return true;
    default: return false;
    }
}

}  // namespace kerumina
