#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/Backends.h"

namespace eng {

// Opens web links. By default through the desktop's opener (xdg-open), started directly
// with the link as its one argument, never through a shell. Headless runs and tests set a
// recording opener instead. Only http(s), market: and mailto: links are opened, and none
// starting with "-" (the opener would take it for an option); others are logged and refused.
class Links {
public:
    // False when the link was refused or nothing could open it; the failure handler, when
    // one is set, then hears of it (so the player can be told).
    static bool openUrl(const std::string& url);
    static void setFailureHandler(std::function<void(const std::string& url)> handler);
    // null restores the desktop opener.
    static void setOpener(LinkOpener* opener);
    // The installed opener, null for the desktop's.
    static LinkOpener* opener();
    // Percent-encodes everything but unreserved characters (RFC 3986).
    static std::string percentEncode(const std::string& text);
};

// Remembers the links instead of opening them.
class RecordingLinkOpener : public LinkOpener {
public:
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace eng
