#pragma once
#include "engine/backend/Backends.h"

namespace eng::web {

// Opens a link in a new tab of the player's browser. A browser may refuse (a pop-up
// blocker outside a tap): that is a failed open, which the game reports as on the desktop.
class WebLinkOpener : public LinkOpener {
public:
    bool open(const std::string& url) override;
};

}  // namespace eng::web
