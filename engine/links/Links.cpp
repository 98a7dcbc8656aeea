/*
 * Checks a link, then hands it to the installed opener or, with none set, to a newly started
 * xdg-open. A refusal or failure at any of these steps ends in the failure handler, when one is
 * set. The opener and the handler are shared by the whole process, and the registered reset clears
 * both.
 */
#include "engine/links/Links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/log/Log.h"
#include "engine/process/ProcessValues.h"

extern char** environ;

namespace eng {
namespace {

LinkOpener*& installed() {
    static LinkOpener* opener = nullptr;
    return opener;
}

std::function<void(const std::string&)>& failureHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

[[maybe_unused]] const bool kRegistered = ProcessValues::add(
    "Links",
    [] {
        installed() = nullptr;
        failureHandler() = nullptr;
    },
    ProcessValues::Kind::Setup);

// Only web and store links, and nothing the opener could read as an option or that a
// terminal could misread.
bool acceptable(const std::string& url) {
    if (url.empty() || url[0] == '-') return false;
    // Unsigned, so UTF-8 bytes from 0x80 up don't turn negative and get refused as control
    // characters.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    return starts("https://") || starts("http://") || starts("market://") || starts("mailto:");
}

bool spawnOpener(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // A page starts no programs; the browser front end installs an opener of its own.
    Log::error("No link opener is installed for " + url);
    return false;
#endif
    std::string program = "xdg-open";
    std::string arg = url;
    // argv needs writable strings and a closing null, hence the local copies.
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message is made from rc and not from
    // errno.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::error("Could not start xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    // Reap the opener when it exits, without holding up the game.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so it is tried again; an unreaped child would stay as a
        // zombie.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

bool Links::openUrl(const std::string& url) {
    bool opened = false;
    if (!acceptable(url))
        Log::error("Refused to open the link \"" + url + "\"");
    else if (LinkOpener* o = installed())
        opened = o->open(url);
    else
        opened = spawnOpener(url);
    if (!opened && failureHandler()) failureHandler()(url);
    return opened;
}

void Links::setFailureHandler(std::function<void(const std::string& url)> handler) {
    failureHandler() = std::move(handler);
}

void Links::setOpener(LinkOpener* opener) { installed() = opener; }
LinkOpener* Links::opener() { return installed(); }

std::string Links::percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits give the first digit, the low four the second: a space (0x20)
            // becomes %20, and a two-byte UTF-8 letter becomes two such groups.
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

}  // namespace eng
