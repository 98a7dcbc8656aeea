#pragma once

namespace eng::web {

// The functions the page's test calls (quillmere_probe_screen, _view, _label, _tree) are
// exported from the program; calling this from the program keeps them in its link.
void linkWebProbe();

}  // namespace eng::web
