#pragma once
// Copied Steps as plain text for a worksheet: the listing's lines of those
// Steps, numbered from 01, sub menu calls not expanded.

#include <string>

#include "model/editorstate.h"
#include "model/stepclip.h"

namespace kerumina {

// The lines joined by "\n" (UTF-8); `state` gives the presets and the count
// the robot would be sent.
std::string StepsListingText(const StepClip& clip, const EditorState& state);

}  // namespace kerumina
