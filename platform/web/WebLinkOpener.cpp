#include "platform/web/WebLinkOpener.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, quillmere_open_link, (const char* url), {
    try {
        // "noopener": the new tab gets no handle on the game's page.
        window.open(UTF8ToString(url), "_blank", "noopener");
        // With noopener a browser returns null even when the tab opened; only a throw is a refusal.
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace eng::web {

bool WebLinkOpener::open(const std::string& url) { return quillmere_open_link(url.c_str()) != 0; }

}  // namespace eng::web
