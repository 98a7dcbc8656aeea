#pragma once
#include "platform/web/FrameMeter.h"

namespace eng::web {

// The functions the page's test calls (quillmere_probe_screen, _view, _label, _tree,
// _frames) are exported from the program; calling this from the program keeps them in its link.
void linkWebProbe();

// Keeps one browser frame's figures for quillmere_probe_frames, while the page measures
// frame times ("?frames"): the step's and the time since the frame before, in seconds, and
// the parts of the step (none unless drawn in software).
void recordFrame(double stepSeconds, double intervalSeconds, bool drew, const FrameParts& parts = {});

}  // namespace eng::web
